// The engine's base types, so derived registrations find their chain.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {
void GameObject::Reflect(TypeBuilder<GameObject>& t) { t.Method("SetActive", &GameObject::SetActive); }

ENG_REGISTER(Object, void)
ENG_REGISTER(GameObject, Object)
ENG_REGISTER(Component, Object)
ENG_REGISTER(Transform, Component)
ENG_REGISTER(Behaviour, Component)
}  // namespace eng
