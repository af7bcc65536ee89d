/*
 * Runs the trap's quiet and firing cycle on two timers and applies the burn when a fighter is hit.
 * Update owns the phase and swaps the two colliders, and HitTarget reads _firing to decide whether
 * a touch costs health as well as applying the status list.
 */
#include "game/stages/FireTrap.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/stages/CameraController.h"

namespace game {

int FireTrap::FireDamage(int damagePercentage, int maxHealth) {
    // The division is done in float because 7 / 100 in integers would be 0. A share of 50 with 5
    // health gives 2.5, which rounds to 2.
    return eng::Mathf::RoundToInt(static_cast<float>(damagePercentage) / 100.0f * static_cast<float>(maxHealth));
}

void FireTrap::Update() {
    const float dt = eng::Time::deltaTime();
    _fireTimer += dt;
    // _fireTimer keeps growing during the fire, so this test stays passed until the end of the
    // burst resets it. With the defaults, fire starts at about 3 seconds and ends about 2 seconds
    // later.
    if (_fireTimer < FireInterval) return;
    if (!_firing && FiringParticleEffect) {
        FiringParticleEffect->Play();
        if (FireCollider) FireCollider->SetEnabled(true);
        if (TrapCollider) TrapCollider->SetEnabled(false);
        if (CameraController* camera = CameraController::TryGetInstance()) camera->Shake(CameraShakeParameter);
    }
    _firing = true;
    _firingTimer += dt;
    if (_firingTimer >= FireDuration) {
        _fireTimer = 0.0f;
        _firingTimer = 0.0f;
        _firing = false;
        if (FireCollider) FireCollider->SetEnabled(false);
        if (TrapCollider) TrapCollider->SetEnabled(true);
    }
}

void FireTrap::HitTarget(eng::Collider2D& other, StatusEffectEquip& equip) {
    if (OneTimeTrap && _used) return;
    _used = true;
    // Taking damage may destroy the victim along with its equip, so a Ref is held across the call
    // and tested again before the status effects are applied.
    eng::Ref<StatusEffectEquip> target(&equip);
    if (_firing) {
        Character* victim = other.GetComponent<Character>();
        if (!victim) victim = equip.Owner.get();
        if (CharacterControllerBase* controller = victim ? victim->CharacterController.get() : nullptr) {
            controller->OnGetDamage(FireDamage(DamagePercentage, victim->CharacterStatusNormal.MaxHealth));
        }
    }
    if (target) ApplyStatusList(*target);
}

void FireTrap::Reflect(eng::TypeBuilder<FireTrap>& t) {
    t.Field("FireCollider", &FireTrap::FireCollider)
        .Field("TrapCollider", &FireTrap::TrapCollider)
        .Field("CameraShakeParameter", &FireTrap::CameraShakeParameter)
        .Field("FireInterval", &FireTrap::FireInterval)
        .Field("FireDuration", &FireTrap::FireDuration)
        .Field("DamagePercentage", &FireTrap::DamagePercentage)
        .Field("FiringParticleEffect", &FireTrap::FiringParticleEffect);
}

ENG_REGISTER(FireTrap, Trap)

}  // namespace game
