/*
 * Keeps a fighter's element on a countdown and passes it on to two animators and the fighter's
 * speed. Enchant handles both gaining and losing an element: a gain starts the timer, and Update
 * calls it again with Normal once the timer runs out, so expiry resets the animators and the speed
 * by the same path.
 */
#include "game/combat/Enchantment.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void Enchantment::Awake() { _character = GetComponent<Character>(); }

void Enchantment::Enchant(EnchantState enchantState) {
    EnchantmentState = enchantState;
    // Normal gets no time, which keeps Update idle. A second element during the first restarts the
    // full duration and does not add to it.
    _enchantTimer = enchantState == EnchantState::Normal ? 0.0f : EnchantDuration;
    const int value = static_cast<int>(enchantState);
    if (eng::Animator* foot = FootAuraAnimator.get()) foot->SetInteger("Enchantment Type", value);
    if (eng::Animator* aura = AuraAnimator.get()) aura->SetInteger("Enchantment Type", value);
    Character* character = _character.get();
    if (!character) return;
    // Other elements leave the speed to whatever set it.
    if (enchantState == EnchantState::Wind) {
        // Built on the normal speed, so repeated Wind does not stack: 5 with a bonus of 2 stays 7.
        character->CurrentCharacterStatus.Speed = character->CharacterStatusNormal.Speed + BonusSpeedFromWind;
    } else if (enchantState == EnchantState::Normal) {
        character->CurrentCharacterStatus.Speed = character->CharacterStatusNormal.Speed;
    }
}

void Enchantment::SetState(int state) {
    _state = state;
    if (eng::Animator* aura = AuraAnimator.get()) aura->SetInteger("Animation State", state);
}

void Enchantment::Update() {
    if (_enchantTimer <= 0.0f) return;
    _enchantTimer -= eng::Time::deltaTime();
    if (_enchantTimer <= 0.0f) Enchant(EnchantState::Normal);
}

void Enchantment::Reflect(eng::TypeBuilder<Enchantment>& t) {
    t.Field("EnchantmentState", &Enchantment::EnchantmentState)
        .Field("EnchantDuration", &Enchantment::EnchantDuration)
        .Field("BonusSpeedFromWind", &Enchantment::BonusSpeedFromWind)
        .Field("FootAuraAnimator", &Enchantment::FootAuraAnimator)
        .Field("AuraAnimator", &Enchantment::AuraAnimator)
        .Method("SetState", &Enchantment::SetState);
}

ENG_REGISTER(Enchantment, eng::Behaviour)

}  // namespace game
