#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"

namespace game {

class Floor;

// What the trap placements share: the rounds the stage lists a trap for, and the round
// areas of the walkable floor (floor i is round i).
class RoundPlacement {
public:
    static constexpr float kShrink = 0.75f;  // random points keep off the area's edges

    // The rounds 0 .. MaxRoundCount - 1 that list trapId, in order, with their amounts
    // when asked for; empty without a stage run.
    static void CollectTrapRounds(int trapId, std::vector<int>& rounds, std::vector<int>* amounts);
    // The size of the rectangle with the same centre and 0.75 times the size.
    static eng::Vector3 ShrunkenSize(const eng::Bounds& area) { return area.size() * kShrink; }
    // 0 without a walkable floor.
    static int FloorCount();
    // Floor i, or null for an index outside the floor list.
    static Floor* FloorAt(int i);
};

}  // namespace game
