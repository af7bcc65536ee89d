#pragma once
#include <vector>

#include "game/core/ItemPack.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The run's collected money and items, paid out by the result on a clear. For now what the
// result reads; picking drops up comes with the drops.
class ItemCollector : public Singleton<ItemCollector> {
public:
    int CollectedMoney = 0;
    std::vector<ItemPack> CollectedItemPackList;

    static void Reflect(eng::TypeBuilder<ItemCollector>& t);
};

}  // namespace game
