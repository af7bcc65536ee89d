#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/stages/RoundEnemySpawner.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's spawners, one round spawner per round. For now the choice of the
// current round's spawner and the calls the stage run makes; filling the spawners from the
// stage and releasing enemies come with enemy spawning.
class EnemySpawnerManager : public Singleton<EnemySpawnerManager> {
public:
    std::vector<eng::Ref<RoundEnemySpawner>> RoundSpawnerList;  // index = round

    // Entry 0 when the current id is past the list; none for an empty list.
    RoundEnemySpawner* CurrentRoundSpawner() const;

    virtual void InitializeAllSpawner();
    virtual void ChangeEnemySpawner(int round);
    virtual void WipeoutCurrentEnemy();

    int SpawnerId() const { return _spawnerId; }
    int InitializeCount() const { return _initializeCount; }
    int WipeoutCount() const { return _wipeoutCount; }

    static void Reflect(eng::TypeBuilder<EnemySpawnerManager>& t);

private:
    int _spawnerId = 0;
    int _initializeCount = 0;
    int _wipeoutCount = 0;
};

}  // namespace game
