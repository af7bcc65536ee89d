#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Turns its object about the y axis at 100 degrees a second of game time.
class Rotate : public eng::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    eng::Vector3 angle{0.0f, 0.0f, 0.0f};  // Euler degrees

    void Start() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<Rotate>& t);
};

}  // namespace game
