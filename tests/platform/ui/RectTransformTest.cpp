// Rect layout: anchors, pivot, size and position against the parent rect, nesting, transform scale, canvas scale
// factor and world corners.

#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::ExpectRect;
using tesmora::test::UISceneTest;

namespace {

class RectTransformTest : public UISceneTest {};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, size, position;
        Rect expected;   // screen pixels on the 800 x 600 canvas
    };
    const Case cases[] = {
        // Anchors at the centre (400, 300): the pivot sits there, the rect spreads around it.
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {20, -10}, {370, 265, 100, 50}},
        // Pivot at the top-left corner: that corner sits on the centre.
        {"pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {0, 0}, {400, 250, 100, 50}},
        // Stretched: the anchors span the parent, a negative size insets every edge by half of it.
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 780, 560}},
        // Corner anchor and pivot: 10 pixels in from the top-right corner.
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {690, 540, 100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {5, 7}, {5, 7, 30, 40}},
        // Bottom bar: stretched across, 60 high, pivot on its bottom edge.
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 0}, {0, 0, 800, 60}},
        // Anchors a quarter in from each side; with a zero size the rect is the anchors' span, whatever the pivot.
        {"quarter anchors", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {200, 150, 400, 300}},
        {"quarter anchors, pivot", {0.25f, 0.25f}, {0.75f, 0.75f}, {1, 1}, {0, 0}, {0, 0}, {200, 150, 400, 300}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform& rt = MakeRect(canvas, c.what, c.anchorMin, c.anchorMax, c.pivot, c.size, c.position);
        ExpectRect(rt.GetScreenRect(), c.expected, c.what);
        ExpectRect(rt.GetCanvasRect(), c.expected, c.what);   // scale factor 1: canvas units are pixels
    }
}

TEST_F(RectTransformTest, OwnRectHasItsOriginAtThePivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.5f}, {100, 50}, {30, 30});
    ExpectRect(rt.GetRect(), {-25, -25, 100, 50});
}

TEST_F(RectTransformTest, NestedRectsLayOutInsideTheirParent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
    RectTransform& inner = MakeRect(panel, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20});
    // A plain object in between (no rect) does not take part in the layout, wherever its transform is.
    GameObject& group = world.Create("Group");
    group.GetTransform().SetParent(&inner.GetTransform(), false);
    group.GetTransform().SetLocalPosition({123, 456, 0});
    RectTransform& badge = MakeRect(group.GetTransform(), "Badge", {0, 1}, {0, 1}, {0, 1}, {50, 20}, {5, -5});

    ExpectRect(panel.GetScreenRect(), {200, 150, 400, 300});
    ExpectRect(inner.GetScreenRect(), {210, 160, 380, 280});
    // Top-left of Inner is (210, 440); 5 in and 5 down gives the badge's top-left corner (215, 435).
    ExpectRect(badge.GetScreenRect(), {215, 415, 50, 20});
    EXPECT_EQ(badge.ParentRect(), &inner);
    EXPECT_EQ(badge.GetCanvas(), &canvas);
}

TEST_F(RectTransformTest, TransformScaleScalesTheRectAboutItsPivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    panel.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& fill = MakeRect(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    RectTransform& dot = MakeRect(panel, "Dot", {1, 1}, {1, 1}, {1, 1}, {10, 10});

    // 100 x 50 doubled about the centre (400, 300).
    ExpectRect(panel.GetScreenRect(), {300, 250, 200, 100});
    ExpectRect(fill.GetScreenRect(), {300, 250, 200, 100});
    // The dot's 10 x 10 in the panel's top-right corner is doubled with it.
    ExpectRect(dot.GetScreenRect(), {480, 330, 20, 20});
    // The own rect does not see the scale.
    ExpectRect(panel.GetRect(), {-50, -25, 100, 50});

    // A bar scaled along x only, from its left edge, as progress bars are.
    RectTransform& bar = MakeRect(canvas, "Bar", {0, 0}, {0, 0}, {0, 0.5f}, {200, 20}, {100, 100});
    bar.GetTransform().SetLocalScale({0.25f, 1, 1});
    ExpectRect(bar.GetScreenRect(), {100, 90, 50, 20});
}

TEST_F(RectTransformTest, ScaleFactorMapsCanvasUnitsToPixels) {
    Canvas& canvas = MakeCanvas();
    canvas.ScaleFactor = 2.0f;
    EXPECT_EQ(canvas.Size(), Vector2(400, 300));
    RectTransform& full = MakeRect(canvas, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    RectTransform& box = MakeRect(canvas, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 0});
    ExpectRect(full.GetScreenRect(), {0, 0, 800, 600});
    ExpectRect(box.GetCanvasRect(), {160, 125, 100, 50});
    ExpectRect(box.GetScreenRect(), {320, 250, 200, 100});

    canvas.ScaleFactor = 0.0f;   // not a scale: treated as 1
    ExpectRect(box.GetScreenRect(), {360, 275, 100, 50});
}

TEST_F(RectTransformTest, OverlayFollowsTheScreenSize) {
    Canvas& canvas = MakeCanvas();
    RectTransform& full = MakeRect(canvas, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Screen::SetResolution(1024, 768);
    ExpectRect(full.GetScreenRect(), {0, 0, 1024, 768});
}

TEST_F(RectTransformTest, WorldCornersAreScreenPointsOnAnOverlay) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas, "Box", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {5, 7});
    Vector3 c[4];
    box.GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(5, 7, 0));     // bottom-left
    EXPECT_EQ(c[1], Vector3(5, 47, 0));    // top-left
    EXPECT_EQ(c[2], Vector3(35, 47, 0));   // top-right
    EXPECT_EQ(c[3], Vector3(35, 7, 0));    // bottom-right
}

TEST_F(RectTransformTest, WorldSpaceCanvasIsPlacedByItsTransform) {
    GameObject& bar = world.Create("HealthBar");
    RectTransform& canvasRect = bar.AddComponent<RectTransform>();
    canvasRect.SizeDelta = {2, 1};
    Canvas& canvas = bar.AddComponent<Canvas>();
    canvas.RenderMode = CanvasRenderMode::WorldSpace;
    bar.GetTransform().SetPosition({10, 0, 3});
    EXPECT_EQ(canvas.Size(), Vector2(2, 1));

    RectTransform& fill = MakeRect(canvas, "Fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    ExpectRect(fill.GetCanvasRect(), {0, 0, 1, 1});
    Vector3 c[4];
    fill.GetWorldCorners(c);
    // The canvas's pivot (its centre) sits at (10, 0, 3); its left half spans x 9..10, y -0.5..0.5.
    EXPECT_TRUE(Vector3::Approximately(c[0], {9, -0.5f, 3}));
    EXPECT_TRUE(Vector3::Approximately(c[2], {10, 0.5f, 3}));

    bar.GetTransform().SetEulerAngles({0, 180, 0});   // turned round: the left half now lies at x 10..11
    fill.GetWorldCorners(c);
    EXPECT_TRUE(Vector3::Approximately(c[0], {11, -0.5f, 3}));
    EXPECT_TRUE(Vector3::Approximately(c[2], {10, 0.5f, 3}));
}

TEST_F(RectTransformTest, RectOutsideAnyCanvasIsLaidOutAgainstTheScreen) {
    GameObject& loose = world.Create("Loose");
    RectTransform& rt = loose.AddComponent<RectTransform>();
    rt.Stretch();
    ExpectRect(rt.GetScreenRect(), {0, 0, 800, 600});
    EXPECT_EQ(rt.GetCanvas(), nullptr);
}
