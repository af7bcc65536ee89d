/*
 * Releases boulders in timed batches, using two timers and a counter. The interval timer opens a
 * batch, the delay timer spaces the boulders within it, and a full batch resets all three. With
 * the default values boulders come about 2.5 and 3 seconds after enabling, then the wait starts
 * over.
 */
#include "game/combat/BoulderSpawner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/combat/Boulder.h"
#include "game/core/PointTools.h"

namespace game {

void BoulderSpawner::OnEnable() {
    _spawnTimer = 0.0f;
    _delayTimer = 0.0f;
    SpawnerShape.center = transform().position();
}

void BoulderSpawner::Update() {
    const float dt = eng::Time::deltaTime();
    _spawnTimer += dt;
    if (_spawnTimer < SpawnInterval) return;
    // Runs only while a batch is open, so the first boulder also waits DelayInBatch.
    _delayTimer += dt;
    if (_spawnCounter >= SpawnPerBatch) {
        _spawnTimer = 0.0f;
        _delayTimer = 0.0f;
        _spawnCounter = 0;
        return;
    }
    if (_delayTimer < DelayInBatch) return;
    // Half the box as the area: the points keep to its middle half.
    eng::Vector3 at = PointTools::GetRandomPosInsideSquare(SpawnerShape.center, SpawnerShape.extents);
    at.z = 0.0f;
    if (BoulderPrefab) {
        if (eng::GameObject* spawned = eng::Pool::Spawn(*BoulderPrefab, at)) {
            _tempBoulder = spawned->GetComponentInChildren<Boulder>();
            if (Boulder* boulder = _tempBoulder.get()) {
                // The direction goes first, because MoveBoulder computes the roll target from it.
                boulder->SetDirection(DamageArea::ForceDirection::Left);
                boulder->MoveBoulder(true);
            }
        }
    }
    _delayTimer = 0.0f;
    // Counts attempts, so a missing prefab or a failed spawn still lets the batch finish.
    ++_spawnCounter;
}

void BoulderSpawner::Reflect(eng::TypeBuilder<BoulderSpawner>& t) {
    t.Field("BoulderPrefab", &BoulderSpawner::BoulderPrefab)
        .Field("SpawnPerBatch", &BoulderSpawner::SpawnPerBatch)
        .Field("DelayInBatch", &BoulderSpawner::DelayInBatch)
        .Field("SpawnInterval", &BoulderSpawner::SpawnInterval)
        .Field("GizmosColor", &BoulderSpawner::GizmosColor)
        .Field("SpawnerShape", &BoulderSpawner::SpawnerShape);
}

ENG_REGISTER(BoulderSpawner, eng::Behaviour)

}  // namespace game
