#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/int2.h"
#include "game/stages/ItemDrop.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class PickableItem;

// What a defeated enemy, a tamed familiar or a broken prop leaves behind: one roll against
// the drop table decides the pickables, a money roll adds straight to the run's takings, and
// enemies may drop health orbs.
class ItemDropper : public eng::Behaviour {
public:
    enum class DropDirection : int { Right = 0, Left = 1, Top = 2, Bottom = 3, Random = 4, None = 5 };

    std::vector<ItemDrop> ItemDropList;
    DropDirection ItemDropDirection = DropDirection::Random;
    eng::Vector3 SpawnRelativePos;
    bool ShortDropDistance = false;  // a shorter fling for Bottom
    bool DropFlower = false;         // items drop with the flower template
    bool DropMoney = true;
    int2 MoneyDrop;  // both ends included
    int HPDropAmount = 1;
    int HPDropProb = 10;  // percent

    // Replaces the table with copies of the rows and fixes the money range.
    void SetDrop(const std::vector<ItemDrop>& itemListToSet, int2 moneyDrop);
    void DropItem(bool dropHP);

    bool MoneyDropHasSet() const { return _moneyDropHasSet; }
    PickableItem* LastPickable() const { return _tempPickable.get(); }

    static void Reflect(eng::TypeBuilder<ItemDropper>& t);

private:
    void DropMoneyRoll();
    void DropHealthOrbs();

    eng::Ref<PickableItem> _tempPickable;
    bool _moneyDropHasSet = false;
};

}  // namespace game
