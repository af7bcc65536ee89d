/*
 * Keeps a weighted list of enemy templates and places one of them on request. The list comes from
 * the scene or, when the stage run loads stage data, from InitializeSpawner, which replaces it.
 * Either way the weights are summed into _spawnProb before drawing, and SpawnRandomEnemy draws
 * against that sum, picks a point and spawns through the pool.
 */
#include "game/stages/EnemySpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/PointTools.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/LevelManager.h"

namespace game {

void EnemySpawner::Awake() {
    LevelManager* level = LevelManager::TryGetInstance();
    // With stage data the list is still to be replaced, so the summing is left to
    // InitializeSpawner.
    if (level && !level->LoadStageData) SumChances();
}

void EnemySpawner::InitializeSpawner() {
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && level->LoadStageData && level->Stage) {
        const StageData& stage = *level->Stage;
        AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
        EnemySpawnList.clear();
        for (const SpawnerData& data : stage.SpawnerDataList) {
            // Several data entries may carry the same SpawnId; the monsters of all of them join
            // the list.
            if (data.SpawnId != SpawnId) continue;
            for (const Monster& monster : data.MonsterList) {
                eng::GameObject* prefab =
                    bundles ? bundles->LoadFromBundle<eng::GameObject>(stage.EnemyBundleName, monster.MonsterName) : nullptr;
                if (!prefab) {
                    // An entry without a template could only ever fail to place.
                    eng::Log::Warning("EnemySpawner on '" + gameObject().name + "': no enemy template '" +
                                      monster.MonsterName + "' in bundle '" + stage.EnemyBundleName +
                                      "'; it is left out of the spawn list.");
                    continue;
                }
                EnemySpawnList.push_back(EnemySpawn{prefab, monster.Probability});
            }
        }
    }
    SumChances();
}

// The sum is stored, so it must be taken again after any change to the list. With an old, smaller
// total, entries added at the end could not be drawn.
void EnemySpawner::SumChances() {
    _spawnProb = 0;
    for (const EnemySpawn& spawn : EnemySpawnList) _spawnProb += spawn.Chance;
}

int EnemySpawner::PickWeighted(int r) const {
    int sum = 0;
    for (size_t i = 0; i < EnemySpawnList.size(); ++i) {
        sum += EnemySpawnList[i].Chance;
        // Weights 50, 30 and 20 give draws 1 to 50 to entry 0, 51 to 80 to entry 1 and 81 to 100
        // to entry 2. An entry of weight 0 adds nothing to the sum and is passed over.
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}

bool EnemySpawner::SpawnRandomEnemy() {
    if (EnemySpawnList.empty()) return false;
    // The total itself is drawn too, so the last entry keeps its whole weight.
    int index = PickWeighted(eng::Random::Range(1, _spawnProb + 1));
    // When all weights are 0 no sum reaches the draw, and each entry gets an equal chance instead.
    if (index < 0) index = eng::Random::Range(0, static_cast<int>(EnemySpawnList.size()));
    const EnemySpawn& chosen = EnemySpawnList[static_cast<size_t>(index)];
    if (!chosen.EnemyPrefab) {
        eng::Log::Warning("EnemySpawner on '" + gameObject().name + "': entry " + std::to_string(index) +
                          " has no enemy template; nothing is placed.");
        return false;
    }
    const eng::Vector3 center = transform().position();
    const eng::Vector3 point =
        PointTools::GetRandomPosInsideSquare(center, eng::Vector3(AreaSize.x, AreaSize.y, 0.0f));
    eng::Transform* parent = nullptr;
    if (EnemySpawnerManager* manager = EnemySpawnerManager::TryGetInstance()) {
        if (manager->ActiveEnemyParent) parent = &manager->ActiveEnemyParent->transform();
    }
    // Depth is set to 0 whatever the spawner's own z.
    eng::GameObject* enemy = eng::Pool::Spawn(*chosen.EnemyPrefab, eng::Vector3(point.x, point.y, 0.0f),
                                              eng::Quaternion::identity(), parent);
    if (!enemy) return false;
    // Set on success alone, so after a failed call LastEnemy still gives the enemy placed before.
    _tempEnemy = enemy;
    return true;
}

void EnemySpawner::Reflect(eng::TypeBuilder<EnemySpawner>& t) {
    t.Field("SpawnId", &EnemySpawner::SpawnId)
        .Field("EnemySpawnList", &EnemySpawner::EnemySpawnList)
        .Field("AreaSize", &EnemySpawner::AreaSize)
        .Field("GizmosColor", &EnemySpawner::GizmosColor);
}

ENG_REGISTER(EnemySpawner, eng::Behaviour)

}  // namespace game
