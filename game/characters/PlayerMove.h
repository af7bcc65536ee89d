#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Walks an object over a ground plane (x and z, y up) from the joystick's two axes, along
// the world axes or relative to the main camera, and turns it to face where it walks.
class PlayerMove : public eng::Behaviour {
public:
    float speed = 5.0f;
    bool worldDirection = false;  // stick up is world +z; otherwise away from the main camera
    bool rotatePlayer = true;
    std::function<void()> spaceAction;
    std::function<void()> enterAction;

    void Update() override;

    static void Reflect(eng::TypeBuilder<PlayerMove>& t);

private:
    void Walk();
};

}  // namespace game
