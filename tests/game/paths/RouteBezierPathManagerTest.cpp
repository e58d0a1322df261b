// Bezier paths: sampling per segment with shared ends removed, the map from samples back to waypoints (which must
// work with the one path detail, not only with per-segment details), and the details that cannot be sampled.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/paths/RouteBezierPathManager.h"
#include "game/paths/RouteWaypointManager.h"
#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::RouteBezierPathManager;
using platform::GameObject;
using platform::Vector3;

class BezierPaths : public ::testing::Test {
protected:
    void TearDown() override { GameEngine::RouteWaypointManager::Paths.clear(); }

    // A path of `count` waypoints 4 apart along x, each with its handles as children 1 unit before and after.
    RouteBezierPathManager& Make(int count) {
        GameObject& route = world.Create("Bezier Route");
        auto& path = route.AddComponent<RouteBezierPathManager>();
        std::vector<GameObject*> waypoints;
        for (int i = 0; i < count; ++i) {
            GameObject& wp = world.Create("wp");
            wp.GetTransform().SetPosition({4.0f * static_cast<float>(i), 0, 0});
            for (float side : {-1.0f, 1.0f}) {
                GameObject& handle = world.Create("handle");
                handle.GetTransform().SetParent(&wp.GetTransform());
                handle.GetTransform().SetLocalPosition({side, 1, 0});
            }
            waypoints.push_back(&wp);
        }
        path.Create(waypoints, true);
        return path;
    }

    tesmora::test::TestWorld world;
};

TEST_F(BezierPaths, ThreeWaypointsAtDetailOneGiveTwentyOneDistinctPoints) {
    // 11 samples per segment (t = 0, 0.1, ..., 1); the second segment's first is the first one's last.
    auto& path = Make(3);
    EXPECT_EQ(path.pathPoints.size(), 21u);
    EXPECT_EQ(path.pathPoints.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(path.pathPoints.back(), (Vector3{8, 0, 0}));
    EXPECT_EQ(path.GetWaypointCount(), 3);
}

TEST_F(BezierPaths, SamplesMapToWaypointsAtTheStartOfEachSegmentWithThePathDetail) {
    // No per-segment details (the default): every segment starts 10 samples after the last.
    auto& path = Make(3);
    EXPECT_EQ(path.GetWaypointIndex(0), 0);
    EXPECT_EQ(path.GetWaypointIndex(10), 1);
    EXPECT_EQ(path.GetWaypointIndex(5), -1);
    EXPECT_EQ(path.GetPointIndex(1), 10);
}

TEST_F(BezierPaths, CustomDetailsMoveTheSegmentStarts) {
    auto& path = Make(3);
    path.customDetail = true;
    path.segmentDetail = {1.0f, 0.5f};
    path.CalculatePath();
    EXPECT_EQ(path.GetWaypointIndex(0), 0);
    EXPECT_EQ(path.GetWaypointIndex(10), 1);
    EXPECT_EQ(path.GetWaypointIndex(5), -1);
    EXPECT_EQ(path.pathPoints.size(), 16u);  // 11 + 6 - 1 shared
}

TEST(BezierGetPoints, ADetailOfZeroOrBelowSamplesNothing) {
    // 0 x 10 steps would sample t = 0 / 0.
    for (float detail : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(detail);
        EXPECT_TRUE(RouteBezierPathManager::GetPoints({0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, detail).empty());
    }
    const auto half = RouteBezierPathManager::GetPoints({0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 0.5f);
    ASSERT_EQ(half.size(), 6u);
    // Half the detail is 5 steps, t = 0, 0.2, ..., 1: from the first point to the last.
    EXPECT_EQ(half.front(), (Vector3{0, 0, 0}));
    EXPECT_NEAR(half.back().x, 3.0f, 1e-5f);
}

}  // namespace
