/*
 * Draws one wild familiar from the stage's weighted list at the start and places it at a random
 * point of the walkable floor when its round comes. Draw stores the prefab, the go-ahead flag and
 * the round together, after its checks have passed. Update then waits for that round, spawns
 * through the pool and switches the object off, which ends its work.
 */
#include "game/characters/FamiliarSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/PointTools.h"
#include "game/stages/LevelManager.h"
#include "game/stages/SpawnerData.h"
#include "game/stages/StageData.h"

namespace game {

namespace {
constexpr int kWeightPerEntry = 100;

// Asked without the handler's warning for a bundle that is not loaded.
bool IsLoaded(const AssetBundleHandler& bundles, const std::string& bundleName) {
    for (const auto& bundle : bundles.ActiveAssetBundleList) {
        if (bundle && bundle->name == bundleName) return true;
    }
    return false;
}
}  // namespace

// Adds up the weights until the sum reaches the roll. With weights of 30 and 50, a roll of 30
// gives index 0, 31 gives 1, and 81 or more gives -1, which means no familiar.
int FamiliarSpawner::IndexForRoll(const SpawnerData& data, int r) {
    int sum = 0;
    for (size_t i = 0; i < data.MonsterList.size(); ++i) {
        sum += data.MonsterList[i].Probability;
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}

void FamiliarSpawner::Start() { Draw(); }

void FamiliarSpawner::Draw() {
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    if (!stage) return;  // no stage run: nothing to draw from
    const SpawnerData& data = stage->FamiliarSpawnData;
    // The range of the roll depends on the number of entries, not on the sum of their weights: two
    // entries give 200, so weights of 30 and 50 leave 120 of 200 rolls without a spawn.
    const int total = static_cast<int>(data.MonsterList.size()) * kWeightPerEntry;
    if (total <= 0) return;
    // Inclusive of the total, so every unit of weight can be drawn.
    const int r = eng::Random::Range(1, total + 1);
    const int index = IndexForRoll(data, r);
    if (index < 0) return;
    const std::string& templateName = data.MonsterList[static_cast<size_t>(index)].MonsterName;
    eng::GameObject* prefab = LoadTemplate(stage->WildFamiliarBundleName, templateName);
    if (!prefab) return;
    _familiarPrefab = prefab;
    _spawnFamiliar = true;
    // Replaces whatever round the field held before; a negative id makes Update switch off without
    // spawning.
    SpawnRoundId = data.SpawnId;
}

eng::GameObject* FamiliarSpawner::LoadTemplate(const std::string& bundleName, const std::string& templateName) {
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (!bundles) {
        eng::Log::Warning("FamiliarSpawner on '" + gameObject().name +
                          "': no AssetBundleHandler; no wild familiar is spawned.");
        return nullptr;
    }
    if (bundleName.empty()) {
        eng::Log::Warning("FamiliarSpawner on '" + gameObject().name +
                          "': the stage lists wild familiars but names no WildFamiliarBundleName; none is spawned. "
                          "Name the bundle in the stage data.");
        return nullptr;
    }
    // Remembered so that a bundle loaded here is unloaded below, while one that was loaded before
    // stays for its other users.
    const bool loadedHere = !IsLoaded(*bundles, bundleName);
    if (loadedHere) bundles->LoadBundle(bundleName);
    if (!IsLoaded(*bundles, bundleName)) return nullptr;  // the handler has said why
    eng::GameObject* prefab = bundles->LoadFromBundle<eng::GameObject>(bundleName, templateName);
    if (loadedHere) bundles->UnloadBundle(bundleName, false);
    if (!prefab) {
        eng::Log::Warning("FamiliarSpawner on '" + gameObject().name + "': bundle '" + bundleName +
                          "' has no template '" + templateName + "'; no wild familiar is spawned.");
    }
    return prefab;
}

void FamiliarSpawner::Update() {
    if (SpawnRoundId >= 0 && _spawnFamiliar) {
        LevelManager* level = LevelManager::TryGetInstance();
        // This return skips the switch-off at the end, so the check is repeated on the next frame.
        // The other paths reach the switch-off, also when there is nothing to spawn.
        if (level && SpawnRoundId != level->CurrentActiveRoundId) return;  // waiting for its round
        if (level && _familiarPrefab) {
            const eng::Bounds area = WalkableFloor::AreaOrZero();
            const eng::Vector3 point = PointTools::GetRandomPosInsideSquare(area.center, area.size());
            eng::Pool::Spawn(*_familiarPrefab, point, eng::Quaternion::identity());
        }
    }
    gameObject().SetActive(false);  // it spawns at most once
}

void FamiliarSpawner::Reflect(eng::TypeBuilder<FamiliarSpawner>& t) {
    t.Field("SpawnRoundId", &FamiliarSpawner::SpawnRoundId);
}

ENG_REGISTER(FamiliarSpawner, eng::Behaviour)

}  // namespace game
