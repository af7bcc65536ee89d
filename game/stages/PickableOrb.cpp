/*
 * Moves a dropped orb and lets a touch by the player use it up. SetDirection passes the launch
 * ranges to _flight and Update advances that same flight each frame, both on the orb's own
 * Rigidbody2D. OnTriggerEnter2D then applies the effect and gives the object back to the pool.
 */
#include "game/stages/PickableOrb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace game {

void PickableOrb::SetDirection(float xVelMin, float xVelMax, float yVelMin, float yVelMax) {
    _flight.Launch(gameObject().GetComponent<eng::Rigidbody2D>(), xVelMin, xVelMax, yVelMin, yVelMax);
}

void PickableOrb::Update() {
    _flight.Step(transform(), gameObject().GetComponent<eng::Rigidbody2D>(), eng::Time::deltaTime());
}

void PickableOrb::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& picker = other.gameObject();
    if (!picker.CompareTag("Player")) return;
    // Something tagged "Player" that is no fighter cannot be healed: the orb waits for one.
    Character* fighter = picker.GetComponent<Character>();
    if (!fighter) return;
    // An orb of the other type, or a fighter without a controller, skips the heal, but the orb is
    // still used up.
    if (Type == OrbType::HP && fighter->CharacterController) {
        // The cast comes before the division, as 30 / 100 in integers would be 0: Effect 30 with a
        // MaxHealth of 850 heals 255.
        const float heal = static_cast<float>(Effect) / 100.0f *
                           static_cast<float>(fighter->CurrentCharacterStatus.MaxHealth);
        fighter->CharacterController->OnGetHeal(eng::Mathf::RoundToInt(heal));
    }
    eng::Pool::Despawn(&gameObject());
}

void PickableOrb::Reflect(eng::TypeBuilder<PickableOrb>& t) {
    t.Field("Effect", &PickableOrb::Effect).Field("Type", &PickableOrb::Type);
}

ENG_REGISTER(PickableOrb, eng::Behaviour)

}  // namespace game
