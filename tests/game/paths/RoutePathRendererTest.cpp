// The path drawn by its line: the curve through the waypoints with the default spacing, the straight segments,
// and nothing (said once) for a path too short to draw.

#include <gtest/gtest.h>

#include <vector>

#include "game/paths/RoutePathManager.h"
#include "game/paths/RoutePathRenderer.h"
#include "game/paths/RouteWaypointManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::RoutePathManager;
using GameEngine::RoutePathRenderer;
using platform::Vector3;

// RouteWaypointManager::Paths is static and outlives the world of a single test, so it is emptied
// after each one; otherwise a later route could meet a name left behind.
class PathDrawing : public ::testing::Test {
protected:
    void TearDown() override { GameEngine::RouteWaypointManager::Paths.clear(); }

    // Puts the path, the line and the renderer on one object, with one waypoint object per point.
    // Nothing is drawn until the world steps, so a test can still change the returned renderer;
    // the line is kept in the fixture for the checks afterwards.
    RoutePathRenderer& Make(const std::vector<Vector3>& points, bool curved, float spacing) {
        platform::GameObject& route = world.Create("Route");
        auto& path = route.AddComponent<RoutePathManager>();
        path.drawCurved = curved;
        for (const Vector3& p : points) {
            platform::GameObject& wp = world.Create("wp");
            wp.GetTransform().SetPosition(p);
            path.waypoints.emplace_back(&wp);
        }
        line = &route.AddComponent<platform::LineRenderer>();
        auto& renderer = route.AddComponent<RoutePathRenderer>();
        renderer.spacing = spacing;
        return renderer;
    }

    tesmora::test::TestWorld world;
    platform::LineRenderer* line = nullptr;
};

TEST_F(PathDrawing, ASpacingOfZeroDrawsWithTheDefaultTwentyOnePositions) {
    Make({{0, 0, 0}, {2, 0, 2}, {4, 0, 0}}, true, 0.0f);
    world.Step(1);
    // 1 / 0.05 = 20 steps, so 21 positions, from the first waypoint to (within the summed steps) the last.
    ASSERT_EQ(line->PositionCount(), 21);
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 0, 0}));
    EXPECT_NEAR(Vector3::Distance(line->GetPosition(20), {4, 0, 0}), 0.0f, 1e-3f);
    // Position 10 is at 10 x 0.05 = 0.5, halfway over two segments, which is the middle waypoint.
    EXPECT_NEAR(Vector3::Distance(line->GetPosition(10), {2, 0, 2}), 0.0f, 1e-3f);
}

TEST_F(PathDrawing, AStraightPathIsDrawnThroughItsWaypoints) {
    Make({{0, 0, 0}, {2, 0, 2}, {4, 0, 0}}, false, 0.05f);
    world.Step(1);
    // The comparison is exact: a straight path takes over the waypoint positions as they are, and
    // the spacing of 0.05 adds none between them.
    EXPECT_EQ(line->Positions, (std::vector<Vector3>{{0, 0, 0}, {2, 0, 2}, {4, 0, 0}}));
}

TEST_F(PathDrawing, APathOfFewerThanTwoPointsDrawsNothingAndSaysSoOnce) {
    platform::LogCapture log;
    auto& renderer = Make({{1, 0, 1}}, true, 0.05f);
    // With onUpdate set and five steps, a warning given on each update would be counted more than
    // once.
    renderer.onUpdate = true;
    world.Step(5);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "2 are needed to draw it"));
}

}  // namespace
