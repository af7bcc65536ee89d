#include "game/stages/ItemCollector.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ItemCollector::Reflect(eng::TypeBuilder<ItemCollector>& t) {
    t.Field("CollectedMoney", &ItemCollector::CollectedMoney)
        .Field("CollectedItemPackList", &ItemCollector::CollectedItemPackList);
}

ENG_REGISTER(ItemCollector, eng::Behaviour)

}  // namespace game
