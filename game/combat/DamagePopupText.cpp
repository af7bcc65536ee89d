/*
 * While enabled, DamagePopupText listens to the render events of all cameras and switches one
 * visibility flag around those that are not Cam.
 */
#include "game/combat/DamagePopupText.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void DamagePopupText::OnEnable() {
    eng::Camera::onPreRender.Add(this, &DamagePopupText::OnPreRender);
    eng::Camera::onPostRender.Add(this, &DamagePopupText::OnPostRender);
}

void DamagePopupText::OnDisable() {
    eng::Camera::onPreRender.Remove(this, &DamagePopupText::OnPreRender);
    eng::Camera::onPostRender.Remove(this, &DamagePopupText::OnPostRender);
    // If disabling falls between the two events, the second is no longer heard, so the flag is put
    // back here.
    _meshShown = true;
}

void DamagePopupText::OnPreRender(eng::Camera& camera) {
    if (&camera != Cam.get()) _meshShown = false;
}

void DamagePopupText::OnPostRender(eng::Camera& camera) {
    if (&camera != Cam.get()) _meshShown = true;
}

void DamagePopupText::Reflect(eng::TypeBuilder<DamagePopupText>& t) { t.Field("Cam", &DamagePopupText::Cam); }

ENG_REGISTER(DamagePopupText, eng::Behaviour)

}  // namespace game
