/*
 * Feeds mouse events, steps frames and checks which state lasts and which belongs to one frame.
 * Position, held buttons and cursor flags carry over from frame to frame, while movement, wheel
 * and the down and up flags are gone after the next step.
 */
#include "platform/input/Mouse.h"

#include <gtest/gtest.h>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;
using MouseTest = InputTest;

TEST_F(MouseTest, MovementAndWheelCountForTheFrameTheyHappenIn) {
    // Gives the first position a frame of its own, so that the next frame's delta is measured from
    // (100, 50) and not from wherever the mouse started.
    StepWith(InputEvent::MouseMoveTo({100, 50}));
    Feed(InputEvent::MouseMoveTo({110, 40}));
    Feed(InputEvent::MouseMoveTo({130, 45}));
    Feed(InputEvent::MouseScroll({0, 1}));
    Feed(InputEvent::MouseScroll({0, 2}));
    Step();
    const Mouse& m = Input().GetMouse();
    EXPECT_EQ(m.Position(), Vector2(130, 45));
    // Two moves in one frame add up: (130, 45) - (100, 50).
    EXPECT_EQ(m.Delta(), Vector2(30, -5));
    // Wheel events of one frame add up as moves do: 1 + 2 = 3.
    EXPECT_EQ(m.Wheel(), Vector2(0, 3));
    Step();
    EXPECT_EQ(m.Position(), Vector2(130, 45));
    EXPECT_EQ(m.Delta(), Vector2::Zero());
    EXPECT_EQ(m.Wheel(), Vector2::Zero());
}

TEST_F(MouseTest, ButtonsGoDownAndUpOnceEach) {
    StepWith(InputEvent::MousePress(MouseButton::Right));
    const Mouse& m = Input().GetMouse();
    EXPECT_TRUE(m.GetButton(MouseButton::Right));
    EXPECT_TRUE(m.GetButtonDown(MouseButton::Right));
    EXPECT_FALSE(m.GetButton(MouseButton::Left));
    Step();
    EXPECT_FALSE(m.GetButtonDown(MouseButton::Right));
    StepWith(InputEvent::MouseRelease(MouseButton::Right));
    EXPECT_TRUE(m.GetButtonUp(MouseButton::Right));
    EXPECT_FALSE(m.GetButton(MouseButton::Right));
}

TEST_F(MouseTest, CursorFlagsStartVisibleAndFree) {
    Mouse& m = Input().GetMouse();
    EXPECT_TRUE(m.CursorVisible());
    EXPECT_FALSE(m.CursorLocked());
    m.SetCursorVisible(false);
    m.SetCursorLocked(true);
    Step();
    // Set through the engine's mouse and read through Current() after a step: both reach the same
    // mouse, and a new frame does not reset the flags.
    EXPECT_FALSE(Mouse::Current().CursorVisible());
    EXPECT_TRUE(Mouse::Current().CursorLocked());
}

TEST(MouseButtonNames, ByNameAndNumber) {
    EXPECT_EQ(platform::Mouse::ButtonFromName("Middle"), platform::MouseButton::Middle);
    EXPECT_EQ(platform::Mouse::ButtonFromName("0"), platform::MouseButton::Left);
    EXPECT_EQ(platform::Mouse::ButtonFromName("5"), std::nullopt);
    EXPECT_EQ(platform::Mouse::ButtonName(platform::MouseButton::Forward), "Forward");
}

}  // namespace
