// Labels keep their layout: drawn again unchanged they measure nothing, and any change that moves a glyph (text,
// font, size, alignment, rect, scale) lays the text out afresh. The alignment names put lines where they say.

#include "platform/ui/TextGraphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "tests/platform/ui/FakeGlyphMeasurer.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::FakeGlyphMeasurer;
using tesmora::test::UISceneTest;

namespace {
class TextGraphicTest : public UISceneTest {};
}  // namespace

TEST_F(TextGraphicTest, AlignmentPlacesTheLineInTheRect) {
    // "abcd" at size 20 is 40 wide and one 25-unit line with a 16-unit ascent, in a rect of 200 x 101: left,
    // centre and right start it at 0, (200 - 40) / 2 and 200 - 40; top puts the baseline 16 below 101, bottom
    // stands the line on 0 (baseline 25 - 16), middle hangs it half the spare 76 below the top (101 - 38 - 16).
    struct Case {
        TextAlignment alignment;
        float x, baseline;
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 85},    {TextAlignment::UpperCenter, 80, 85},  {TextAlignment::UpperRight, 160, 85},
        {TextAlignment::MiddleLeft, 0, 47},   {TextAlignment::MiddleCenter, 80, 47}, {TextAlignment::MiddleRight, 160, 47},
        {TextAlignment::LowerLeft, 0, 9},     {TextAlignment::LowerCenter, 80, 9},   {TextAlignment::LowerRight, 160, 9},
    };
    Label& label = MakeGraphic<Label>(MakeCanvas(), "Caption", {0, 0, 200, 101});
    label.Text = "abcd";
    label.FontSize = 20;
    FakeGlyphMeasurer measurer;
    for (const Case& c : cases) {
        label.Alignment = c.alignment;
        const TextLayout& layout = label.Layout(measurer, 1.0f, {200, 101});
        ASSERT_EQ(layout.Glyphs().size(), 4u);
        EXPECT_EQ(layout.Glyphs()[0].X, c.x) << static_cast<int>(c.alignment);
        EXPECT_EQ(layout.Glyphs()[0].Baseline, c.baseline) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextGraphicTest, EachLineIsAlignedOnItsOwn) {
    Label& label = MakeGraphic<Label>(MakeCanvas(), "Caption", {0, 0, 200, 100});
    label.Text = "ab\nabcd";
    label.FontSize = 20;
    label.Alignment = TextAlignment::UpperCenter;
    FakeGlyphMeasurer measurer;
    const TextLayout& layout = label.Layout(measurer, 1.0f, {200, 100});
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Lines()[0].Left, 90.0f);   // (200 - 20) / 2
    EXPECT_EQ(layout.Lines()[1].Left, 80.0f);   // (200 - 40) / 2
}

TEST_F(TextGraphicTest, APlainLabelShowsTagsAsTextAndARichLabelStylesThem) {
    Label& plain = MakeGraphic<Label>(MakeCanvas(), "Plain", {0, 0, 400, 100});
    RichLabel& rich = MakeGraphic<RichLabel>(MakeCanvas("Other"), "Rich", {0, 0, 400, 100});
    plain.Text = rich.Text = "<b>x</b>";
    FakeGlyphMeasurer measurer;
    const TextLayout& shown = plain.Layout(measurer, 1.0f, {400, 100});
    EXPECT_EQ(shown.Glyphs().size(), 8u);
    EXPECT_FALSE(shown.Faces()[0].Bold);
    const TextLayout& styled = rich.Layout(measurer, 1.0f, {400, 100});
    ASSERT_EQ(styled.Glyphs().size(), 1u);
    EXPECT_TRUE(styled.Faces()[0].Bold);
}

TEST_F(TextGraphicTest, UnchangedTextIsLaidOutOnceAndEveryChangeLaysItOutAgain) {
    RichLabel& label = MakeGraphic<RichLabel>(MakeCanvas(), "Title", {0, 0, 300, 60});
    label.Text = "Level <b>3</b>";
    FakeGlyphMeasurer measurer;
    Vector2 rect{300, 60};
    float scale = 1.0f;
    label.Layout(measurer, scale, rect);
    const int questions = measurer.Questions;
    ASSERT_GT(questions, 0);
    for (int frame = 0; frame < 3; ++frame) label.Layout(measurer, scale, rect);
    EXPECT_EQ(measurer.Questions, questions) << "steady text was measured again";
    EXPECT_EQ(label.LayoutBuilds(), 1u);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { label.Text = "Level <b>4</b>"; }},
        {"font", [&] { label.Font = "DejaVu Sans:Bold"; }},
        {"size", [&] { label.FontSize = 30; }},
        {"alignment", [&] { label.Alignment = TextAlignment::LowerRight; }},
        {"rect", [&] { rect = {310, 60}; }},
        {"scale", [&] { scale = 2.0f; }},
    };
    for (const Change& c : changes) {
        const uint64_t before = label.LayoutBuilds();
        c.apply();
        label.Layout(measurer, scale, rect);
        EXPECT_EQ(label.LayoutBuilds(), before + 1) << c.what;
    }
    // Another measurer (a renderer made afresh) gets its own answers.
    FakeGlyphMeasurer other;
    label.Layout(other, scale, rect);
    EXPECT_GT(other.Questions, 0);
}
