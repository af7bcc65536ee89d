#include "game/characters/NatureCharacterController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/characters/Character.h"
#include "game/combat/Ability.h"
#include "game/stages/StatusUIController.h"

namespace game {

void NatureCharacterController::Awake() {
    // The base creation step is left out on purpose: no action states, no body box.
    _character = GetComponent<Character>();
    _statusUIController = GetComponent<StatusUIController>();
    _audioController = GetComponent<CharacterAudioController>();
    _natureAbility = GetComponent<Ability>();
    _abilityCooldownTimer = AbilityCooldown;  // the first cast comes on the first permitted frame
}

void NatureCharacterController::Update() {
    Ability* ability = _natureAbility.get();
    if (!ability) return;
    if (ControlPermited) {
        _abilityCooldownTimer += eng::Time::deltaTime();
        if (_abilityCooldownTimer > AbilityCooldown) {
            _abilityCooldownTimer = 0.0f;
            if (ability->CurrentState != AbilityStates::InUse) ability->UseAbility();
        }
    } else if (_currentControlPermit) {
        _currentControlPermit = false;
    }
}

void NatureCharacterController::LateUpdate() {
    Ability* ability = _natureAbility.get();
    if (ability && ability->CurrentState == AbilityStates::InUse) ability->StopAbility();
}

float NatureCharacterController::NatureDamage(int strength, int defense, float skillVal) {
    const float s = static_cast<float>(strength);
    const float dd = static_cast<float>(defense * defense);
    return (s / 25.0f) * (500.0f / (dd / 25.0f + 500.0f) * s) * skillVal;
}

void NatureCharacterController::OnGetDamage(const CharacterStatus& attacker, float skillVal, float,
                                            ForceDirection forceDirection) {
    // Also refused before the battle is ready, as every other fighter's intake is.
    if (!CanTakeDamage()) return;
    Character* c = _character.get();
    const float v = NatureDamage(attacker.Strength, c->CurrentCharacterStatus.Defense, skillVal);
    int damage = eng::Mathf::RoundToInt(eng::Random::Range(v - 0.05f * v, v + 0.05f * v));
    const bool critical = eng::Random::Range(0, 100) < attacker.CriticalRate;
    if (critical) damage = eng::Mathf::RoundToInt(static_cast<float>(attacker.CriticalMultiplier * damage) / 100.0f);
    const bool friendly = attacker.CharacterLayer == gameObject().layer;
    c->GetDamage(damage, friendly ? Character::DamageType::FriendAttack : Character::DamageType::EnemyAttack);
    ShowDamageNumber(damage, critical, forceDirection);
    if (_statusUIController) _statusUIController->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
    if (_audioController) _audioController->PlaySound(SoundType::GetDamage);
}

void NatureCharacterController::OnGetDefeated() {
    // Laid out as a fighter (a pooled root over the body), the root is what the pool lent.
    eng::GameObject* spawned = &gameObject();
    eng::Transform* parent = transform().parent();
    if (!eng::Pool::IsSpawned(spawned) && parent && eng::Pool::IsSpawned(&parent->gameObject())) {
        spawned = &parent->gameObject();
    }
    // One placed in the scene by hand has no pool to go back to: it is only switched off.
    if (eng::Pool::IsSpawned(spawned)) eng::Pool::Despawn(spawned);
    else gameObject().SetActive(false);
}

void NatureCharacterController::Reflect(eng::TypeBuilder<NatureCharacterController>& t) {
    t.Field("AbilityCooldown", &NatureCharacterController::AbilityCooldown);
}

ENG_REGISTER(NatureCharacterController, CharacterControllerBase)

}  // namespace game
