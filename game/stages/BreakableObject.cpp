#include "game/stages/BreakableObject.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void BreakableObject::TakeDamage() {
    if (_damageTaken >= MaxDamageTaken) return;
    ++_damageTaken;
}

void BreakableObject::Reflect(eng::TypeBuilder<BreakableObject>& t) {
    t.Field("ObjectType", &BreakableObject::ObjectType).Field("MaxDamageTaken", &BreakableObject::MaxDamageTaken);
}

ENG_REGISTER(BreakableObject, eng::Behaviour)

}  // namespace game
