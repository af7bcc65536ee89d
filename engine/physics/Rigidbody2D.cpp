/*
 * Keeps a body's motion state and turns calls from game code into changes or into requests for the
 * physics step. Impulses and transform setters act at once, while forces and the two Move calls
 * only store values for the step to take up. Creating, waking, enabling, disabling and destroying
 * a body each bump one shared counter, so a cached body lookup can be told to be stale.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {
unsigned long long gEpoch = 1;
}

Rigidbody2D::Rigidbody2D() { ++gEpoch; }

Rigidbody2D::~Rigidbody2D() {
    ++gEpoch;
    if (world_) world_->ForgetBody(*this);
}

unsigned long long Rigidbody2D::epoch() { return gEpoch; }

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity)
        .Field("mass", &Rigidbody2D::mass)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("simulated", &Rigidbody2D::simulated);
}

bool Rigidbody2D::isSimulating() const {
    return simulated && enabled() && IsAlive() && gameObject().activeInHierarchy();
}

void Rigidbody2D::Awake() { ++gEpoch; }

void Rigidbody2D::OnEnable() {
    ++gEpoch;
    Runtime::Current().System<Physics2D>().RegisterBody(*this);
}

void Rigidbody2D::OnDisable() {
    ++gEpoch;
    if (world_) world_->UnregisterBody(*this);
}

void Rigidbody2D::OnDestroy() { ++gEpoch; }

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

// Carries the current z over, because p has only x and y.
void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    t.SetPosition(Vector3(p.x, p.y, t.position().z));
}

float Rigidbody2D::rotation() const { return transform().eulerAngles().z; }

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    const Vector3 e = t.eulerAngles();
    t.SetEulerAngles(Vector3(e.x, e.y, degrees));
}

// A second call before the step replaces the first target.
void Rigidbody2D::MovePosition(Vector2 p) {
    hasMove_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        // A force of (6, 0) on a mass of 2 adds (3, 0) to the velocity; effectiveMass keeps a zero
        // mass from dividing.
        velocity += force / effectiveMass();
    } else {
        // Forces add up, so several calls before a step count as their sum.
        force_ += force;
    }
}

ENG_REGISTER(Rigidbody2D, Behaviour)

}  // namespace eng
