#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One enemy template of a spawner and its weight in the draw.
struct EnemySpawn {
    eng::Ref<eng::GameObject> EnemyPrefab;
    int Chance = 0;

    static void Reflect(eng::TypeBuilder<EnemySpawn>& t);
};

}  // namespace game
