#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A plain drag mover: while the first finger moves, Follow shifts by the whole viewport
// displacement from where the touch began (each moved frame again), against the finger
// when Inverse.
class CameraDrag : public eng::Behaviour {
public:
    float DragSpeed = 2.0f;
    bool Inverse = true;
    eng::Ref<eng::GameObject> Follow;  // the object moved

    void Awake() override;
    void Update() override;

    void TouchHandle();
    // The same with the left mouse button. Nothing calls it: the window turns the mouse into touches.
    void MouseHandle();

    static void Reflect(eng::TypeBuilder<CameraDrag>& t);

private:
    void MoveFollow(eng::Vector3 delta);

    eng::Ref<eng::Camera> _cam;
    eng::Vector2 _dragOrigin;
};

}  // namespace game
