/*
 * Runs an orb's cycle between takeable and gone. HitSource hides the orb and clears _active,
 * Update then counts up to RegenDuration and shows it again, and OnEnable goes straight to the
 * takeable state.
 */
#include "game/combat/EnchantmentSource.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void EnchantmentSource::Awake() { _collider = GetComponent<eng::Collider2D>(); }

void EnchantmentSource::OnEnable() {
    _active = true;
    // HitSource does not reset this timer, so a wait cut off by disabling would otherwise shorten
    // the next one.
    _regenTImer = 0.0f;
    Show(true);
}

void EnchantmentSource::Show(bool shown) {
    if (eng::GameObject* orb = Orb.get()) orb->SetActive(shown);
    if (eng::GameObject* shadow = Shadow.get()) shadow->SetActive(shown);
    // The collider is switched along with the visuals, so a hidden orb gives no contacts.
    if (eng::Collider2D* collider = _collider.get()) collider->SetEnabled(shown);
}

void EnchantmentSource::HitSource() {
    Show(false);
    if (eng::ParticleSystem* fade = FadeParticle.get()) fade->Play();
    _active = false;
}

void EnchantmentSource::Update() {
    if (_active) return;
    _regenTImer += eng::Time::deltaTime();
    if (RegenDuration <= _regenTImer) {
        Show(true);
        _regenTImer = 0.0f;
        _active = true;
    }
}

void EnchantmentSource::Reflect(eng::TypeBuilder<EnchantmentSource>& t) {
    t.Field("EnchantType", &EnchantmentSource::EnchantType)
        .Field("Orb", &EnchantmentSource::Orb)
        .Field("Shadow", &EnchantmentSource::Shadow)
        .Field("FadeParticle", &EnchantmentSource::FadeParticle)
        .Field("RegenDuration", &EnchantmentSource::RegenDuration);
}

ENG_REGISTER(EnchantmentSource, eng::Behaviour)

}  // namespace game
