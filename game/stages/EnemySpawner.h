#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/stages/EnemySpawn.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A spot of a round: places one enemy, drawn by weight from its list, at a random point of
// the rectangle AreaSize centred on it.
class EnemySpawner : public eng::Behaviour {
public:
    int SpawnId = 0;  // matched against the stage's spawner data
    std::vector<EnemySpawn> EnemySpawnList;
    eng::Vector2 AreaSize{1.0f, 1.0f};
    eng::Color GizmosColor = eng::Color::white();  // editor only

    void Awake() override;

    // Fills the list from the stage when the stage run loads stage data; sums the weights.
    void InitializeSpawner();
    // True when an enemy was placed.
    bool SpawnRandomEnemy();

    // Index into EnemySpawnList of a draw r in 1..total: the first entry whose running sum
    // reaches r; -1 when none does.
    int PickWeighted(int r) const;
    int SpawnProb() const { return _spawnProb; }
    eng::GameObject* LastEnemy() const { return _tempEnemy.get(); }

    static void Reflect(eng::TypeBuilder<EnemySpawner>& t);

private:
    void SumChances();

    eng::Ref<eng::GameObject> _tempEnemy;
    int _spawnProb = 0;
};

}  // namespace game
