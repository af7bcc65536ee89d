#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One authored trap that shows itself in the rounds the stage lists it for, re-placed in
// each round's area at the offset it has from the first area's centre.
class TrapComponent : public eng::Behaviour {
public:
    int TrapId = 0;
    std::vector<int> TrapRoundIdList;  // filled at start
    eng::EventList<> OnInactive;
    eng::EventList<> OnActive;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnChangeEnvironment(int roundId);
    // For authored events: shows it in the current round.
    void ActivateAtCurrentRound();

    static void Reflect(eng::TypeBuilder<TrapComponent>& t);

private:
    void PlaceInCurrentArea();

    eng::Vector3 _relativePosToWalkArea{0.0f, 0.0f, 0.0f};
};

}  // namespace game
