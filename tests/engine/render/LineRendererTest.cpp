/*
 * Checks how a line stores its points, answers bad indexes and places local points in the world.
 * Each test makes its own line on a fresh object, and the fixture's log shows what was reported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using Lines = eng::testing::RuntimeFixture;

TEST_F(Lines, PointsKeepTheirPlacesWhenTheCountChanges) {
    auto* line = MakeObject("Telegraph")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, Vector3(3.0f, 0.0f, 0.0f));
    line->SetPosition(1, Vector3(-3.0f, 0.0f, 0.0f));
    // Growing keeps the old points at their indexes and fills the new place with zero.
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(0), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(1), Vector3(-3.0f, 0.0f, 0.0f));
    EXPECT_EQ(line->GetPosition(2), Vector3::zero());
    line->SetPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
    EXPECT_EQ(line->GetPosition(0), Vector3(3.0f, 0.0f, 0.0f));
    // A negative count is taken as 0, so the line ends up empty.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);

    const std::vector<Vector3> ring = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    line->SetPositions(ring);
    line->loop = true;
    EXPECT_EQ(line->GetPositions(), ring);
}

TEST_F(Lines, IndexesOutsideTheLineAreReportedAndIgnored) {
    auto* line = MakeObject("Telegraph")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    // With two points, -1 and 2 are the nearest indexes outside on either side. The write and the
    // read report one error each, hence 1 and then 2.
    for (int index : {-1, 2, 100}) {
        log.Clear();
        line->SetPosition(index, Vector3(9.0f, 9.0f, 9.0f));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << index;
        EXPECT_EQ(line->GetPosition(index), Vector3::zero()) << index;
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << index;
    }
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    EXPECT_EQ(line->GetPosition(1), Vector3::zero());
}

TEST_F(Lines, LocalPointsFollowTheTransform) {
    GameObject* g = MakeObject("Beam");
    g->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    g->transform().SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositionCount(1);
    line->SetPosition(0, Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(line->WorldPosition(0), Vector3(2.0f, 1.0f, 0.0f));
    // The switch changes how the stored point is read, not the point: x becomes 10 + (-1 x 2) = 8,
    // y stays 0 + 1.
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(0), Vector3(8.0f, 1.0f, 0.0f));  // mirrored by the negative scale
}

}  // namespace
