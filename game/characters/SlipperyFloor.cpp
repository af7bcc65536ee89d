/*
 * Pushes the body of a "Foot" collider inside the trigger with forces and lets it glide to a stop.
 * Entering stores the body and the character's speed, FixedUpdate() applies force while the stick
 * is pushed, Update() brakes while it rests, and leaving clears the body, which idles both.
 */
#include "game/characters/SlipperyFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

namespace {

eng::Rigidbody2D* BodyOf(eng::Collider2D& c) {
    if (eng::Rigidbody2D* body = c.attachedRigidbody()) return body;
    return c.GetComponent<eng::Rigidbody2D>();
}

}  // namespace

float SlipperyFloor::StickPush() const { return _currentSpeed * eng::Input::GetAxis("Horizontal"); }

void SlipperyFloor::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.CompareTag("Foot")) return;
    _targetBody = BodyOf(other);
    _currentSpeed = 0.0f;
    // The speed is copied once on entry, so later changes to it are not seen until the foot enters
    // again. Without a character it stays 0 and no push is applied.
    if (eng::Transform* root = other.transform().parent()) {
        if (auto* character = root->gameObject().GetComponentInChildren<Character>()) {
            _currentSpeed = character->CurrentCharacterStatus.Speed;
        }
    }
}

void SlipperyFloor::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.CompareTag("Foot")) return;
    if (eng::Rigidbody2D* body = BodyOf(other)) body->velocity = eng::Vector2(0.0f, 0.0f);
    _targetBody.reset();
}

void SlipperyFloor::FixedUpdate() {
    eng::Rigidbody2D* body = _targetBody.get();
    if (!body) return;
    const float p = StickPush();
    if (p > 0.0f) {
        // Moving at -2 with a push to the right uses ResistanceForce, 7 by default, so turning a
        // slide round is slower than building one up with 15.
        const float f = body->velocity.x < 0.0f ? ResistanceForce : SlipForce;
        body->AddForce(eng::Vector2(f, 0.0f));
    } else if (p < 0.0f) {
        const float f = body->velocity.x > 0.0f ? ResistanceForce : SlipForce;
        body->AddForce(eng::Vector2(-f, 0.0f));
    }
}

void SlipperyFloor::Update() {
    eng::Rigidbody2D* body = _targetBody.get();
    if (!body || StickPush() != 0.0f) return;
    float vx = body->velocity.x;
    if (vx == 0.0f) return;
    const float dt = eng::Time::deltaTime();
    // The limit at 0 stops the braking from reversing the slide: 0.01 minus a 0.02 second frame
    // gives 0, not -0.01.
    vx = vx < 0.0f ? eng::Mathf::Min(vx + dt, 0.0f) : eng::Mathf::Max(vx - dt, 0.0f);
    body->velocity = eng::Vector2(vx, 0.0f);
}

void SlipperyFloor::Reflect(eng::TypeBuilder<SlipperyFloor>& t) {
    t.Field("SlipForce", &SlipperyFloor::SlipForce).Field("ResistanceForce", &SlipperyFloor::ResistanceForce);
}

ENG_REGISTER(SlipperyFloor, eng::Behaviour)

}  // namespace game
