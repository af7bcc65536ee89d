/*
 * Forwards the static pool calls to the ObjectPool of the current runtime, which is looked up on
 * each call, so no pool is remembered from one runtime to the next.
 */
#include "engine/pool/Pool.h"

#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"

namespace eng {

namespace {
ObjectPool& Sys() { return Runtime::Current().System<ObjectPool>(); }
}  // namespace

GameObject* Pool::Spawn(const GameObject& original, const Vector3& position, const std::optional<Quaternion>& rotation,
                        Transform* parent) {
    return Sys().Spawn(original, position, rotation, parent);
}

void Pool::Despawn(GameObject* obj, float delay) { Sys().Despawn(obj, delay); }

void Pool::Despawn(Component* c, float delay) {
    // Tested first because the owning object is read through the component.
    if (IsAlive(c)) Sys().Despawn(&c->gameObject(), delay);
}

bool Pool::IsSpawned(const GameObject* obj) { return Sys().IsSpawned(obj); }
bool Pool::IsPooled(const GameObject* obj) { return Sys().IsPooled(obj); }
void Pool::Clear() { Sys().Clear(); }

}  // namespace eng
