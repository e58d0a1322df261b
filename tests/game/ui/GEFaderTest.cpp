// The screen fader: starts clear and lets the pointer through, darkens to its authored opacity on FadeInEvent,
// jumps to it and clears on FadeOutEvent, goes anywhere on FadeEvent (-1: the authored opacity), runs on real
// time by default and takes its duration whatever the frame rate.

#include "game/ui/GEFader.h"

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;
using platform::OpacityGroup;

constexpr float Authored = 0.8f;   // the opacity group's alpha as the scene sets it

class GEFaderTest : public ::testing::Test {
protected:
    GEFaderTest() {
        platform::GameObject& screen = World.Create("fader");
        screen.AddComponent<platform::Canvas>();
        Image = &screen.AddComponent<platform::Image>();
        Group = &screen.AddComponent<OpacityGroup>();
        Group->Alpha = Authored;
        Fader = &screen.AddComponent<GEFader>();   // created last: it reads the group as authored
    }
    float Alpha() const { return Group->Alpha; }

    tesmora::test::TestWorld World;
    platform::Image* Image = nullptr;
    OpacityGroup* Group = nullptr;
    GEFader* Fader = nullptr;
};

TEST_F(GEFaderTest, StartsClearAndNeverBlocksThePointer) {
    EXPECT_EQ(Fader->DefaultAlpha(), Authored);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Image->IsEnabled());
    World.Step();
    EXPECT_FALSE(Group->BlocksPointer) << "the first idle frame clears the screen, which lets the pointer through";

    EventManager::TriggerEvent(FadeInEvent(0.5f));
    World.StepSeconds(1.0f);
    EXPECT_TRUE(Image->IsEnabled());
    EXPECT_FALSE(Group->BlocksPointer) << "showing the image does not make the group block again";
}

TEST_F(GEFaderTest, FadeInDarkensToTheAuthoredOpacityInItsDurationAndStaysDark) {
    EventManager::TriggerEvent(FadeInEvent(0.6f));
    World.StepSeconds(0.3f);
    // A smooth step is half way at half the duration (a frame's alpha uses the share before that frame's own,
    // so it lags one frame: 0.37 here).
    EXPECT_NEAR(Alpha(), Authored / 2, 0.05f);
    EXPECT_TRUE(Image->IsEnabled());
    World.StepSeconds(0.3f);
    // One frame short of the smooth step's end: 1 - 3(1/36)^2 of the way, 99.8 %.
    EXPECT_NEAR(Alpha(), Authored, 0.005f);
    // The frame that lands on the goal, and one more should the sum of frame shares fall just short of 1.
    World.Step(2);
    EXPECT_EQ(Alpha(), Authored);
    EXPECT_FALSE(Fader->IsFading());
    World.StepSeconds(1.0f);
    EXPECT_EQ(Alpha(), Authored);
    EXPECT_TRUE(Image->IsEnabled()) << "a dark screen keeps its image";
}

TEST_F(GEFaderTest, FadeOutJumpsToTheAuthoredOpacityAndClears) {
    World.Step();
    EventManager::TriggerEvent(FadeOutEvent(1.0f));
    EXPECT_EQ(Alpha(), Authored) << "dark at once, although the screen was clear";
    World.StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(), Authored / 2, 0.05f);
    World.StepSeconds(0.5f);
    World.Step(2);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Image->IsEnabled());
}

struct TargetCase {
    float Requested;
    float Reached;
};

class GEFaderTarget : public GEFaderTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(GEFaderTarget, FadeEventGoesToItsTargetOrToTheAuthoredOpacityForMinusOne) {
    EventManager::TriggerEvent(FadeEvent(0.5f, GetParam().Requested));
    World.StepSeconds(0.5f);
    World.Step(2);
    EXPECT_EQ(Alpha(), GetParam().Reached);
    EXPECT_EQ(Fader->CurrentTargetAlpha(), GetParam().Reached);
}

INSTANTIATE_TEST_SUITE_P(Targets, GEFaderTarget,
                         ::testing::Values(TargetCase{-1.0f, Authored}, TargetCase{0.5f, 0.5f},
                                           TargetCase{1.0f, 1.0f}, TargetCase{0.0f, 0.0f}));

TEST_F(GEFaderTest, OnRealTimeItCompletesWhileTheGameIsPaused) {
    platform::Time::SetTimeScale(0.0f);
    EventManager::TriggerEvent(FadeInEvent(1.0f));
    World.StepSeconds(1.0f);
    World.Step(2);
    EXPECT_EQ(Alpha(), Authored);
}

TEST_F(GEFaderTest, OnGameTimeItWaitsWhileTheGameIsPaused) {
    Fader->Unscaled = false;
    platform::Time::SetTimeScale(0.0f);
    EventManager::TriggerEvent(FadeInEvent(1.0f));
    World.StepSeconds(2.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(Fader->IsFading());
    platform::Time::SetTimeScale(1.0f);
    World.StepSeconds(1.0f);
    World.Step(2);
    EXPECT_EQ(Alpha(), Authored);
}

TEST_F(GEFaderTest, AZeroDurationLandsAtOnce) {
    EventManager::TriggerEvent(FadeInEvent(0.0f));
    World.Step(2);
    EXPECT_EQ(Alpha(), Authored);
}

TEST_F(GEFaderTest, ANewRecordMidFadeTurnsBackFromWhereTheScreenIs) {
    EventManager::TriggerEvent(FadeInEvent(1.0f));
    World.StepSeconds(0.5f);
    const float reached = Alpha();
    EventManager::TriggerEvent(FadeEvent(1.0f, 0.0f));
    World.Step();
    EXPECT_EQ(Alpha(), reached) << "the new fade starts where the old one was, without a jump";
    World.StepSeconds(0.2f);
    EXPECT_LT(Alpha(), reached);
    World.StepSeconds(1.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Image->IsEnabled());
}

TEST_F(GEFaderTest, TheSameFadeLooksTheSameAtAnyFrameRate) {
    // Half way through a one-second fade the screen is half dark, whether it is stepped at 30 or 240 frames a
    // second. Easing each frame from that frame's alpha would have it nearly dark by then at 60 and darker the
    // faster the frames come.
    for (float dt : {1.0f / 30, 1.0f / 240}) {
        SCOPED_TRACE(dt);
        EventManager::TriggerEvent(FadeEvent(0.0f, 0.0f));
        World.Step(2, dt);
        ASSERT_EQ(Alpha(), 0.0f);
        EventManager::TriggerEvent(FadeInEvent(1.0f));
        World.StepSeconds(0.5f, dt);
        EXPECT_NEAR(Alpha(), Authored / 2, 0.06f);
    }
}

TEST_F(GEFaderTest, ADisabledFaderIgnoresTheRecords) {
    Fader->SetEnabled(false);
    EXPECT_EQ(EventManager::ListenerCount<FadeInEvent>(), 0);
    EventManager::TriggerEvent(FadeInEvent(0.1f));
    EventManager::TriggerEvent(FadeOutEvent(0.1f));
    EventManager::TriggerEvent(FadeEvent(0.1f, 1.0f));
    EXPECT_FALSE(Fader->IsFading());
    EXPECT_EQ(Alpha(), 0.0f);
    Fader->SetEnabled(true);
    EXPECT_EQ(EventManager::ListenerCount<FadeEvent>(), 1);
    EXPECT_EQ(EventManager::ListenerCount<FadeOutEvent>(), 1);
}

TEST(GEFaderAlone, WithoutAGroupOrImageItDoesNothingAndDoesNotCrash) {
    tesmora::test::TestWorld world;
    world.CreateWith<GEFader>("bare");
    // Nothing to look at: every step must skip what is missing (a sanitizer run catches it if one does not).
    EventManager::TriggerEvent(FadeOutEvent(0.2f));
    EventManager::TriggerEvent(FadeInEvent(0.2f));
    world.StepSeconds(0.5f);
}

}  // namespace
