/*
 * Releases the enemies of one round at intervals and reports when the round is cleared.
 * InitializeRound takes the limits from the stage, Update decides when to release and whether it
 * is a normal enemy or the boss, and DecreaseCurrentEnemy counts defeats and tests the clear rule.
 * They share two counters: _currentEnemySpawned is the total released so far, _currentEnemyCount
 * the number still alive. ReportClear raises OnRoundClear once and switches the component off.
 */
#include "game/stages/RoundEnemySpawner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/characters/Character.h"
#include "game/core/AssetBundleHandler.h"
#include "game/stages/EnemySpawner.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/HealthBar.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StatusUIController.h"

namespace game {

void RoundEnemySpawner::InitializeRound() {
    _currentEnemySpawned = 0;
    LevelManager* level = LevelManager::TryGetInstance();
    // Without a level, its LoadStageData flag or a stage, the values already set on the component
    // stay in force.
    if (!level || !level->LoadStageData || !level->Stage) return;
    for (const RoundSpawnerData& data : level->Stage->RoundSpawnerDataList) {
        // The loop does not stop at a match, so of several rows with the same RoundId the last one
        // sets the limits.
        if (data.RoundId != RoundId) continue;
        MaxEnemySpawned = data.MaxEnemySpawned;
        MaxEnemyInArea = data.MaxEnemyInArea;
        SpawnInterval = data.SpawnInterval;
        RoundClearCondition = data.ClearCondition;
        BossSpawn = data.BossSpawnCondition;
        // A row without a boss name leaves BossPrefab as it was set on the component.
        if (data.BossName.empty()) continue;
        AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
        BossPrefab = bundles ? bundles->LoadFromBundle<eng::GameObject>(data.BossBundleName, data.BossName) : nullptr;
        if (!BossPrefab) {
            eng::Log::Warning("RoundEnemySpawner on '" + gameObject().name + "': no boss template '" + data.BossName +
                              "' in bundle '" + data.BossBundleName + "'; round " + std::to_string(RoundId) +
                              " has no boss.");
        }
    }
}

void RoundEnemySpawner::Update() {
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        // While the level holds the battle back, neither the timer nor the releases advance.
        // Without a LevelManager the spawner runs freely.
        if (level->LockUltimate || !level->BattleReady) return;
    }
    EnemySpawnerManager* manager = EnemySpawnerManager::TryGetInstance();
    if (manager && !manager->SpawnPermit) return;

    // A round with nothing to release would never see a defeat, so it is cleared here.
    if (!_hasCleared && MaxEnemySpawned <= 0) {
        ReportClear();
        return;
    }
    // The timer stands still while the area is full, so time spent at the limit does not count
    // towards the next release.
    if (_currentEnemyCount < MaxEnemyInArea) _spawnTimer += eng::Time::deltaTime();
    // This boss waits for neither the interval nor the area limit. Its release raises
    // _currentEnemySpawned to 1, which keeps the condition from holding again in the next frame.
    if (BossSpawn == SpawnBoss::StartRound && _currentEnemySpawned == 0 && BossPrefab) SpawnEnemyBoss();
    if (_spawnTimer > SpawnInterval && _currentEnemyCount < MaxEnemyInArea && _currentEnemySpawned < MaxEnemySpawned &&
        !EnemySpawnerList.empty()) {
        _spawnTimer = 0.0f;
        // The boss takes the last place of the total: with MaxEnemySpawned 10 it comes once 9 are
        // out. Without a BossPrefab a normal enemy fills that place.
        if (BossSpawn == SpawnBoss::EndRound && MaxEnemySpawned == _currentEnemySpawned + 1 && BossPrefab) {
            SpawnEnemyBoss();
        } else {
            SpawnRandomEnemy();
        }
    }
}

void RoundEnemySpawner::SpawnRandomEnemy() {
    if (EnemySpawnerList.empty()) return;
    EnemySpawner* spot = EnemySpawnerList[static_cast<size_t>(
                                              eng::Random::Range(0, static_cast<int>(EnemySpawnerList.size())))]
                             .get();
    // Only a successful placement is counted. After a failure the timer is already back at 0, so
    // Update tries again one interval later.
    if (spot && spot->SpawnRandomEnemy()) {
        CountRelease(spot->LastEnemy());
        return;
    }
    _spawnAttempt += 1;
    if (_spawnAttempt < kFailedAttemptsBeforeFallback) return;
    // After enough failures in a row the random choice is dropped for the first spot that has
    // enemies listed. _spawnAttempt is reset only by a counted release, so until then further
    // attempts can come here too.
    auto filled = std::find_if(EnemySpawnerList.begin(), EnemySpawnerList.end(),
                               [](const eng::Ref<EnemySpawner>& s) { return s && !s->EnemySpawnList.empty(); });
    if (filled == EnemySpawnerList.end()) {
        // No spot can ever place anyone: the round is over.
        ReportClear();
        return;
    }
    if ((*filled)->SpawnRandomEnemy()) CountRelease((*filled)->LastEnemy());
}

// Raises both counters even when the object has no Character; such a release is just not entered
// in _released.
void RoundEnemySpawner::CountRelease(eng::GameObject* released) {
    _currentEnemySpawned += 1;
    _currentEnemyCount += 1;
    _spawnAttempt = 0;
    if (Character* chara = CharacterOf(released)) _released.emplace_back(chara);
}

void RoundEnemySpawner::SpawnEnemyBoss() {
    // Reflect also offers this method by name, so it cannot rely on the BossPrefab test in Update.
    if (!BossPrefab) return;
    // The boss counts towards the total and the living like any other enemy, so the limits and the
    // clear rule include it.
    _currentEnemySpawned += 1;
    _currentEnemyCount += 1;
    eng::GameObject* boss =
        eng::Instantiate(*BossPrefab, BossSpawnPosition, BossPrefab->transform().rotation(), nullptr);
    _tempBoss = boss;
    BossCharacter = CharacterOf(boss);
    if (BossCharacter) _released.push_back(BossCharacter);

    if (GameplayUIController* hud = GameplayUIController::TryGetInstance()) {
        // Fills the shared HUD bar before the boss's status controller is pointed at it, so the
        // fight opens with a full bar.
        if (eng::Slider* bar = hud->BossHPBarSlider.get()) bar->SetValue(bar->maxValue());
        if (StatusUIController* status = boss->GetComponentInChildren<StatusUIController>()) {
            status->HPBarSlider = hud->BossHPBarSlider;
            status->StatusEffectHolder = hud->BossStatusEffectHolder;
        }
        // The boss shows its health on the HUD only.
        if (HealthBar* floating = boss->GetComponent<HealthBar>()) eng::Destroy(floating);
        if (eng::Canvas* canvas = hud->BossCanvas.get()) canvas->SetEnabled(true);
    }
    boss->name = kBossObjectName;
    if (EnemySpawnerManager* manager = EnemySpawnerManager::TryGetInstance()) {
        if (manager->ActiveEnemyParent) boss->transform().SetParent(&manager->ActiveEnemyParent->transform());
    }
    // Comes last, when the boss is already counted, tied to the HUD, named and parented.
    if (LevelManager* level = LevelManager::TryGetInstance()) level->PrepareBossBattle();
}

// Makes the total look used up, so Update releases no more. Enemies already out stay counted, and
// under AllEnemyDefeated the defeat of the last one clears the round.
void RoundEnemySpawner::StopSpawn() { _currentEnemySpawned = MaxEnemySpawned; }

bool RoundEnemySpawner::Released(const Character* chara) const {
    return chara && std::any_of(_released.begin(), _released.end(),
                                [chara](const eng::Ref<Character>& c) { return c.get() == chara; });
}

void RoundEnemySpawner::DecreaseCurrentEnemy(Character* defeatedCharacter) {
    if (!defeatedCharacter) return;
    // A pooled enemy comes back as a new release, so each release is counted down once.
    auto it = std::find_if(_released.begin(), _released.end(),
                           [defeatedCharacter](const eng::Ref<Character>& c) { return c.get() == defeatedCharacter; });
    if (it != _released.end()) _released.erase(it);
    if (_currentEnemyCount > 0) _currentEnemyCount -= 1;
    const bool isBoss = BossCharacter && BossCharacter.get() == defeatedCharacter;
    // Under BossDefeated other defeats never clear the round. Otherwise both parts are needed:
    // with 8 of 10 released and none alive the round goes on, with 10 of 10 it is cleared.
    if (RoundClearCondition == ClearCondition::BossDefeated) {
        if (isBoss) ReportClear();
    } else if (_currentEnemyCount == 0 && _currentEnemySpawned >= MaxEnemySpawned) {
        ReportClear();
    }
    // Cleared only after the report, so handlers of OnRoundClear can still read BossCharacter.
    if (isBoss) BossCharacter = nullptr;
}

void RoundEnemySpawner::ReportClear() {
    if (_hasCleared) return;
    // Set before the event is raised, so a handler that leads back here cannot report the round
    // twice.
    _hasCleared = true;
    OnRoundClear.Raise(RoundId);
    SetEnabled(false);
}

Character* RoundEnemySpawner::CharacterOf(eng::GameObject* obj) {
    return obj ? obj->GetComponentInChildren<Character>(true) : nullptr;
}

void RoundEnemySpawner::Reflect(eng::TypeBuilder<RoundEnemySpawner>& t) {
    t.Field("RoundId", &RoundEnemySpawner::RoundId)
        .Field("RoundClearCondition", &RoundEnemySpawner::RoundClearCondition)
        .Field("BossSpawn", &RoundEnemySpawner::BossSpawn)
        .Field("BossPrefab", &RoundEnemySpawner::BossPrefab)
        .Field("BossSpawnPosition", &RoundEnemySpawner::BossSpawnPosition)
        .Field("EnemySpawnerList", &RoundEnemySpawner::EnemySpawnerList)
        .Field("MaxEnemySpawned", &RoundEnemySpawner::MaxEnemySpawned)
        .Field("MaxEnemyInArea", &RoundEnemySpawner::MaxEnemyInArea)
        .Field("SpawnInterval", &RoundEnemySpawner::SpawnInterval)
        .Method("SpawnEnemyBoss", &RoundEnemySpawner::SpawnEnemyBoss)
        .Method("StopSpawn", &RoundEnemySpawner::StopSpawn);
}

ENG_REGISTER(RoundEnemySpawner, eng::Behaviour)

}  // namespace game
