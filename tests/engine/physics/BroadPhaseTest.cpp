#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/BroadPhase2D.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using BroadPhase = eng::testing::RuntimeFixture;
using Aabb = Geometry2D::Aabb;

// A small fixed generator, so the layout is the same on every run.
struct Lcg {
    uint32_t state;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
};

Aabb BoxAt(float x, float y, float w, float h) { return Aabb{x, y, x + w, y + h}; }

// What a query must give: every filed box within the margin, each once; checked against a
// plain walk over all boxes.
void ExpectQueryMatchesWalk(BroadPhase2D& grid, const std::vector<Aabb>& boxes, const std::vector<bool>& filed,
                            int self, const Aabb& q, float margin) {
    std::vector<int> got;
    grid.Query(self, q, margin, [&](int id) { got.push_back(id); });
    std::vector<int> want;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (static_cast<int>(i) != self && filed[i] && q.Overlaps(boxes[i], margin)) want.push_back(static_cast<int>(i));
    }
    std::sort(got.begin(), got.end());
    EXPECT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "an item met twice by query " << self;
    EXPECT_EQ(got, want) << "query " << self;
}

// Thousands of boxes filed one by one (the table grows several times), then walked across
// cells many times over (runs move to grow and are laid out again), some removed and filed
// again under reused ids, one far too large for the grid: every query still meets exactly
// what overlaps it.
TEST_F(BroadPhase, QueriesMeetExactlyTheOverlappingBoxesThroughGrowthMovesAndRemovals) {
    BroadPhase2D grid;
    Lcg rng{7};
    constexpr int kCount = 3000;
    std::vector<Aabb> boxes(kCount);
    std::vector<bool> filed(kCount, true);
    for (int i = 0; i < kCount; ++i) {
        boxes[static_cast<size_t>(i)] =
            BoxAt(rng.Range(0, 200), rng.Range(0, 40), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f));
        grid.Update(i, boxes[static_cast<size_t>(i)]);
    }
    boxes[5] = BoxAt(-1000, -1000, 3000, 3000);  // met by every query
    grid.Update(5, boxes[5]);
    for (int i = 0; i < kCount; i += 97) ExpectQueryMatchesWalk(grid, boxes, filed, i, boxes[static_cast<size_t>(i)], 0.01f);

    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < kCount; ++i) {
            if (i == 5) continue;
            Aabb& b = boxes[static_cast<size_t>(i)];
            const float dx = (i % 2 == 0 ? 2.7f : -1.9f), dy = (i % 3 == 0 ? 0.9f : -0.6f);
            b = Aabb{b.minX + dx, b.minY + dy, b.maxX + dx, b.maxY + dy};
            if (filed[static_cast<size_t>(i)]) grid.Update(i, b);
        }
        // A tenth leaves, and the tenth that left last round comes back.
        for (int i = round % 10; i < kCount; i += 10) {
            if (i == 5) continue;
            const size_t at = static_cast<size_t>(i);
            if (filed[at]) {
                grid.Remove(i);
            } else {
                grid.Update(i, boxes[at]);
            }
            filed[at] = !filed[at];
        }
        for (int i = round; i < kCount; i += 61) {
            if (filed[static_cast<size_t>(i)]) ExpectQueryMatchesWalk(grid, boxes, filed, i, boxes[static_cast<size_t>(i)], 0.01f);
        }
    }
    // Queries from places nothing is filed at, and one spanning many cells.
    ExpectQueryMatchesWalk(grid, boxes, filed, kCount - 1, BoxAt(-500, -500, 1, 1), 0.0f);
    ExpectQueryMatchesWalk(grid, boxes, filed, kCount - 1, BoxAt(100, 20, 20, 10), 0.5f);
}

// Boxes that stay in their cells keep their entries; the entries' boxes must follow them,
// also where several cells share a slot after the table grew.
TEST_F(BroadPhase, BoxesMovingInsideTheirCellsAreMetWhereTheyAreNow) {
    BroadPhase2D grid;
    std::vector<Aabb> boxes;
    std::vector<bool> filed;
    for (int i = 0; i < 2500; ++i) {
        boxes.push_back(BoxAt(static_cast<float>(i % 50) * 2.0f + 0.1f, static_cast<float>(i / 50) * 2.0f + 0.1f, 0.5f, 0.5f));
        filed.push_back(true);
        grid.Update(i, boxes.back());
    }
    for (int i = 0; i < 2500; ++i) {
        Aabb& b = boxes[static_cast<size_t>(i)];
        b = Aabb{b.minX + 1.2f, b.minY + 1.2f, b.maxX + 1.2f, b.maxY + 1.2f};  // same cell: 1.3 .. 1.8
        grid.Update(i, b);
    }
    // A probe over the moved boxes' new place meets them; over their old place, nothing.
    ExpectQueryMatchesWalk(grid, boxes, filed, 2499, BoxAt(41.3f, 41.3f, 0.1f, 0.1f), 0.0f);
    ExpectQueryMatchesWalk(grid, boxes, filed, 2499, BoxAt(40.1f, 40.1f, 0.3f, 0.3f), 0.0f);
    std::vector<int> got;
    grid.Query(2499, BoxAt(40.1f, 40.1f, 0.3f, 0.3f), 0.0f, [&](int id) { got.push_back(id); });
    EXPECT_TRUE(got.empty());
    got.clear();
    grid.Query(2499, BoxAt(41.3f, 41.3f, 0.1f, 0.1f), 0.0f, [&](int id) { got.push_back(id); });
    EXPECT_EQ(got, std::vector<int>{20 * 50 + 20});  // the box of row 20, column 20
}

}  // namespace
