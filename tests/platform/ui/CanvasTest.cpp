// Canvases scale with the screen's pixel density, so a layout keeps its size in points on a high-density screen.

#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::ExpectRect;
using tesmora::test::UISceneTest;

namespace {
class CanvasTest : public UISceneTest {};
}  // namespace

TEST_F(CanvasTest, TheScaleFollowsThePixelDensityUnlessToldNotTo) {
    Canvas& canvas = MakeCanvas();
    canvas.ScaleFactor = 1.5f;
    // Made once, before any density is set, so its screen rect has to follow each later change of
    // scale without the box being rebuilt.
    Image& box = MakeGraphic<Image>(canvas, "Box", {10, 20, 100, 50});
    struct Case {
        float Dpi;
        bool Follow;
        float Scale;
    };
    // Expected scale is ScaleFactor times dpi / 96 while following: 144 dpi gives 1.5 * 1.5 =
    // 2.25. The last case repeats 192 dpi with following off, so only the flag separates 3.0 from
    // 1.5.
    const Case cases[] = {{96, true, 1.5f}, {192, true, 3.0f}, {144, true, 2.25f}, {192, false, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dpi) + (c.Follow ? " dpi" : " dpi, fixed"));
        Screen::SetDpi(c.Dpi);
        canvas.ScaleWithPixelDensity = c.Follow;
        EXPECT_FLOAT_EQ(canvas.EffectiveScaleFactor(), c.Scale);
        // Offsets scale along with sizes: at 3.0 the box lands at (30, 60) and measures 300 x 150
        // pixels.
        ExpectRect(box.GetScreenRect(), {10 * c.Scale, 20 * c.Scale, 100 * c.Scale, 50 * c.Scale});
        // Size moves the opposite way to the scale: at 3.0 the 800-pixel width is about 266.7
        // units.
        EXPECT_FLOAT_EQ(canvas.Size().x, 800 / c.Scale) << "the canvas is the screen in canvas units";
    }
    canvas.RenderMode = CanvasRenderMode::WorldSpace;
    EXPECT_FLOAT_EQ(canvas.EffectiveScaleFactor(), 1.5f) << "a world-space canvas has no screen density";
}
