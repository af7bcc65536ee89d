#pragma once
#include <utility>
#include <vector>

#include "engine/physics/Geometry2D.h"

namespace eng {

// Sort and sweep along x: boxes are kept in x order between calls (insertion sort on an
// almost sorted list), so a step costs about the number of boxes plus the pairs found.
class BroadPhase2D {
public:
    // Pairs (i < j) of boxes that overlap within margin, sorted by i then j.
    void FindPairs(const std::vector<Geometry2D::Aabb>& boxes, float margin, std::vector<std::pair<int, int>>& out);

private:
    struct Item {
        float minX, reach, minY, maxY;  // reach: maxX plus the margin
        int index;
    };
    std::vector<int> order_;
    std::vector<Item> sorted_;
    std::vector<unsigned long long> keys_;
};

}  // namespace eng
