/*
 * Lowers the owner's speed for the length of the effect and puts it back at the end. ApplyEffect
 * changes the holder's factor, the current speed and a player's dash recovery, and OnFinish undoes
 * all three. Speed is rebuilt from the normal status, because other effects may have come or gone
 * meanwhile.
 */
#include "game/combat/Slow.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/PlayerController.h"
#include "game/combat/StatusEffectEquip.h"

namespace game {

void Slow::Awake() {
    StatusEffect::Awake();
    StatusType = StatusEffectType::Slow;
    _oneTimeEffect = true;
}

// Meant to run once per slow: a second run would cut the reduced speed again and save the reduced
// recovery as the original.
void Slow::ApplyEffect() {
    if (StatusEffectEquip* holder = OwnerHolder()) holder->SpeedFactor = EffectRate;
    // EffectRate is the percentage kept: 60 turns a speed of 5 into 3, and a rate above 100 leaves
    // it at 5.
    float& speed = _statusOwner->CurrentCharacterStatus.Speed;
    _characterSpeed = speed;
    // Lo is tested first: a negative (confused) speed gives 0.
    speed = eng::Mathf::Clamp(static_cast<float>(EffectRate) / 100.0f * speed, 0.0f, _characterSpeed);
    if (OwnerIsPlayer()) {
        if (auto* player = _statusOwner->GetComponent<PlayerController>()) {
            _dashRecoverSpeed = player->DashRecoverSpeed;
            // The recovery loses the rate plus 20 percent: a rate of 30 keeps half, 80 or more
            // keeps nothing.
            const float kept = 1.0f - static_cast<float>(EffectRate + 20) / 100.0f;
            // A strong slow stops the recovery; it never drains the points.
            player->DashRecoverSpeed = eng::Mathf::Max(0.0f, _dashRecoverSpeed * kept);
        }
    }
}

void Slow::OnFinish() {
    if (_hasApplied && _statusOwner) {
        if (StatusEffectEquip* holder = OwnerHolder()) holder->SpeedFactor = 100;
        float speed = _statusOwner->CharacterStatusNormal.Speed;
        // Effects still running keep their hold: Freeze or Bind holds the speed at zero, Confuse
        // reverses it.
        if (OwnerHasEffect(StatusEffectType::Freeze) || OwnerHasEffect(StatusEffectType::Bind)) speed *= 0.0f;
        if (OwnerHasEffect(StatusEffectType::Confuse)) speed = -speed;
        _statusOwner->CurrentCharacterStatus.Speed = speed;
        if (OwnerIsPlayer()) {
            if (auto* player = _statusOwner->GetComponent<PlayerController>()) player->DashRecoverSpeed = _dashRecoverSpeed;
        }
    }
    StatusEffect::OnFinish();
}

void Slow::Reflect(eng::TypeBuilder<Slow>& t) { t.Field("EffectRate", &Slow::EffectRate); }

ENG_REGISTER(Slow, StatusEffect)

}  // namespace game
