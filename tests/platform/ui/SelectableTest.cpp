// How a selectable shows its state: a tint of its target graphic's authored colour, or a sprite swap, following
// every change (a tint set from code included) and keeping the authored look to come back to.

#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include "platform/ui/OpacityGroup.h"
#include "tests/platform/ui/WidgetScene.h"

using namespace platform;
using tesmora::test::WidgetSceneTest;

namespace {
class SelectableTest : public WidgetSceneTest {};
}  // namespace

TEST_F(SelectableTest, TheTintMultipliesTheAuthoredColourAndFollowsChangesFromCode) {
    Image& image = MakeGraphic<Image>(*canvas, "Box", {100, 100, 100, 50});
    image.Color = Color(0.5f, 1.0f, 1.0f, 1.0f);
    Selectable& s = image.GetGameObject().AddComponent<Selectable>();
    s.Colors.NormalColor = Color(0.5f, 0.5f, 0.5f, 1.0f);   // set after it was enabled, as code does
    world.Step();
    EXPECT_EQ(image.Color, Color(0.25f, 0.5f, 0.5f, 1.0f));

    s.Colors.ColorMultiplier = 2.0f;
    world.Step();
    EXPECT_EQ(image.Color, Color(0.5f, 1.0f, 1.0f, 1.0f)) << "the multiplier scales red, green and blue";

    // A group above that switches input off disables it: the disabled tint, whatever its own flag says.
    s.Colors.ColorMultiplier = 1.0f;
    OpacityGroup& group = canvas->GetGameObject().AddComponent<OpacityGroup>();
    group.Interactable = false;
    world.Step();
    EXPECT_EQ(s.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(image.Color, Color(0.5f, 1.0f, 1.0f, 1.0f) * s.Colors.DisabledColor);
}

TEST_F(SelectableTest, ASpriteSwapShowsTheStatesSpriteAndFallsBackToTheAuthoredOne) {
    Image& image = MakeGraphic<Image>(*canvas, "Box", {100, 100, 100, 50});
    image.Sprite = "UI/Button.png";
    Selectable& s = image.GetGameObject().AddComponent<Selectable>();
    s.Transition = SelectionTransition::SpriteSwap;
    s.Sprites.SelectedSprite = "UI/ButtonSelected.png";
    // The image got its sprite before the selectable woke, so that is the authored one.
    events->SetSelectedGameObject(&image.GetGameObject());
    world.Step();
    EXPECT_EQ(image.Sprite, "UI/ButtonSelected.png");
    PointAt({150, 120});
    EXPECT_EQ(s.CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(image.Sprite, "UI/Button.png") << "no highlighted sprite given: the authored one";
}
