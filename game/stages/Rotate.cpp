/*
 * Spins an object by adding to a stored angle each frame; Start reads the object's own rotation
 * first, so its x and z tilt are kept.
 */
#include "game/stages/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * eng::Time::deltaTime();
    transform().SetEulerAngles(angle);
}

void Rotate::Reflect(eng::TypeBuilder<Rotate>& t) { t.Field("angle", &Rotate::angle); }

ENG_REGISTER(Rotate, eng::Behaviour)

}  // namespace game
