#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/StatusEffect.h"

namespace game {

class Ability;

// An enemy or familiar attacks friend and foe and keeps changing its target; the knight's
// controls are reversed.
class Confuse : public StatusEffect {
public:
    Confuse() {
        StatusType = StatusEffectType::Confuse;
        _oneTimeEffect = true;
    }

    void Awake() override;
    void ApplyEffect() override;
    // The base step, then the re-targeting period.
    void Update() override;
    void OnFinish() override;

    static void Reflect(eng::TypeBuilder<Confuse>& t);

private:
    void RestoreAbilityMasks();

    std::vector<eng::Ref<Ability>> _enemyAbilityList;
    std::vector<int> _enemyAbilityTargetLayer;  // each ability's mask before, same order
};

}  // namespace game
