/*
 * Counts the requests to show a result and keeps the outcome of the latest one, whichever came
 * before.
 */
#include "game/stages/StageResult.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StageResult::ShowResult(bool clear) {
    ++_showCount;
    _clear = clear;
}

void StageResult::Reflect(eng::TypeBuilder<StageResult>& t) { t.Method("ShowResult", &StageResult::ShowResult); }

ENG_REGISTER(StageResult, eng::Behaviour)

}  // namespace game
