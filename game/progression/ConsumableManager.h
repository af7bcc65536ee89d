#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/progression/ConsumableIdentity.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class StatusEffectUIHolder;

// Answers whether the consumable carried into the stage is in use and with which factor.
// A carried id counts only while the inventory still holds a unit of it (any level): the
// hand-over id can outlive the unit, and an id never chosen must not fire.
class ConsumableManager : public Singleton<ConsumableManager> {
public:
    std::vector<ConsumableIdentity> ConsumableIdentities;
    int ConsumeItemUniqueId = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The battle scene's components have started: show the carried consumable's icon.
    void Start() override;

    // In use, carried, in the table and of that type.
    bool IsUseItem(ConsumableType consume);
    // Effect / 100 for the percentage types, Effect for the others; 0 when the carried id
    // is not in the table or not owned.
    float GetEffectFactor() const;
    // Shows the carried consumable's icon in the knight's status row.
    void UseItem();
    // The consumable is used up: IsUseItem answers false from now on, and its icon goes.
    void StopItemUse();

    // The effects asked from the drops and the knight's HP bar. A money drop: doubled under
    // the stage's double gold, else x1.5 (nearest) with DamageCap in use.
    static int MoneyDropAmount(int amount, bool doubleGold);
    // The knight's HP bar took barValue with its critical limit: at 0 < barValue <= limit an
    // EmergencyHeal in use heals the knight once: its use ends before the heal.
    static void OnPlayerHealthBar(float barValue, float limit);

    static std::string ConsumableTypeName(ConsumableType type);
    static void Reflect(eng::TypeBuilder<ConsumableManager>& t);

private:
    // Keyed by unique id; the first entry of an id wins.
    void BuildTable();
    // The carried entry when it is in the table and owned; null otherwise.
    const ConsumableIdentity* Carried() const;
    StatusEffectUIHolder* PlayerStatusRow() const;

    std::map<int, ConsumableIdentity> _consumableDict;
    bool _isUsingItem = false;
    bool _owned = false;
};

}  // namespace game
