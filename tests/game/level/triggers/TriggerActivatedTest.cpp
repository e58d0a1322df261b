// The common trigger base: which characters count, uses and the delay between them, the grounded rule, and
// the button prompt that fades in on entry and away after a use. The player walks in and out through the
// engine's trigger pass; a press is the call the interact button makes.

#include "game/level/triggers/TriggerActivated.h"

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "tests/game/level/triggers/TriggerTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::TriggerActivated;
using tesmora::test::CharacterParts;
using tesmora::test::TriggerScene;
using Kinds = Character::CharacterTypes;

// Counts the uses the base books.
class CountingZone : public TriggerActivated {
public:
    int Uses = 0;
    void ZoneActivated() override {
        ++Uses;
        TriggerActivated::ZoneActivated();
    }
};

class TriggerActivatedTest : public ::testing::Test {
protected:
    void Press(const CharacterParts& p) { TriggerScene::Ability(p).ButtonActivation(); }
    static float PromptAlpha(const platform::GameObject& prompt) {
        return prompt.GetComponent<platform::SpriteRenderer>()->GetMaterial()->MainColor().a;
    }

    TriggerScene Scene;
};

TEST_F(TriggerActivatedTest, LimitedUsesRunOutAndThePromptStaysAwayUntilTheUserLeaves) {
    auto& zone = Scene.MakeZone<CountingZone>([](CountingZone& z) {
        z.UnlimitedActivations = false;
        z.MaxNumberOfActivations = 2;
    });
    CharacterParts player = Scene.MakeUser();
    Scene.Enter(player);
    ASSERT_NE(zone.CurrentPrompt(), nullptr);

    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        Press(player);
        Scene.Seconds(0.5f);
        EXPECT_EQ(zone.Uses, std::min(press, 2));
        EXPECT_EQ(zone.CurrentPrompt(), nullptr);
        // Nothing brings it back while the user stays in.
        zone.ShowPrompt();
        EXPECT_EQ(zone.CurrentPrompt(), nullptr);
    }

    Scene.Leave(player);
    Scene.Enter(player);
    EXPECT_NE(zone.CurrentPrompt(), nullptr);
    // The uses count from the zone's last enabling, not from the last entry.
    Press(player);
    EXPECT_EQ(zone.Uses, 2);
}

TEST_F(TriggerActivatedTest, APressTooSoonAfterAUseDoesNothingAndDoesNotMoveTheTiming) {
    auto& zone = Scene.MakeZone<CountingZone>([](CountingZone& z) { z.DelayBetweenUses = 1.0f; });
    CharacterParts player = Scene.MakeUser();
    Scene.Enter(player);
    Press(player);
    ASSERT_EQ(zone.Uses, 1);
    const float firstUse = zone.LastActivationTimestamp();

    Scene.Seconds(0.5f);
    Press(player);
    EXPECT_EQ(zone.Uses, 1);
    EXPECT_EQ(zone.LastActivationTimestamp(), firstUse);

    // Had the early press renewed the clock, this one (1 s after the first use, 0.5 s after it) would fail.
    Scene.Seconds(0.5f);
    Press(player);
    EXPECT_EQ(zone.Uses, 2);
}

TEST_F(TriggerActivatedTest, TheStartDelayCountsFromTheMomentTheZoneIsEnabled) {
    struct Case {
        bool Wait;
        float PressAt;  // s after the zone was enabled
        int Uses;
    };
    for (const Case& c : {Case{true, 1.875f, 0}, Case{true, 2.0f, 1}, Case{false, 0.0625f, 1}}) {
        SCOPED_TRACE(::testing::Message() << "wait " << c.Wait << " press at " << c.PressAt);
        TriggerScene scene;
        CharacterParts player = scene.MakeUser();
        auto& zone = scene.MakeZone<CountingZone>([&](CountingZone& z) {
            z.WaitUseDelayOnStart = c.Wait;
            z.DelayBetweenUses = 2.0f;
        });
        scene.Enter(player);
        scene.Seconds(c.PressAt - TriggerScene::Frame);
        scene.Ability(player).ButtonActivation();
        EXPECT_EQ(zone.Uses, c.Uses);
    }
}

TEST_F(TriggerActivatedTest, OnlyTheRequiredKindsOfCharacterCount) {
    struct Case {
        const char* Name;
        int Required;
        Kinds User;
        bool HasAbility;
        bool RequiresAbility;
        bool Counts;
    };
    const Case cases[] = {
        {"player in a player zone", 1, Kinds::Player, true, true, true},
        {"AI in a player zone", 1, Kinds::AI, true, true, false},
        {"AI in a zone for both", 3, Kinds::AI, true, true, true},
        {"player in an AI zone", 2, Kinds::Player, true, true, false},
        {"player without the ability", 1, Kinds::Player, false, true, false},
        {"player without the ability, none needed", 1, Kinds::Player, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TriggerScene scene;
        auto& zone = scene.MakeZone<CountingZone>([&](CountingZone& z) {
            z.RequiredCharacterType = static_cast<Kinds>(c.Required);
            z.RequiresButtonActivationAbility = c.RequiresAbility;
            z.AutoActivation = true;
            z.HidePromptAfterUse = false;  // so the prompt of an accepted entry stays to be seen
        });
        CharacterParts user = scene.MakeUser(c.User, c.HasAbility);
        scene.Enter(user);
        EXPECT_EQ(zone.Uses, c.Counts ? 1 : 0);
        EXPECT_EQ(zone.CurrentPrompt() != nullptr, c.Counts);
        if (c.HasAbility) {
            EXPECT_EQ(TriggerScene::Ability(user).InButtonActivatedZone(), c.Counts);
            EXPECT_EQ(TriggerScene::Ability(user).ButtonActivatedZone(), c.Counts ? &zone : nullptr);
        }
    }
}

TEST_F(TriggerActivatedTest, AGroundedOnlyZoneIgnoresAnEntryInTheAir) {
    auto& zone = Scene.MakeZone<CountingZone>([](CountingZone& z) { z.CanOnlyActivateIfGrounded = true; });
    CharacterParts player = Scene.MakeUser();
    // Lifted outside first: the zone reads the grounded state of the frame before the entry.
    Scene.MoveTo(player, {TriggerScene::Outside.x, 5.0f, 0.0f});
    Scene.MoveTo(player, {TriggerScene::Inside.x, 4.0f, 0.0f});
    ASSERT_FALSE(player.Controller->State().IsGrounded());
    EXPECT_FALSE(TriggerScene::Ability(player).InButtonActivatedZone());
    EXPECT_EQ(zone.CurrentPrompt(), nullptr);

    // Landing inside is no new entry: the zone still does not know the player.
    ASSERT_TRUE(Scene.StepUntil([&] { return player.Controller->State().IsGrounded(); }));
    Press(player);
    EXPECT_EQ(zone.Uses, 0);
}

TEST_F(TriggerActivatedTest, AGroundedOnlyZoneIgnoresTheButtonUntilTheUserLands) {
    auto& zone = Scene.MakeZone<CountingZone>([](CountingZone& z) { z.CanOnlyActivateIfGrounded = true; });
    CharacterParts player = Scene.MakeUser();
    Scene.Enter(player);
    ASSERT_TRUE(TriggerScene::Ability(player).InButtonActivatedZone());

    Scene.MoveTo(player, {TriggerScene::Inside.x, 2.0f, 0.0f});
    ASSERT_FALSE(player.Controller->State().IsGrounded());
    Press(player);
    EXPECT_EQ(zone.Uses, 0);

    ASSERT_TRUE(Scene.StepUntil([&] { return player.Controller->State().IsGrounded(); }));
    Press(player);
    EXPECT_EQ(zone.Uses, 1);
}

TEST_F(TriggerActivatedTest, ThePromptFadesInAboveTheZoneAndAwayBeforeItIsDestroyed) {
    const platform::Vector3 offset{0.0f, 1.5f, 0.0f};
    auto& zone = Scene.MakeZone<CountingZone>([&](CountingZone& z) { z.PromptRelativePosition = offset; });
    CharacterParts player = Scene.MakeUser();
    Scene.Enter(player);
    platform::GameObject* prompt = zone.CurrentPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetTransform().Parent(), &zone.GetTransform());
    EXPECT_TRUE(platform::Vector3::Distance(prompt->GetTransform().Position(), TriggerScene::ZoneCenter + offset) <
                1e-4f);
    // It starts clear and is opaque once the 0.2 s fade is over.
    EXPECT_LT(PromptAlpha(*prompt), 0.5f);
    Scene.Seconds(0.25f);
    EXPECT_FLOAT_EQ(PromptAlpha(*prompt), 1.0f);

    // After a use it fades out over 0.2 s and is destroyed 0.3 s after the use.
    Press(player);
    Scene.Seconds(0.25f);
    ASSERT_EQ(zone.CurrentPrompt(), prompt);
    EXPECT_FLOAT_EQ(PromptAlpha(*prompt), 0.0f);
    Scene.Seconds(0.0625f);
    EXPECT_EQ(zone.CurrentPrompt(), nullptr);
}

TEST_F(TriggerActivatedTest, AnOlderHideLeavesANewerPromptAlone) {
    auto& zone = Scene.MakeZone<CountingZone>();
    CharacterParts player = Scene.MakeUser();
    Scene.Enter(player);
    Press(player);      // first hide: destroys the prompt 0.3 s from now
    Scene.Frames(2);
    Scene.Leave(player);  // second hide of the same prompt, 0.1875 s after the first
    Scene.Frames(2);
    ASSERT_EQ(zone.CurrentPrompt(), nullptr);

    Scene.Enter(player);  // a new prompt, while the second hide still waits
    platform::GameObject* newer = zone.CurrentPrompt();
    ASSERT_NE(newer, nullptr);
    Scene.Seconds(0.5f);  // well past the second hide's end
    EXPECT_EQ(zone.CurrentPrompt(), newer);
    EXPECT_TRUE(newer->IsAlive());
}

TEST_F(TriggerActivatedTest, AnAlwaysShownPromptIsThereFromTheStartAndStaysThroughLeavingAndReenabling) {
    auto& zone = Scene.MakeZone<CountingZone>([](CountingZone& z) {
        z.AlwaysShowPrompt = true;
        z.HidePromptAfterUse = false;
    });
    Scene.Frames(1);
    platform::GameObject* prompt = zone.CurrentPrompt();
    ASSERT_NE(prompt, nullptr);
    CharacterParts player = Scene.MakeUser();
    Scene.Enter(player);
    Scene.Leave(player);
    Scene.Seconds(0.5f);
    EXPECT_EQ(zone.CurrentPrompt(), prompt);

    // Enabled again, the zone keeps that prompt rather than adding a second one.
    zone.GetGameObject().SetActive(false);
    zone.GetGameObject().SetActive(true);
    Scene.Frames(1);
    EXPECT_EQ(zone.CurrentPrompt(), prompt);
    EXPECT_EQ(zone.GetTransform().ChildCount(), 1);
}

}  // namespace
