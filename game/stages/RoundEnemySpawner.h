#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class EnemySpawner;

// Releases one round's enemies, one at a time every SpawnInterval seconds, up to
// MaxEnemySpawned in all (the boss included) and MaxEnemyInArea alive at once, with the
// boss at the start or as the last release, and reports the round's clear once. Only the
// current round's spawner is enabled; it disables itself once its round is reported.
class RoundEnemySpawner : public eng::Behaviour {
public:
    // When the boss is released.
    enum class SpawnBoss : int { None = 0, StartRound = 1, EndRound = 2 };
    // When the round counts as cleared.
    enum class ClearCondition : int { AllEnemyDefeated = 0, BossDefeated = 1 };

    static constexpr int kFailedAttemptsBeforeFallback = 3;
    static constexpr const char* kBossObjectName = "Round Boss";

    int RoundId = 0;
    ClearCondition RoundClearCondition = ClearCondition::AllEnemyDefeated;
    SpawnBoss BossSpawn = SpawnBoss::None;
    eng::Ref<eng::GameObject> BossPrefab;
    eng::Vector3 BossSpawnPosition{0.0f, 0.0f, 0.0f};
    eng::Ref<Character> BossCharacter;  // the released boss; none once it is defeated
    std::vector<eng::Ref<EnemySpawner>> EnemySpawnerList;
    int MaxEnemySpawned = 10;
    int MaxEnemyInArea = 10;
    float SpawnInterval = 0.0f;
    eng::Event<int> OnRoundClear;  // with RoundId

    void Update() override;

    // Takes this round's limits and boss from the stage when the stage run loads stage data.
    void InitializeRound();
    void SpawnEnemyBoss();
    void SpawnRandomEnemy();
    // Nothing more is released.
    void StopSpawn();
    void DecreaseCurrentEnemy(Character* defeatedCharacter);

    // Whether this spawner released that fighter and has not seen its defeat yet.
    bool Released(const Character* chara) const;
    int CurrentEnemySpawned() const { return _currentEnemySpawned; }
    int CurrentEnemyCount() const { return _currentEnemyCount; }
    bool HasCleared() const { return _hasCleared; }

    static void Reflect(eng::TypeBuilder<RoundEnemySpawner>& t);

private:
    // Marks the round reported, raises the clear and disables the spawner; only once.
    void ReportClear();
    void CountRelease(eng::GameObject* released);
    static Character* CharacterOf(eng::GameObject* obj);

    eng::Ref<eng::GameObject> _tempBoss;
    std::vector<eng::Ref<Character>> _released;
    float _spawnTimer = 0.0f;
    int _currentEnemySpawned = 0;
    int _currentEnemyCount = 0;
    int _spawnAttempt = 0;
    bool _hasCleared = false;
};

}  // namespace game
