// The on-screen button: press and release by pointer or by a finger sliding over it, the held callback, the
// buffer between presses, delays on game time (none while paused), disabling, submit and the opacity per state.

#include "game/input/GETouchButton.h"

#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "tests/game/input/TouchControlScene.h"

namespace {

using GameEngine::GETouchButton;
using platform::Rect;
using ButtonState = GETouchButton::ButtonStates;
using tesmora::test::Counter;

class GETouchButtonTest : public tesmora::test::TouchControlTest {
protected:
    GETouchButton& MakeButton(std::string name, Rect rect, bool mouseMode = false) {
        GETouchButton& b = MakeControl<GETouchButton>(std::move(name), rect, [&](GETouchButton& button) {
            button.MouseMode = mouseMode;
            button.IdleOpacity = 0.8f;
            button.PressedOpacity = 0.4f;
        });
        first.Listen(b.ButtonPressedFirstTime);
        released.Listen(b.ButtonReleased);
        held.Listen(b.ButtonPressed);
        return b;
    }
    Counter first, released, held;
};

TEST_F(GETouchButtonTest, AFingerSlidingOntoANeighbourReleasesTheFirstAndPressesTheSecond) {
    GETouchButton& left = MakeButton("Left", {100, 100, 100, 100});
    GETouchButton& right = MakeButton("Right", {200, 100, 100, 100});
    Counter rightFirst;
    rightFirst.Listen(right.ButtonPressedFirstTime);
    FingerDown(0, {150, 150});
    EXPECT_EQ(first.Count, 1);
    FingerMove(0, {250, 150});
    EXPECT_EQ(left.CurrentState(), ButtonState::Off);   // released in that frame, Off after it
    EXPECT_EQ(released.Count, 1);
    EXPECT_EQ(rightFirst.Count, 1);
    EXPECT_EQ(right.CurrentState(), ButtonState::ButtonPressed);
}

TEST_F(GETouchButtonTest, InMouseModeSlidingOffChangesNothing) {
    GETouchButton& left = MakeButton("Left", {100, 100, 100, 100}, true);
    MakeButton("Right", {200, 100, 100, 100}, true);
    FingerDown(0, {150, 150});
    FingerMove(0, {250, 150});
    EXPECT_EQ(first.Count, 1);   // only the press on the left one: entering the right one is no press
    EXPECT_EQ(released.Count, 0);
    EXPECT_EQ(left.CurrentState(), ButtonState::ButtonPressed);
    FingerUp(0, {250, 150});
    EXPECT_EQ(released.Count, 1);   // the release goes to the button that was pressed
}

TEST_F(GETouchButtonTest, HeldCallbackRunsEveryFrameFromTheFrameAfterThePressAndShowsThePressedOpacity) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    auto* group = b.GetComponent<platform::OpacityGroup>();
    EXPECT_FLOAT_EQ(group->Alpha, 0.8f);
    FingerDown(0, {150, 150});
    EXPECT_EQ(held.Count, 0);   // the press frame is ButtonDown, turned ButtonPressed at its end
    world.Step(3);
    EXPECT_EQ(held.Count, 3);
    EXPECT_FLOAT_EQ(group->Alpha, 0.4f);
    FingerUp(0, {150, 150});
    world.Step();
    EXPECT_EQ(held.Count, 3);
    EXPECT_FLOAT_EQ(group->Alpha, 0.8f);
}

TEST_F(GETouchButtonTest, APressOfASingleFrameGivesFirstAndReleasedButNeverHeld) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    b.OnPointerDown(At({150, 150}));
    b.OnPointerUp(At({150, 150}));
    world.Step(2);
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(released.Count, 1);
    EXPECT_EQ(held.Count, 0);
}

TEST_F(GETouchButtonTest, ASecondTapWithinTheBufferIsIgnoredEntirely) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    b.BufferDuration = 0.3f;
    world.Step(60);   // away from time 0, so the first press is outside the buffer of the start
    b.OnPointerDown(At({150, 150}));
    b.OnPointerUp(At({150, 150}));
    world.Step(12);   // 0.2 s at 60 frames a second
    b.OnPointerDown(At({150, 150}));
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(b.CurrentState(), ButtonState::Off);
    world.Step(6);   // 0.3 s after the first press
    b.OnPointerDown(At({150, 150}));
    EXPECT_EQ(first.Count, 2);
}

TEST_F(GETouchButtonTest, TheFirstPressDelayRunsOnGameTimeAndIsSkippedWhilePaused) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    b.PressedFirstTimeDelay = 0.5f;
    b.OnPointerDown(At({150, 150}));
    EXPECT_EQ(first.Count, 0);
    world.Step(29);
    EXPECT_EQ(first.Count, 0);
    world.Step(2);
    EXPECT_EQ(first.Count, 1);
    b.OnPointerUp(At({150, 150}));
    world.Step();
    platform::Time::SetTimeScale(0.0f);
    b.OnPointerDown(At({150, 150}));
    EXPECT_EQ(first.Count, 2);   // at once: a wait on game time would never end
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(GETouchButtonTest, ADisabledButtonIgnoresPressesUntilEnabled) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    b.DisabledOpacity = 0.2f;
    b.DisableButton();
    FingerDown(0, {150, 150});
    EXPECT_EQ(first.Count, 0);
    EXPECT_EQ(b.CurrentState(), ButtonState::Disabled);
    EXPECT_FLOAT_EQ(b.GetComponent<platform::OpacityGroup>()->Alpha, 0.2f);
    FingerUp(0, {150, 150});
    b.EnableButton();
    FingerDown(0, {150, 150});
    EXPECT_EQ(first.Count, 1);
}

TEST_F(GETouchButtonTest, SubmitGivesBothCallbacksWithoutAStateOfItsOwn) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    b.OnSubmit();
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(released.Count, 1);
    EXPECT_EQ(b.CurrentState(), ButtonState::Off);
}

TEST_F(GETouchButtonTest, HidingTheButtonClearsAHalfFinishedPress) {
    GETouchButton& b = MakeButton("Button", {100, 100, 100, 100});
    FingerDown(0, {150, 150});
    b.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(b.CurrentState(), ButtonState::Off);
    EXPECT_FLOAT_EQ(b.GetComponent<platform::OpacityGroup>()->Alpha, 0.8f);
}

}  // namespace
