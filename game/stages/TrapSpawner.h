#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Scatters TrapAmount copies of a hazard over the area of each round that lists it.
class TrapSpawner : public eng::Behaviour {
public:
    static constexpr float kSpacing = 70.0f;  // asked-for distance between neighbouring copies

    int TrapId = 0;
    eng::Ref<eng::GameObject> ObjectToSpawnPrefab;
    std::vector<int> TrapRoundIdList;         // filled at start
    std::vector<int> TrapAmountPerRoundList;  // the same order

    void Start() override;

    // For authored events: amount more copies in the current round's area.
    void ActivateAtCurrentRound(int amount);

    static void Reflect(eng::TypeBuilder<TrapSpawner>& t);
};

}  // namespace game
