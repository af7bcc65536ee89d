/*
 * Registers the reel sector override as a reflected struct, with its three numbers listed by
 * member name.
 */
#include "game/stages/SlotSectorData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void SlotSectorData::Reflect(eng::TypeBuilder<SlotSectorData>& t) {
    t.Field("SectorId", &SlotSectorData::SectorId)
        .Field("TargetLayer", &SlotSectorData::TargetLayer)
        .Field("Probability", &SlotSectorData::Probability);
}

ENG_REGISTER_STRUCT(SlotSectorData)

}  // namespace game
