#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector3.h"

namespace eng {

class Transform;

// The object pool of a runtime: per template, the instances it made. Reached through
// the static Pool functions (engine/pool/Pool.h). Delayed despawns fall due after the
// tweens of the frame.
class ObjectPool final : public RuntimeSystem {
public:
    static constexpr int kOrder = 250;
    static constexpr const char* kRootName = "ObjectPool";

    ObjectPool() = default;
    ~ObjectPool() override;

    int Order() const override { return kOrder; }
    void OnAfterUpdate() override;
    void OnShutdown() override;

    GameObject* Spawn(const GameObject& original, const Vector3& position, const std::optional<Quaternion>& rotation,
                      Transform* parent);
    void Despawn(GameObject* obj, float delay);
    bool IsSpawned(const GameObject* obj) const;
    // Made by the pool and waiting in it.
    bool IsPooled(const GameObject* obj) const;
    // Destroys the instances waiting in the pool; spawned ones stay tracked.
    void Clear();

    int PooledCount(const GameObject& original) const;
    int SpawnedCount(const GameObject& original) const;
    // The persistent, inactive parent of pooled instances (made on first need).
    GameObject* root();

private:
    enum class State { Spawned, Despawning, Pooled };
    struct Instance {
        Ref<GameObject> object;
        int templateId = 0;
        State state = State::Spawned;
        unsigned generation = 0;  // counts spawns, so stale delayed despawns can tell
    };
    struct PendingDespawn {
        Ref<GameObject> object;
        unsigned generation;
        double due;
    };

    Instance* Entry(const GameObject* obj);
    const Instance* Entry(const GameObject* obj) const;
    GameObject* TakePooled(int templateId);
    GameObject* MakeInstance(const GameObject& original);
    void Place(GameObject& obj, const Vector3& position, const Quaternion& rotation, Transform* parent);
    void DespawnNow(GameObject& obj, Instance& entry);
    void PruneIfLarge();

    std::unordered_map<int, Instance> instances_;         // by instance id
    std::unordered_map<int, std::vector<int>> pooled_;    // template id -> waiting instance ids
    std::vector<PendingDespawn> pending_;
    Ref<GameObject> root_;
    size_t pruneAt_ = 256;
    bool shutDown_ = false;
};

}  // namespace eng
