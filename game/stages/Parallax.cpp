/*
 * Recomputes the layer's x in each physics step from the camera's x and the x stored in Start, so
 * no error builds up over time.
 */
#include "game/stages/Parallax.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void Parallax::Awake() {
    if (!ParallaxCamera) ParallaxCamera = eng::Camera::main();
}

void Parallax::Start() { _startPos = transform().position().x; }

void Parallax::FixedUpdate() {
    eng::Camera* cam = ParallaxCamera.get();
    if (!cam) return;
    eng::Vector3 p = transform().position();
    // A start of 3, an effect of 0.5 and a camera at 10 give 8.
    p.x = cam->transform().position().x * ParallaxEffect + _startPos;
    transform().SetPosition(p);
}

void Parallax::Reflect(eng::TypeBuilder<Parallax>& t) {
    t.Field("ParallaxCamera", &Parallax::ParallaxCamera).Field("ParallaxEffect", &Parallax::ParallaxEffect);
}

ENG_REGISTER(Parallax, eng::Behaviour)

}  // namespace game
