// DebugHelper's ray casts and drawings: a cast reports what it hit (or an empty record), draws its ray only when
// asked and while drawing is on, and each drawing is the set of lines it promises: arrows with their heads, crosses,
// points, boxes and rectangles.

#include "game/debug/DebugHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/debug/DebugLines.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "tests/support/TestWorld.h"

using GameEngine::DebugHelper;
using platform::Color;
using platform::DebugLine;
using platform::DebugLines;
using platform::Vector3;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own world and no lines
// left from another. The lines pointer is borrowed from that world's engine and is set in SetUp,
// which also turns drawing on; a test about drawing being off must switch it off itself.
class DebugHelperDrawing : public ::testing::Test {
protected:
    void SetUp() override { lines = &world.Engine().GetSystem<DebugLines>(); lines->SetEnabled(true); }
    // Returns a copy, so a list already taken stays as it was when the test clears the lines or
    // draws again.
    std::vector<DebugLine> Drawn() const { return {lines->Lines().begin(), lines->Lines().end()}; }
    static float Length(const DebugLine& l) { return (l.To - l.From).Magnitude(); }

    // A 2-unit box at x = 5 on the default layer.
    void Wall() {
        // Centred on x = 5 with a size of 2, the box spans x from 4 to 6, so a ray from the origin
        // along +x meets it after 4 units.
        platform::GameObject& o = world.Create("Wall");
        o.GetTransform().SetPosition({5, 0, 0});
        o.AddComponent<platform::BoxCollider>().SetSize({2, 2, 2});
    }

    tesmora::test::TestWorld world;
    DebugLines* lines = nullptr;
};

// In two's complement -1 has all 32 bits set, so a mask test against it passes for whichever layer
// bit is asked.
constexpr int32_t kEverything = -1;

}  // namespace

TEST_F(DebugHelperDrawing, ACastReportsItsHitAndDrawsItsFullLengthOnlyWhenAsked) {
    Wall();
    world.Step();
    platform::RaycastHit hit;
    // The direction is deliberately 2 long. The distance of 4 and the line's end at x = 10 hold
    // only if it is brought to unit length first; used as given, a reach of 10 would draw to x =
    // 20.
    EXPECT_TRUE(DebugHelper::Raycast3D({0, 0, 0}, {2, 0, 0}, 10.0f, kEverything, Color::Cyan(), hit, true));
    // The near face of the wall is at x = 4.
    EXPECT_NEAR(hit.Distance, 4.0f, 1e-4f);
    ASSERT_NE(hit.Collider, nullptr);
    ASSERT_EQ(lines->Lines().size(), 1u);
    // Drawn as long as the cast may reach, not to the hit, and along the unit direction.
    EXPECT_NEAR(lines->Lines()[0].To.x, 10.0f, 1e-4f);
    EXPECT_EQ(lines->Lines()[0].LineColor, Color::Cyan());

    // The list is not cleared after the first cast, so a count still at 1 means this one added
    // nothing.
    EXPECT_TRUE(DebugHelper::Raycast3DOnlyHit({0, 0, 0}, {1, 0, 0}, 10.0f, kEverything, Color::Cyan()).has_value());
    EXPECT_EQ(lines->Lines().size(), 1u) << "a cast not asked to draw drew";
}

TEST_F(DebugHelperDrawing, ACastThatMeetsNothingGivesAnEmptyRecordOrNone) {
    Wall();
    world.Step();
    // Short of the wall.
    EXPECT_FALSE(DebugHelper::Raycast3DOnlyHit({0, 0, 0}, {1, 0, 0}, 3.0f, kEverything, Color::Red()).has_value());
    // This ray points away from the wall, and the overload returns its record by value, so the
    // miss shows as distance 0 and a null collider.
    const platform::RaycastHit miss = DebugHelper::Raycast3D({0, 0, 0}, {-1, 0, 0}, 10.0f, kEverything, Color::Red());
    EXPECT_EQ(miss.Distance, 0.0f);
    EXPECT_EQ(miss.Collider, nullptr);
    // Masked out: the wall is on the default layer.
    platform::RaycastHit hit;
    // A stale distance is planted here, so the 0 read after the miss proves that the cast itself
    // reset the record.
    hit.Distance = 7.0f;
    EXPECT_FALSE(DebugHelper::Raycast3D({0, 0, 0}, {1, 0, 0}, 10.0f, platform::LayerMask::GetMask("Player"),
                                        Color::Red(), hit));
    EXPECT_EQ(hit.Distance, 0.0f) << "a miss must not keep an earlier hit's record";
}

TEST_F(DebugHelperDrawing, ArrowsEndInFourHeadStrokesAtTheirAngleAndAZeroArrowHasNoHead) {
    // Here the direction keeps its length: the tip is at z = 3 + 2 × 1.5 = 6. A normalised
    // direction would end at 4.5.
    DebugHelper::DebugDrawArrow({1, 2, 3}, {0, 0, 2}, Color::Yellow(), 1.5f, 0.2f, 35.0f);
    std::vector<DebugLine> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5u);
    // The shaft: direction × length from the origin.
    EXPECT_NEAR((drawn[0].To - Vector3(1, 2, 6)).Magnitude(), 0.0f, 1e-4f);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_NEAR((drawn[i].From - Vector3(1, 2, 6)).Magnitude(), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(Length(drawn[i]), 0.2f, 1e-4f) << i;
        // Each stroke leaves the tip backwards, 35 degrees off the shaft.
        const Vector3 stroke = (drawn[i].To - drawn[i].From).Normalized();
        // The shaft runs along +z, so Back is the way from the tip to the tail. Both vectors are
        // of unit length, which makes their dot product the cosine of the angle between them.
        const float angle = std::acos(Vector3::Dot(stroke, Vector3::Back())) * platform::Mathf::Rad2Deg;
        EXPECT_NEAR(angle, 35.0f, 0.01f) << i;
    }
    // The four strokes are four different ones (two in each cross plane).
    for (size_t i = 1; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_GT((drawn[i].To - drawn[j].To).Magnitude(), 0.05f) << i << j;

    lines->Clear();
    // With no direction there is nothing to angle a head against, so just the shaft remains, with
    // both ends at the origin point.
    DebugHelper::DebugDrawArrow({1, 1, 1}, Vector3::Zero(), Color::Yellow());
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(Length(drawn[0]), 0.0f);
}

TEST_F(DebugHelperDrawing, EachDrawingIsTheLinesItPromises) {
    struct Case {
        const char* What;
        void (*Draw)();
        size_t Lines;
    };
    // The larger counts are worked out: six tips make 6 × 5 / 2 = 15 pairs, and three circles of
    // 16 segments make 48 lines. The lambdas capture nothing, which lets them convert to the plain
    // function pointer in Case.
    const Case cases[] = {
        {"a cross is two strokes", [] { DebugHelper::DebugDrawCross({0, 0, 0}, 1.0f, Color::Red()); }, 2},
        {"a point joins every pair of its six tips", [] { DebugHelper::DrawPoint({0, 0, 0}, Color::Red(), 0.5f); }, 15},
        {"a box has twelve edges", [] { DebugHelper::DrawCube({0, 0, 0}, Color::Red(), {1, 2, 3}); }, 12},
        {"a rectangle has four edges", [] { DebugHelper::DrawRectangle(platform::Rect(0, 0, 2, 1), Color::Red()); }, 4},
        {"an overview arrow is a shaft and four strokes",
         [] { DebugHelper::DrawGizmoArrow({0, 0, 0}, {1, 0, 0}, Color::Red()); }, 5},
        {"a wire sphere is three circles of sixteen segments",
         [] { DebugHelper::DrawGizmoPoint({0, 0, 0}, 1.0f, Color::Red()); }, 48},
        {"editor-only drawings draw nothing here",
         [] { DebugHelper::DrawSolidRectangle({0, 0, 0}, {1, 1, 0}, Color::Red(), Color::Blue()); }, 0},
    };
    for (const Case& c : cases) {
        // Lines pile up within a frame, so without this each count would include the cases before
        // it.
        lines->Clear();
        c.Draw();
        EXPECT_EQ(lines->Lines().size(), c.Lines) << c.What;
    }
}

TEST_F(DebugHelperDrawing, BoxEdgesRunAlongTheAxesAtTheBoxsSizeAndCrossesSitInTheXYPlane) {
    DebugHelper::DrawCube({1, 1, 1}, Color::Red(), {1, 2, 3});
    int along[3] = {0, 0, 0};
    // An edge may run either way, hence the absolute values. Exact comparison works because the
    // corners, such as 0.5 and 1.5 on x, are exact in binary. A slanted or wrongly sized edge
    // matches no axis and leaves a count below 4.
    for (const DebugLine& l : Drawn()) {
        const Vector3 d = l.To - l.From;
        if (std::fabs(d.x) == 1.0f && d.y == 0 && d.z == 0) ++along[0];
        if (d.x == 0 && std::fabs(d.y) == 2.0f && d.z == 0) ++along[1];
        if (d.x == 0 && d.y == 0 && std::fabs(d.z) == 3.0f) ++along[2];
    }
    EXPECT_EQ(along[0], 4);
    EXPECT_EQ(along[1], 4);
    EXPECT_EQ(along[2], 4);

    lines->Clear();
    DebugHelper::DebugDrawCross({0, 0, 5}, 2.0f, Color::Red());
    for (const DebugLine& l : Drawn()) {
        EXPECT_EQ(l.From.z, 5.0f);
        EXPECT_EQ(l.To.z, 5.0f);
        // The size is the side of the square that the strokes cross, not their length: a diagonal
        // of a 2 by 2 square is about 2.83.
        EXPECT_NEAR(Length(l), 2.0f * std::sqrt(2.0f), 1e-4f);
    }
}

TEST_F(DebugHelperDrawing, NothingIsDrawnWhileDrawingIsOff) {
    lines->SetEnabled(false);
    DebugHelper::DrawCube({0, 0, 0}, Color::Red(), {1, 1, 1});
    DebugHelper::DebugDrawArrow({0, 0, 0}, {1, 0, 0}, Color::Red());
    // The cast asks for its ray to be drawn, yet the switch for drawing takes precedence.
    DebugHelper::Raycast3D({0, 0, 0}, {1, 0, 0}, 5.0f, kEverything, Color::Red(), true);
    EXPECT_TRUE(lines->Lines().empty());
}

TEST_F(DebugHelperDrawing, ATimedLineOutlivesItsFrame) {
    DebugHelper::DebugDrawLine({0, 0, 0}, {1, 0, 0}, Color::Red(), 0.25f);
    // Given no duration, this ray is gone after the two steps below, while the red line still has
    // most of its 0.25 s left.
    DebugHelper::DebugDrawRay({0, 0, 0}, {0, 1, 0}, Color::Green());
    world.Step(2);
    ASSERT_EQ(lines->Lines().size(), 1u);
    EXPECT_EQ(lines->Lines()[0].LineColor, Color::Red());
    // With the two steps before, 18 frames have passed, or 0.3 s at 60 a second, which is clear of
    // the limit by three frames.
    world.Step(16);   // 0.25 s is 15 frames
    EXPECT_TRUE(lines->Lines().empty());
}
