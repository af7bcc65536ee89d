#pragma once
#include "engine/core/Ref.h"
#include "game/characters/CharacterControllerBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Ability;

// A plant, a totem or a trap-like creature: stands still, casts its one ability every
// AbilityCooldown seconds, takes hits by a formula flatter against defense, is never
// pushed about and vanishes at once when defeated. It has no action states.
class NatureCharacterController : public CharacterControllerBase {
public:
    float AbilityCooldown = 2.0f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override {}
    void LateUpdate() override;
    void OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                     ForceDirection forceDirection) override;
    void OnGetDamage(int damage) override { CharacterControllerBase::OnGetDamage(damage); }
    void OnGetDefeated() override;

    // Before the random spread and the critical roll.
    static float NatureDamage(int strength, int defense, float skillVal);

    Ability* NatureAbility() const { return _natureAbility.get(); }
    float CooldownTimer() const { return _abilityCooldownTimer; }

    static void Reflect(eng::TypeBuilder<NatureCharacterController>& t);

private:
    eng::Ref<Ability> _natureAbility;
    float _abilityCooldownTimer = 0.0f;
};

}  // namespace game
