/*
 * Registers the fields of a reel sector by name with the reflection system; the names are typed
 * out separately, so renaming a member does not change them.
 */
#include "game/progression/SlotSector.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void SlotSector::Reflect(eng::TypeBuilder<SlotSector>& t) {
    t.Field("Id", &SlotSector::Id)
        .Field("Duration", &SlotSector::Duration)
        .Field("SectorName", &SlotSector::SectorName)
        .Field("SectorSprite", &SlotSector::SectorSprite)
        .Field("TargetLayerMask", &SlotSector::TargetLayerMask)
        .Field("Probability", &SlotSector::Probability)
        .Field("ChoosenCallback", &SlotSector::ChoosenCallback);
}

ENG_REGISTER_STRUCT(SlotSector)

}  // namespace game
