#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/stages/RoundEnemySpawner.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// The battle scene's round spawners, one per round (index = round): fills them from the
// stage at the start, relays a round's clear to the stage run, routes each defeat to the
// spawner that released the enemy and wipes out what is left of a round.
class EnemySpawnerManager : public Singleton<EnemySpawnerManager> {
public:
    bool SpawnPermit = true;  // while false no round spawner releases anything
    std::vector<eng::Ref<RoundEnemySpawner>> RoundSpawnerList;
    eng::Event<> OnCurrentRoundClear;  // before the stage run hears of a clear
    eng::Ref<eng::GameObject> ActiveEnemyParent;  // every released enemy and boss goes under it

    void Awake() override;
    void OnDestroy() override;

    // Entry 0 when the current id is past the list; none for an empty list.
    RoundEnemySpawner* CurrentRoundSpawner() const;

    virtual void InitializeAllSpawner();
    // Walking back to an earlier round leaves the current spawner in place.
    virtual void ChangeEnemySpawner(int round);
    virtual void WipeoutCurrentEnemy();
    void OnClearRound(int round);
    // Only the spawner that released the fighter counts it; clones and fighters no round
    // spawner released change nothing.
    void DecreaseCurrentEnemy(Character* defeatedChara);
    void ChangeSpawnPermit(bool permit) { SpawnPermit = permit; }

    int SpawnerId() const { return _spawnerId; }
    int InitializeCount() const { return _initializeCount; }
    int WipeoutCount() const { return _wipeoutCount; }

    static void Reflect(eng::TypeBuilder<EnemySpawnerManager>& t);

protected:
    int _initializeCount = 0;

private:
    int _spawnerId = 0;
    std::vector<eng::Ref<Character>> _currentEnemyTemp;
    int _wipeoutCount = 0;
};

}  // namespace game
