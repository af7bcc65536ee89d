#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/EnchantState.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// The elemental aura a fighter (the knight) carries for EnchantDuration seconds after
// striking an orb. Wind adds speed; the special ranged shot reads the element.
class Enchantment : public eng::Behaviour {
public:
    EnchantState EnchantmentState = EnchantState::Normal;
    float EnchantDuration = 30.0f;
    float BonusSpeedFromWind = 0.0f;
    eng::Ref<eng::Animator> FootAuraAnimator;
    eng::Ref<eng::Animator> AuraAnimator;

    virtual void Enchant(EnchantState enchantState);
    // For an animation event.
    void SetState(int state);
    int State() const { return _state; }
    EnchantState CurrentState() const { return EnchantmentState; }
    float EnchantTimer() const { return _enchantTimer; }

    void Awake() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<Enchantment>& t);

private:
    float _enchantTimer = 0.0f;
    eng::Ref<Character> _character;
    int _state = 0;
};

}  // namespace game
