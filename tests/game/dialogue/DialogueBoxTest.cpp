// The shipped speech box: fully transparent until it fades in, then in the colours it was given (the panel keeps
// the background colour's own alpha), back to transparent on a fade out; it sits on top of its speaker's collider
// and follows it only when asked.

#include "game/dialogue/DialogueBox.h"

#include <gtest/gtest.h>

#include "game/dialogue/DialogueZone.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::DialogueBox;
using platform::Color;

class DialogueBoxTest : public ::testing::Test {
protected:
    DialogueBoxTest() {
        platform::GameObject* object = platform::Templates::Instantiate(GameEngine::DialogueZone::DialogueBoxTemplate);
        box = object ? object->GetComponent<DialogueBox>() : nullptr;
    }
    float PanelAlpha() const { return box->TextPanel->Color.a; }
    float TextAlpha() const { return box->DialogueText->Color.a; }

    tesmora::test::ShippedContent content;
    tesmora::test::TestWorld world;
    DialogueBox* box = nullptr;
};

TEST_F(DialogueBoxTest, TheShippedBoxHasEveryPartTheZoneDrives) {
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->TextPanel.Get(), nullptr);
    EXPECT_NE(box->TextPanelArrowDown.Get(), nullptr);
    EXPECT_NE(box->DialogueText.Get(), nullptr);
    EXPECT_NE(box->ButtonA.Get(), nullptr);
}

TEST_F(DialogueBoxTest, ItIsTransparentUntilItFadesInAndFadesBackOut) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(PanelAlpha(), 0.0f) << "a new box shows nothing before its first message";
    const Color background{0.2f, 0.1f, 0.0f, 0.8f};
    const Color text{1.0f, 1.0f, 0.5f, 1.0f};
    box->ChangeColor(background, text);
    EXPECT_EQ(PanelAlpha(), 0.0f);
    EXPECT_EQ(TextAlpha(), 0.0f);
    box->FadeIn(0.2f);
    world.StepSeconds(0.5f);
    // The panel reaches the background colour with that colour's own alpha, not an opaque one.
    EXPECT_NEAR(PanelAlpha(), 0.8f, 1e-4f);
    EXPECT_NEAR(box->TextPanel->Color.r, 0.2f, 1e-4f);
    EXPECT_NEAR(TextAlpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(box->DialogueText->Color.b, 0.5f, 1e-4f);
    box->FadeIn(1.0f);
    box->FadeOut(0.2f);  // stops the fade in: the two would pull the same colours apart
    world.StepSeconds(0.5f);
    EXPECT_NEAR(PanelAlpha(), 0.0f, 1e-4f);
    EXPECT_NEAR(TextAlpha(), 0.0f, 1e-4f);
}

TEST_F(DialogueBoxTest, ItSitsOnTopOfItsSpeakerAndFollowsOnlyWhenAsked) {
    ASSERT_NE(box, nullptr);
    platform::GameObject& speaker = world.Create("Speaker");
    auto& collider = speaker.AddComponent<platform::BoxCollider>();
    collider.Center = {0.0f, 1.0f, 0.0f};
    collider.Size = {2.0f, 2.0f, 2.0f};
    speaker.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    box->SetOwner(&collider, {0.5f, 0.25f, 0.0f});
    // Bounds centre x and z plus the offset, the bounds' top (0 + 2) plus the offset's y.
    const platform::Vector3 at = box->GetTransform().Position();
    EXPECT_NEAR(at.x, 3.5f, 1e-4f);
    EXPECT_NEAR(at.y, 2.25f, 1e-4f);
    EXPECT_NEAR(at.z, 4.0f, 1e-4f);

    speaker.GetTransform().SetPosition({6.0f, 0.0f, 4.0f});
    world.Step();
    EXPECT_NEAR(box->GetTransform().Position().x, 3.5f, 1e-4f) << "not following: the box stays";
    box->FollowOwner(true);
    world.Step();
    EXPECT_NEAR(box->GetTransform().Position().x, 6.5f, 1e-4f);
}

TEST_F(DialogueBoxTest, HidingTheArrowKeepsItHiddenThroughFades) {
    ASSERT_NE(box, nullptr);
    box->ChangeColor(Color::Black(), Color::White());
    box->HideArrow();
    box->FadeIn(0.1f);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(box->TextPanelArrowDown->IsEnabled());
    EXPECT_NEAR(box->TextPanelArrowDown->Color.a, 0.0f, 1e-4f);
}

}  // namespace
