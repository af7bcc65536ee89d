/*
 * Adds up frame time while the moving flag is set and spawns a pooled trap at the marked transform
 * whenever the interval is reached; clearing the flag pauses the timer without resetting it.
 */
#include "game/combat/GolemIceSpawner.h"

#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void GolemIceSpawner::Update() {
    if (!IsMoving) return;
    _spawnTimer += eng::Time::deltaTime();
    if (_spawnTimer < SpawnInterval) return;
    if (TrapPrefab && SpawnTransform) eng::Pool::Spawn(*TrapPrefab, SpawnTransform->position());
    // Restarts from zero even when the prefab or point is unset, and drops the overshoot: reaching
    // 2.1 of 2.0 seconds loses the extra 0.1.
    _spawnTimer = 0.0f;
}

void GolemIceSpawner::Reflect(eng::TypeBuilder<GolemIceSpawner>& t) {
    t.Field("IsMoving", &GolemIceSpawner::IsMoving)
        .Field("SpawnInterval", &GolemIceSpawner::SpawnInterval)
        .Field("SpawnTransform", &GolemIceSpawner::SpawnTransform)
        .Field("TrapPrefab", &GolemIceSpawner::TrapPrefab)
        .Method("ChangeState", &GolemIceSpawner::ChangeState);
}

ENG_REGISTER(GolemIceSpawner, eng::Behaviour)

}  // namespace game
