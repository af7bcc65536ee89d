#pragma once
#include <map>
#include <vector>

#include "game/core/Singleton.h"
#include "game/progression/ConsumableIdentity.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Answers whether the consumable carried into the stage is in use and with which factor.
// The icons in the knight's status row come with the battle HUD.
class ConsumableManager : public Singleton<ConsumableManager> {
public:
    std::vector<ConsumableIdentity> ConsumableIdentities;
    int ConsumeItemUniqueId = 0;

    void Awake() override;
    // In use, in the table and of that type.
    bool IsUseItem(ConsumableType consume);
    // Effect / 100 for the percentage types, Effect for the others; 0 when not in the table.
    float GetEffectFactor() const;
    // The consumable is used up: IsUseItem answers false from now on.
    void StopItemUse();

    static void Reflect(eng::TypeBuilder<ConsumableManager>& t);

private:
    // Keyed by unique id; the first entry of an id wins.
    void BuildTable();

    std::map<int, ConsumableIdentity> _consumableDict;
    bool _isUsingItem = false;
};

}  // namespace game
