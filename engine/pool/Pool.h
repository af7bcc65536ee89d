#pragma once
#include <optional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace eng {

class Transform;

// Spawning and despawning through the current runtime's object pool.
//
// Spawn reuses an instance of the template that waits in the pool, else instantiates a
// new one, places it (world position and rotation; the template's rotation when none is
// given; under `parent` or at the root of the active scene) and activates it: Awake (new
// instances) and OnEnable have run when Spawn returns. Instances keep their component
// state and local scale across reuse: resetting is the components' job (OnEnable).
// Despawn deactivates the object (OnDisable) and parents it under the pool's persistent
// root. An object the pool did not make is destroyed instead, with a warning.
class Pool {
public:
    static GameObject* Spawn(const GameObject& original, const Vector3& position,
                             const std::optional<Quaternion>& rotation = std::nullopt, Transform* parent = nullptr);
    template <class T>
        requires std::is_base_of_v<Component, T>
    static T* Spawn(const T& original, const Vector3& position,
                    const std::optional<Quaternion>& rotation = std::nullopt, Transform* parent = nullptr) {
        GameObject* g = Spawn(original.gameObject(), position, rotation, parent);
        return g ? g->template GetComponent<T>() : nullptr;
    }

    // delay in scaled seconds; a delayed despawn is dropped when the object was despawned
    // or spawned again in the meantime. Despawning an object already in the pool does nothing.
    static void Despawn(GameObject* obj, float delay = 0.0f);
    static void Despawn(Component* c, float delay = 0.0f);

    static bool IsSpawned(const GameObject* obj);
    static bool IsPooled(const GameObject* obj);
    // Destroys every instance waiting in the pool.
    static void Clear();
};

}  // namespace eng
