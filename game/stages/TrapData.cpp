/*
 * Registers the per-round trap record as a struct whose fields reflection can reach by name.
 */
#include "game/stages/TrapData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void TrapData::Reflect(eng::TypeBuilder<TrapData>& t) {
    t.Field("RoundId", &TrapData::RoundId)
        .Field("TrapId", &TrapData::TrapId)
        .Field("TrapAmount", &TrapData::TrapAmount);
}

ENG_REGISTER_STRUCT(TrapData)

}  // namespace game
