#include "game/stages/PickableFlight.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/WalkableFloor.h"

namespace game {

namespace {

// Brakes one axis while it still moves the way it was launched.
void Brake(float& v, float& accel, int dir, float dt) {
    if (v > 0.0f && dir > 0) {
        v -= accel * dt;
        accel += dt;
    } else if (v < 0.0f && dir < 0) {
        v += accel * dt;
        accel += dt;
    }
}

// An unset or inverted range leaves the axis free rather than pinning it to one edge.
float ClampAxis(float value, float lo, float hi, bool set) {
    if (!set || lo > hi) return value;
    return eng::Mathf::Clamp(value, lo, hi);
}

}  // namespace

void PickableFlight::Launch(eng::Rigidbody2D* body, float xVelMin, float xVelMax, float yVelMin, float yVelMax) {
    const float vx = eng::Random::Range(xVelMin, xVelMax);
    _xDir = vx < 0.0f ? -1 : 1;
    const float vy = eng::Random::Range(yVelMin, yVelMax);
    _yDir = vy < 0.0f ? -1 : 1;
    _velocity = eng::Vector2(vx, vy) * 2.25f;
    _xAccel = eng::Mathf::Abs(_velocity.x) * 0.3f;
    _yAccel = eng::Mathf::Abs(_velocity.y) * 0.3f;
    _stopped = false;
    if (body) body->velocity = _velocity;
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        _moveAreaBounds = floor->CurrentWalkableArea();
        _boundsSet = true;
    }
}

bool PickableFlight::Moving() const {
    return (_velocity.x > 0.0f && _xDir > 0) || (_velocity.x < 0.0f && _xDir < 0) ||
           (_velocity.y > 0.0f && _yDir > 0) || (_velocity.y < 0.0f && _yDir < 0);
}

void PickableFlight::Step(eng::Transform& transform, eng::Rigidbody2D* body, float dt) {
    Brake(_velocity.x, _xAccel, _xDir, dt);
    Brake(_velocity.y, _yAccel, _yDir, dt);
    if (Moving()) {
        if (body) body->velocity = _velocity;
    } else if (!_stopped) {
        // Once both axes have stopped the body rests; left alone it kept the last speed.
        if (body) body->velocity = eng::Vector2(0.0f, 0.0f);
        _stopped = true;
    }
    const eng::Vector3 mn = _moveAreaBounds.min(), mx = _moveAreaBounds.max();
    eng::Vector3 p = transform.position();
    p.x = ClampAxis(p.x, mn.x + 1.0f, mx.x - 1.0f, _boundsSet);
    p.y = ClampAxis(p.y, mn.y + 0.5f, mx.y - 1.0f, _boundsSet);
    transform.SetPosition(p);
}

}  // namespace game
