// LineRenderer: points in world or local space, their box and their drawing.

#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

// The box is padded by half the wider end on each side: 1 / 2 = 0.5, so x 0..4 becomes -0.5..4.5.
TEST(LineRenderer, BoundsHoldEveryPointGrownByTheWidth) {
    tesmora::test::TestWorld world;
    LineRenderer& line = world.CreateWith<LineRenderer>("Path");
    line.SetPositions({{0, 0, 0}, {4, 2, 0}, {1, -1, 6}});
    // The two widths differ so that padding by the start width alone, 0.25 a side, would fail.
    line.SetWidth(0.5f, 1.0f);
    Bounds b = line.WorldBounds();
    // Points span x 0..4, y -1..2, z 0..6; the wider end adds 1 to every size.
    EXPECT_EQ(b.Min(), Vector3(-0.5f, -1.5f, -0.5f));
    EXPECT_EQ(b.Max(), Vector3(4.5f, 2.5f, 6.5f));
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    tesmora::test::TestWorld world;
    LineRenderer& line = world.CreateWith<LineRenderer>("Local");
    line.UseWorldSpace = false;
    // The points are stored before the object moves, so the transform must be applied when a point
    // is read, not when it is set.
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    line.GetTransform().SetPosition({0, 5, 0});
    line.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // +90 about Y turns +X into -Z.
    EXPECT_NEAR((line.WorldPosition(1) - Vector3(0, 5, -1)).Magnitude(), 0.0f, 1e-5f);
    // Switching the flag converts nothing: the stored (1, 0, 0) now reads as a world position.
    line.UseWorldSpace = true;
    EXPECT_EQ(line.WorldPosition(1), Vector3(1, 0, 0));
}

TEST(LineRenderer, PositionCountAndIndexChecks) {
    tesmora::test::TestWorld world;
    LineRenderer& line = world.CreateWith<LineRenderer>("Line");
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 3, 3});
    // Growing fills the new slots with the last point, so indices 2 and 3 both hold (3, 3, 3).
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPosition(3), Vector3(3, 3, 3));
    LogCapture log;
    // With four points the last valid index is 3; index 4 only logs a warning.
    line.SetPosition(4, {1, 1, 1});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "LineRenderer on \"Line\": position index 4 is outside 0..3"));
    line.SetPositionCount(1);
    EXPECT_EQ(line.PositionCount(), 1);
}

TEST(LineRenderer, DrawsOnlyWithTwoPointsOrMore) {
    tesmora::test::TestWorld world;
    Camera& cam = world.CreateWith<Camera>("Camera");
    LineRenderer& line = world.CreateWith<LineRenderer>("Line");
    // One list takes both calls, so the single-point line must add nothing for the later one to
    // land at index 0.
    DrawList list;
    line.SetPositions({{0, 0, 5}});
    line.CollectDrawItems(cam, list);
    EXPECT_TRUE(list.Items.empty());
    line.SetPositions({{0, 0, 5}, {1, 0, 5}, {1, 1, 5}});
    line.SetColors(Color::Red(), Color::Blue());
    line.CollectDrawItems(cam, list);
    ASSERT_EQ(list.Items.size(), 1u);
    ASSERT_EQ(list.Items[0].LineIndex, 0);
    EXPECT_EQ(list.Lines[0].Points.size(), 3u);
    EXPECT_EQ(list.Lines[0].EndColor, Color::Blue());
}

}  // namespace
