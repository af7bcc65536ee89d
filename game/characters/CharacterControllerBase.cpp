#include "game/characters/CharacterControllerBase.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/stages/StatusUIController.h"

namespace game {

eng::Vector3 CharacterControllerBase::ColliderSize() {
    if (_characterBounds.size() == eng::Vector3(0.0f, 0.0f, 0.0f)) _characterBounds = CharacterBounds;
    return _characterBounds.size();
}

void CharacterControllerBase::Awake() {
    _character = GetComponent<Character>();
    if (!_character) return;
    _attackState = std::make_unique<AttackState>(*_character);
    _chargeState = std::make_unique<ChargeState>(*_character);
    _moveState = std::make_unique<MoveState>(*_character);
    _knockbackState = std::make_unique<KnockbackState>(*_character);
    _deadState = std::make_unique<DeadState>(*_character);
}

void CharacterControllerBase::OnEnable() { _noKnockback = false; }

void CharacterControllerBase::OnGetHeal(int heal) {
    Character* c = _character.get();
    if (!c) return;
    c->GetHeal(heal);
    if (auto* bar = GetComponent<StatusUIController>()) bar->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
}

void CharacterControllerBase::OnUpdateEnergy(int energyPoint) {
    Character* c = _character.get();
    if (!c) return;
    c->UpdateEnergy(energyPoint);
    if (auto* bar = GetComponent<StatusUIController>()) bar->UpdateEnergy(c->CurrentEnergy, c->CurrentCharacterStatus.MaxEnergy);
}

void CharacterControllerBase::Reflect(eng::TypeBuilder<CharacterControllerBase>& t) {
    t.Field("ControlPermited", &CharacterControllerBase::ControlPermited)
        .Field("Invincible", &CharacterControllerBase::Invincible)
        .Field("CharacterMass", &CharacterControllerBase::CharacterMass)
        .Field("HitUntilKnockback", &CharacterControllerBase::HitUntilKnockback)
        .Field("InvincibleFrameDuration", &CharacterControllerBase::InvincibleFrameDuration)
        .Field("ChargeTimeMultiplier", &CharacterControllerBase::ChargeTimeMultiplier)
        .Field("UseColliderBounds", &CharacterControllerBase::UseColliderBounds)
        .Field("CharacterBounds", &CharacterControllerBase::CharacterBounds)
        .Field("BoundsOffset", &CharacterControllerBase::BoundsOffset)
        .Field("TargetLayerMask", &CharacterControllerBase::TargetLayerMask)
        .Field("CantForceStepBack", &CharacterControllerBase::CantForceStepBack);
}

ENG_REGISTER(CharacterControllerBase, eng::Behaviour)

}  // namespace game
