/*
 * Registers the run's item list and money total with the engine's reflection, under the names
 * given here.
 */
#include "game/stages/ItemCollector.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ItemCollector::Reflect(eng::TypeBuilder<ItemCollector>& t) {
    t.Field("CollectedItemPackList", &ItemCollector::CollectedItemPackList)
        .Field("CollectedMoney", &ItemCollector::CollectedMoney);
}

ENG_REGISTER(ItemCollector, eng::Behaviour)

}  // namespace game
