// Opacity groups: alpha multiplied down nested groups, ignoring parents, disabled groups, interactability.

#include "platform/ui/OpacityGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::UISceneTest;

namespace {

// Builds one small tree for each test: a canvas, a stretched outer rect, a stretched inner rect
// inside it and an image inside that, with an opacity group on each rect. The tests change the two
// groups' settings and read the result at the image, so each read has to climb through inner, then
// outer. GoogleTest makes a new fixture and runs SetUp before each test, so no setting carries
// over from one to the next.
class OpacityGroupTest : public UISceneTest {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        outer = &MakeRect(canvas, "Outer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        inner = &MakeRect(*outer, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        image = &MakeGraphic<Image>(*inner, "Icon", {0, 0, 10, 10});
        outerGroup = &outer->GetGameObject().AddComponent<OpacityGroup>();
        innerGroup = &inner->GetGameObject().AddComponent<OpacityGroup>();
    }

    RectTransform* outer = nullptr;
    RectTransform* inner = nullptr;
    Image* image = nullptr;
    OpacityGroup* outerGroup = nullptr;
    OpacityGroup* innerGroup = nullptr;
};

}  // namespace

TEST_F(OpacityGroupTest, NestedGroupsMultiplyIntoTheGraphicsAlpha) {
    outerGroup->Alpha = 0.5f;
    innerGroup->Alpha = 0.5f;
    image->Color = Color(1, 0, 0, 0.8f);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);   // 0.8 x 0.5 x 0.5
    EXPECT_EQ(image->EffectiveColor(), Color(1, 0, 0, 0.2f));
    EXPECT_FLOAT_EQ(OpacityGroup::AlphaAt(outer->GetGameObject()), 0.5f) << "groups below do not reach up";
}

TEST_F(OpacityGroupTest, IgnoringParentsCutsTheChain) {
    outerGroup->Alpha = 0.25f;
    innerGroup->Alpha = 0.5f;
    // With the outer group counted the image would read 0.125; the inner group's own 0.5 still
    // applies.
    innerGroup->IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f);
}

TEST_F(OpacityGroupTest, DisabledGroupsCountAsAbsentAndAlphaIsClamped) {
    outerGroup->Alpha = 0.25f;
    // If this group still counted, the image would read 0.25 below, even with the inner alpha held
    // to 1.
    outerGroup->SetEnabled(false);
    innerGroup->Alpha = 3.0f;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 1.0f);
    innerGroup->Alpha = -1.0f;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.0f);
}

TEST_F(OpacityGroupTest, AnyNonInteractableGroupAboveMakesTheBranchNonInteractable) {
    EXPECT_TRUE(OpacityGroup::InteractableAt(image->GetGameObject()));
    outerGroup->Interactable = false;
    EXPECT_FALSE(OpacityGroup::InteractableAt(image->GetGameObject()));
    // Cuts off the outer group's refusal, leaving the inner group's own flag, which is still true,
    // to decide.
    innerGroup->IgnoreParentGroups = true;
    EXPECT_TRUE(OpacityGroup::InteractableAt(image->GetGameObject()));
    innerGroup->Interactable = false;
    EXPECT_FALSE(OpacityGroup::InteractableAt(image->GetGameObject()));
}

// The one-walk read must give what the three separate reads give, for every mix of the two groups' settings.
TEST_F(OpacityGroupTest, StateAtAgreesWithTheSeparateReads) {
    // Each of the six bits drives one setting, so 0 to 63 covers every combination. For example,
    // 33 sets the outer alpha to 0.5 and makes the inner group ignore it, giving 0.8 where 1 gives
    // 0.4.
    for (int bits = 0; bits < 64; ++bits) {
        outerGroup->Alpha = (bits & 1) ? 0.5f : 1.0f;
        outerGroup->Interactable = (bits & 2) != 0;
        outerGroup->BlocksPointer = (bits & 4) != 0;
        // Zero settles the alpha product early, yet the other two answers must still match.
        innerGroup->Alpha = (bits & 8) ? 0.0f : 0.8f;
        innerGroup->Interactable = (bits & 16) != 0;
        innerGroup->IgnoreParentGroups = (bits & 32) != 0;
        SCOPED_TRACE(bits);
        const OpacityState state = OpacityGroup::StateAt(image->GetGameObject());
        EXPECT_FLOAT_EQ(state.Alpha, OpacityGroup::AlphaAt(image->GetGameObject()));
        EXPECT_EQ(state.Interactable, OpacityGroup::InteractableAt(image->GetGameObject()));
        EXPECT_EQ(state.BlocksPointer, OpacityGroup::BlocksPointerAt(image->GetGameObject()));
    }
}
