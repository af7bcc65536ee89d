#include "game/stages/EnemySpawnerManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/core/AssetBundleHandler.h"
#include "game/stages/EnemySpawner.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {
bool IsLoaded(const AssetBundleHandler& bundles, const std::string& name) {
    return std::any_of(bundles.ActiveAssetBundleList.begin(), bundles.ActiveAssetBundleList.end(),
                       [&name](const eng::Ref<eng::AssetBundle>& b) { return b && b->name == name; });
}
}  // namespace

void EnemySpawnerManager::Awake() {
    Singleton<EnemySpawnerManager>::Awake();
    for (const eng::Ref<RoundEnemySpawner>& round : RoundSpawnerList) {
        if (round) round->OnRoundClear.Add(this, &EnemySpawnerManager::OnClearRound);
    }
}

void EnemySpawnerManager::OnDestroy() {
    Singleton<EnemySpawnerManager>::OnDestroy();
    for (const eng::Ref<RoundEnemySpawner>& round : RoundSpawnerList) {
        if (round) round->OnRoundClear.Remove(this, &EnemySpawnerManager::OnClearRound);
    }
}

RoundEnemySpawner* EnemySpawnerManager::CurrentRoundSpawner() const {
    if (RoundSpawnerList.empty()) return nullptr;
    const size_t index = _spawnerId >= 0 && static_cast<size_t>(_spawnerId) < RoundSpawnerList.size()
                             ? static_cast<size_t>(_spawnerId)
                             : 0;
    return RoundSpawnerList[index].get();
}

void EnemySpawnerManager::InitializeAllSpawner() {
    ++_initializeCount;
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (!bundles) {
        eng::Log::Warning("No asset bundle handler!");
        return;
    }
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    // Only the bundles loaded here are unloaded again: one already loaded belongs to its loader.
    std::vector<std::string> loadedHere;
    auto loadOnce = [&](const std::string& name) {
        if (name.empty() || IsLoaded(*bundles, name)) return;
        if (std::find(loadedHere.begin(), loadedHere.end(), name) != loadedHere.end()) return;
        bundles->LoadBundle(name);
        if (IsLoaded(*bundles, name)) loadedHere.push_back(name);
    };
    if (stage) {
        loadOnce(stage->EnemyBundleName);
        for (const RoundSpawnerData& data : stage->RoundSpawnerDataList) loadOnce(data.BossBundleName);
    }
    for (const eng::Ref<RoundEnemySpawner>& round : RoundSpawnerList) {
        if (!round) continue;
        round->InitializeRound();
        for (const eng::Ref<EnemySpawner>& spot : round->EnemySpawnerList) {
            if (spot) spot->InitializeSpawner();
        }
    }
    // The templates taken stay usable after their bundles go.
    for (const std::string& name : loadedHere) bundles->UnloadBundle(name, false);
}

void EnemySpawnerManager::ChangeEnemySpawner(int round) {
    if (round < _spawnerId) return;
    if (round < 0 || static_cast<size_t>(round) >= RoundSpawnerList.size()) return;
    _spawnerId = round;
    if (RoundEnemySpawner* spawner = RoundSpawnerList[static_cast<size_t>(round)].get()) spawner->SetEnabled(true);
}

void EnemySpawnerManager::WipeoutCurrentEnemy() {
    ++_wipeoutCount;
    CharacterManager* characters = CharacterManager::TryGetInstance();
    if (!characters) return;
    if (RoundEnemySpawner* current = CurrentRoundSpawner()) current->StopSpawn();
    _currentEnemyTemp.clear();
    for (const eng::Ref<Character>& chara : characters->ActiveCharacterList) {
        if (chara && chara->CharacterType == CharacterTypes::Enemy) _currentEnemyTemp.push_back(chara);
    }
    for (const eng::Ref<Character>& chara : _currentEnemyTemp) {
        if (!chara || !chara->CharacterController) continue;
        chara->CharacterController->OnGetDamage(chara->CurrentCharacterStatus.MaxHealth);
    }
    _currentEnemyTemp.clear();
    characters->ResetInvisibleEnemy();
}

void EnemySpawnerManager::OnClearRound(int /*round*/) {
    if (OnCurrentRoundClear.HasListeners()) OnCurrentRoundClear.Raise();
    if (LevelManager* level = LevelManager::TryGetInstance()) level->ClearRound();
}

void EnemySpawnerManager::DecreaseCurrentEnemy(Character* defeatedChara) {
    if (!defeatedChara || defeatedChara->CharacterType == CharacterTypes::Clone) return;
    for (const eng::Ref<RoundEnemySpawner>& round : RoundSpawnerList) {
        if (round && round->Released(defeatedChara)) {
            round->DecreaseCurrentEnemy(defeatedChara);
            return;
        }
    }
}

void EnemySpawnerManager::Reflect(eng::TypeBuilder<EnemySpawnerManager>& t) {
    t.Field("SpawnPermit", &EnemySpawnerManager::SpawnPermit)
        .Field("RoundSpawnerList", &EnemySpawnerManager::RoundSpawnerList)
        .Field("ActiveEnemyParent", &EnemySpawnerManager::ActiveEnemyParent)
        .Method("ChangeSpawnPermit", &EnemySpawnerManager::ChangeSpawnPermit);
}

ENG_REGISTER(EnemySpawnerManager, eng::Behaviour)

}  // namespace game
