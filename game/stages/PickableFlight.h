#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"

namespace eng {
class Rigidbody2D;
class Transform;
}

namespace game {

// The fling of a dropped item or orb: launched with a random speed, it brakes harder every
// second and stays inside the round area (1 off the sides, 0.5 off the bottom, 1 off the top).
class PickableFlight {
public:
    void Launch(eng::Rigidbody2D* body, float xVelMin, float xVelMax, float yVelMin, float yVelMax);
    void Step(eng::Transform& transform, eng::Rigidbody2D* body, float dt);

    eng::Vector2 velocity() const { return _velocity; }
    bool Moving() const;

private:
    eng::Vector2 _velocity;
    float _xAccel = 0.0f;
    float _yAccel = 0.0f;
    int _xDir = 1;
    int _yDir = 1;
    eng::Bounds _moveAreaBounds;
    bool _boundsSet = false;
    bool _stopped = false;  // the body was brought to rest
};

}  // namespace game
