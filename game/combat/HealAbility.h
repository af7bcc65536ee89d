#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/PendingCalls.h"
#include "game/combat/SupportSearch.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Restores a share of health, HealDelay seconds after use: to every ally on the target
// layers, to those in the effect box, or to the one in the box worst off.
class HealAbility : public Ability {
public:
    enum class HealType : int { All = 0, Area = 1, One = 2 };

    HealType HealingType = HealType::All;
    float HealDelay = 0.0f;
    eng::Bounds EffectArea;  // 2 x Range square, centred on the ability when it acts

    void Awake() override;
    void Initialize() override;
    void UseAbility() override;
    void StopAbility() override;
    void OnDisable() override;

    // The percentage of maximum health a cast restores: 0 to 50.
    static int HealPercent(float skillValue, int ownerStrength);
    static int HealAmount(int percent, int maxHealth);

    Character* Target() const { return _target.get(); }
    int HealDelayTweenId() const { return _healDelayTweenId; }
    int PendingHeals() const { return _pending.Count(); }

    static void Reflect(eng::TypeBuilder<HealAbility>& t);

private:
    void Heal();
    void HealOne(Character& c, int percent);

    eng::Ref<Character> _target;
    SupportSearch::Slots _colliiderInsideEffectArea;
    int _healDelayTweenId = 0;
    PendingCalls _pending;
};

}  // namespace game
