#pragma once
#include <string>

#include "game/core/ItemPack.h"
#include "game/core/int2.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One row of a drop table: the item, how its level, variant and amount are drawn, where the
// row applies, and its chance in percent.
struct ItemDrop {
    bool DropPhysical = true;  // placed as a pickable object in the field
    ItemPack Item;
    bool RandomLevel = false;  // from the stage run's item level range
    bool RandomVariantId = false;
    int2 IdRange;
    bool RandomAmount = false;
    int2 AmountRange;
    int2 ZoneIdRequirement;   // both ends included
    int2 StageIdRequirement;  // both ends included
    bool NightOnly = false;
    std::string QuestObjectiveId;  // reported on a successful drop when set
    int Probability = 100;

    static void Reflect(eng::TypeBuilder<ItemDrop>& t);
};

}  // namespace game
