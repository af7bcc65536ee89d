#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Places the stage's treasure chests in random rounds once at the start, then switches off.
class TreasureChestSpawner : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> TreasureChestPrefab;

    void Start() override;

    static void Reflect(eng::TypeBuilder<TreasureChestSpawner>& t);
};

}  // namespace game
