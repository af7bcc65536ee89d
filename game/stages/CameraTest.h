#pragma once
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A sprite every camera shows except the main one (a marker for the other views).
class CameraTest : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> renderer;
    eng::Ref<eng::Camera> mainCam;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PreRender(eng::Camera& cam);
    void PostRender(eng::Camera& cam);

    static void Reflect(eng::TypeBuilder<CameraTest>& t);
};

}  // namespace game
