// Images: the fill amount is kept in [0, 1], strip fills cover the right part of the rect, radial fills turn
// from the chosen edge.

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::ExpectRect;
using tesmora::test::UISceneTest;

namespace {
class ImageTest : public UISceneTest {};
}  // namespace

TEST(Image, FillAmountIsClampedToZeroOne) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-0.2f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.5f, 1.0f},
                          {INFINITY, 1.0f}, {-INFINITY, 0.0f}, {NAN, 0.0f}};
    Image image;
    for (const Case& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << c.in;
    }
}

TEST_F(ImageTest, StripFillsCoverTheirShareFromTheOriginEdge) {
    Image& bar = MakeGraphic<Image>(MakeCanvas(), "Bar", {100, 100, 200, 40});
    bar.Type = ImageType::Filled;
    bar.SetFillAmount(0.25f);
    struct Case {
        ImageFillMethod method;
        int origin;
        Rect shown;
    };
    const Case cases[] = {
        {ImageFillMethod::Horizontal, 0, {100, 100, 50, 40}},   // a quarter of 200 from the left
        {ImageFillMethod::Horizontal, 1, {250, 100, 50, 40}},   // from the right
        {ImageFillMethod::Vertical, 0, {100, 100, 200, 10}},    // a quarter of 40 from the bottom
        {ImageFillMethod::Vertical, 1, {100, 130, 200, 10}},    // from the top
        {ImageFillMethod::Radial360, 0, {100, 100, 200, 40}},   // a pie: the whole rect holds it
    };
    for (const Case& c : cases) {
        bar.FillMethod = c.method;
        bar.FillOrigin = c.origin;
        ExpectRect(bar.FilledScreenRect(), c.shown, std::to_string(static_cast<int>(c.method)) + "/" +
                                                        std::to_string(c.origin));
    }
    bar.Type = ImageType::Simple;
    bar.FillMethod = ImageFillMethod::Horizontal;
    ExpectRect(bar.FilledScreenRect(), {100, 100, 200, 40}, "a simple image ignores its fill");
}

TEST(Image, RadialArcStartsAtTheOriginEdgeAndTurnsTheChosenWay) {
    Image image;
    image.Type = ImageType::Filled;
    image.SetFillAmount(0.25f);
    struct Case {
        int origin;
        bool clockwise;
        float start, sweep;
    };
    const Case cases[] = {{0, true, -90, -90}, {1, true, 0, -90}, {2, false, 90, 90}, {3, false, 180, 90},
                          {6, true, 90, -90}, {-1, true, 180, -90}};   // origins wrap round the four edges
    for (const Case& c : cases) {
        image.FillOrigin = c.origin;
        image.FillClockwise = c.clockwise;
        float start = 0, sweep = 0;
        image.RadialArc(start, sweep);
        EXPECT_EQ(start, c.start) << c.origin;
        EXPECT_EQ(sweep, c.sweep) << c.origin;
    }
}
