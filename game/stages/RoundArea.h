#pragma once
#include <optional>

#include "engine/core/Vector3.h"

namespace game {

// Where field objects are scattered in a round: the round's walkable box shrunk to 0.75 of
// its size around the same centre (the floor index is the round id).
class RoundArea {
public:
    static int FloorCount();
    // A random point inside that box; none without a walkable floor or for an index out of range.
    static std::optional<eng::Vector3> RandomPoint(int floorIndex);
};

}  // namespace game
