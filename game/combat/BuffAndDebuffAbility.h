#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/PendingCalls.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/combat/SupportSearch.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Applies its list of attack and defense buffs or debuffs, EffectDelay seconds after use,
// through the status-effect holders of every fighter on the target layers, of those in
// the effect box, or of the one in the box worst off.
class BuffAndDebuffAbility : public Ability {
public:
    using BuffType = StatusEffectEquip::BuffType;
    enum class EffectType : int { All = 0, Area = 1, One = 2 };

    std::vector<BuffType> BuffList;
    EffectType Effect = EffectType::All;
    float EffectDelay = 0.0f;
    eng::Bounds EffectArea;

    void Awake() override;
    void Initialize() override;
    void UseAbility() override;
    void StopAbility() override;
    void OnDisable() override;

    // 0 to 50.
    static int EffectRate(float skillValue, int ownerStrength);
    // 3 to 30 seconds.
    static float EffectDuration(int ownerCriticalRate, int ownerCriticalMultiplier);

    Character* Target() const { return _target.get(); }
    int DelayTweenId() const { return _delayTweenId; }

    static void Reflect(eng::TypeBuilder<BuffAndDebuffAbility>& t);

private:
    void ApplyEffect();
    void ApplyTo(Character& c, int rate, float duration);

    eng::Ref<Character> _target;
    SupportSearch::Slots _colliiderInsideEffectArea;
    int _delayTweenId = 0;
    PendingCalls _pending;
};

}  // namespace game
