/*
 * Hides one sprite from the main camera by switching its renderer off just before that camera
 * renders and on again straight after.
 */
#include "game/stages/CameraTest.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void CameraTest::Awake() {
    renderer = GetComponent<eng::SpriteRenderer>();
    mainCam = eng::Camera::main();
}

// The camera events are shared by all cameras, so OnDisable must remove exactly the pairs added
// here.
void CameraTest::OnEnable() {
    eng::Camera::onPreRender.Add(this, &CameraTest::PreRender);
    eng::Camera::onPostRender.Add(this, &CameraTest::PostRender);
}

void CameraTest::OnDisable() {
    eng::Camera::onPreRender.Remove(this, &CameraTest::PreRender);
    eng::Camera::onPostRender.Remove(this, &CameraTest::PostRender);
}

// Other cameras raise this event too; the address comparison lets them pass untouched.
void CameraTest::PreRender(eng::Camera& cam) {
    if (renderer && &cam == mainCam.get()) renderer->SetEnabled(false);
}

void CameraTest::PostRender(eng::Camera& cam) {
    if (renderer && &cam == mainCam.get()) renderer->SetEnabled(true);
}

void CameraTest::Reflect(eng::TypeBuilder<CameraTest>& t) {
    t.Field("renderer", &CameraTest::renderer).Field("mainCam", &CameraTest::mainCam);
}

ENG_REGISTER(CameraTest, eng::Behaviour)

}  // namespace game
