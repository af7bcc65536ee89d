/*
 * Toggles the object's collider from a frame timer that restarts whenever the component is
 * enabled.
 */
#include "game/stages/FlickeringCollider.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void FlickeringCollider::Awake() { _collider = GetComponent<eng::Collider2D>(); }

void FlickeringCollider::OnEnable() { _flickerTimer = 0.0f; }

void FlickeringCollider::Update() {
    _flickerTimer += eng::Time::deltaTime();
    if (_flickerTimer < FlickerInterval) return;
    // The overshoot is dropped, so there is at most one toggle per frame and long frames stretch
    // the rhythm. An interval of 0 toggles on every update.
    _flickerTimer = 0.0f;
    if (eng::Collider2D* area = _collider.get()) area->SetEnabled(!area->enabled());
}

void FlickeringCollider::Reflect(eng::TypeBuilder<FlickeringCollider>& t) {
    t.Field("FlickerInterval", &FlickeringCollider::FlickerInterval);
}

ENG_REGISTER(FlickeringCollider, eng::Behaviour)

}  // namespace game
