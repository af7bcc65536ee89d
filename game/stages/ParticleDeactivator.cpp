#include "game/stages/ParticleDeactivator.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ParticleDeactivator::Awake() { _emitter = GetComponent<eng::ParticleSystem>(); }

void ParticleDeactivator::Restart() {
    _isActive = true;
    if (_emitter) _emitter->emission.enabled = true;
    _deactivateTimer = 0.0f;
}

// Both ends of a pool cycle restart the timer, so a reused effect emits for the full time.
void ParticleDeactivator::OnEnable() { Restart(); }
void ParticleDeactivator::OnDisable() { Restart(); }

void ParticleDeactivator::Update() {
    _deactivateTimer += eng::Time::deltaTime();
    if (_deactivateTimer >= ToDeactivateDuration && _isActive) {
        _isActive = false;
        if (_emitter) _emitter->emission.enabled = false;
    }
}

void ParticleDeactivator::Reflect(eng::TypeBuilder<ParticleDeactivator>& t) {
    t.Field("ToDeactivateDuration", &ParticleDeactivator::ToDeactivateDuration);
}

ENG_REGISTER(ParticleDeactivator, eng::Behaviour)

}  // namespace game
