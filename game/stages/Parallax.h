#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A background layer that follows the camera's x at a fraction of its movement.
class Parallax : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> ParallaxCamera;  // the main camera when left empty
    float ParallaxEffect = 0.0f;           // 0 stays put, 1 moves with the camera

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Reflect(eng::TypeBuilder<Parallax>& t);

private:
    float _startPos = 0.0f;
};

}  // namespace game
