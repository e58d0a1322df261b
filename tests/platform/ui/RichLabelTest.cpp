// Rich labels: runs follow the text, and run colours take the label's alpha so fades reach coloured words.

#include "platform/ui/RichLabel.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::UISceneTest;

namespace {
// Gives a label in a canvas text and a colour and checks the runs it hands back, which must match
// the latest text at each read.
class RichLabelTest : public UISceneTest {};
}  // namespace

TEST_F(RichLabelTest, RunsFollowTheText) {
    RichLabel& label = MakeGraphic<RichLabel>(MakeCanvas(), "Title", {0, 0, 100, 20});
    label.Text = "<b>One</b>";
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_TRUE(label.Runs()[0].Bold);
    // The runs have been read once by now, so a result kept from the first text would show here as
    // one run instead of two.
    label.Text = "Two <b>three</b>";
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.PlainText(), "Two three");
}

TEST_F(RichLabelTest, RunColourTakesTheLabelsAlpha) {
    RichLabel& label = MakeGraphic<RichLabel>(MakeCanvas(), "Title", {0, 0, 100, 20});
    label.Color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    label.Text = "Level <color=#FF000080>7</color>";
    const auto& runs = label.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(label.RunColor(runs[0]), label.Color);
    Color seven = label.RunColor(runs[1]);
    EXPECT_EQ(seven.r, 1.0f);
    EXPECT_EQ(seven.g, 0.0f);
    // The tag's own alpha, hex 80 or 128 of 255, is multiplied by the label's 0.5, giving about
    // 0.25.
    EXPECT_FLOAT_EQ(seven.a, 128.0f / 255.0f * 0.5f);
}
