/*
 * Registers the fields of a drop table row with the engine's reflection.
 */
#include "game/stages/ItemDrop.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ItemDrop::Reflect(eng::TypeBuilder<ItemDrop>& t) {
    t.Field("DropPhysical", &ItemDrop::DropPhysical)
        .Field("Item", &ItemDrop::Item)
        .Field("RandomLevel", &ItemDrop::RandomLevel)
        .Field("RandomVariantId", &ItemDrop::RandomVariantId)
        .Field("IdRange", &ItemDrop::IdRange)
        .Field("RandomAmount", &ItemDrop::RandomAmount)
        .Field("AmountRange", &ItemDrop::AmountRange)
        .Field("ZoneIdRequirement", &ItemDrop::ZoneIdRequirement)
        .Field("StageIdRequirement", &ItemDrop::StageIdRequirement)
        .Field("NightOnly", &ItemDrop::NightOnly)
        .Field("QuestObjectiveId", &ItemDrop::QuestObjectiveId)
        .Field("Probability", &ItemDrop::Probability);
}

// Registered as a plain struct, not as a behaviour: rows are values held in a dropper's list and
// have no life of their own in the scene.
ENG_REGISTER_STRUCT(ItemDrop)

}  // namespace game
