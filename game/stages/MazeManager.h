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

// Places one maze layout, picked at random, on the first round that lists it.
class MazeManager : public eng::Behaviour {
public:
    int TrapId = 0;
    std::vector<eng::Ref<eng::GameObject>> MazeList;

    void Start() override;

    int RoundId() const { return _roundId; }
    eng::GameObject* PlacedMaze() const { return _placed.get(); }

    static void Reflect(eng::TypeBuilder<MazeManager>& t);

private:
    int _roundId = -1;
    eng::Ref<eng::GameObject> _placed;
};

}  // namespace game
