#include "game/stages/StageReference.h"

#include "game/core/TestReset.h"

namespace game {

eng::Ref<StageData> StageReference::ChoosenStageData;

void StageReference::ResetForTests() { ChoosenStageData.reset(); }

namespace {
const bool kRegistered = (TestReset::Add(&StageReference::ResetForTests), true);
}

}  // namespace game
