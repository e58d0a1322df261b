/*
 * Drives one simulated gamepad through the input system and checks what game code then reads from
 * it. Events go in through the fixture, a frame is stepped, and the pad's state is read back, so
 * an event counts only once its frame has run. Raw axis values are checked for clamping, and
 * filtered ones for the dead zone applied on top. The last test needs no world and checks the name
 * and number tables alone.
 */
#include "platform/input/Gamepad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

class GamepadTest : public InputTest {
protected:
    // The pad connects in a frame of its own, so each test starts with slot 0 present before its
    // first axis or button event.
    void SetUp() override { StepWith(InputEvent::PadConnect(0, "Test pad")); }
    const Gamepad& Pad() { return Input().GetGamepads().Pad(0); }
    // Both axes are fed before the one step: the dead zone works on the stick's magnitude, so x
    // and y must land in the same frame.
    void Stick(float x, float y) {
        Feed(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, x));
        Feed(InputEvent::PadMoveAxis(0, GamepadAxis::LeftY, y));
        Step();
    }
};

TEST_F(GamepadTest, StickDeadZoneIsRadialAndRescaled) {
    struct Case {
        float x, y;
        float wantX, wantY;
        const char* why;
    };
    // Default stick dead zone 0.2: magnitude m reads (m - 0.2) / 0.8 along the same direction.
    const Case cases[] = {
        {0.15f, 0.0f, 0.0f, 0.0f, "inside the dead zone"},
        {0.12f, 0.12f, 0.0f, 0.0f, "diagonal of magnitude 0.17, still inside"},
        {0.6f, 0.0f, 0.5f, 0.0f, "(0.6 - 0.2) / 0.8 = 0.5"},
        {-1.0f, 0.0f, -1.0f, 0.0f, "full deflection stays full"},
        {0.0f, -0.2f, 0.0f, 0.0f, "exactly at the edge reads rest"},
        // Magnitude 0.6 at 45 degrees: scaled to 0.5, each component 0.5 / sqrt(2).
        {0.6f / std::sqrt(2.0f), 0.6f / std::sqrt(2.0f), 0.5f / std::sqrt(2.0f), 0.5f / std::sqrt(2.0f), "diagonal"},
    };
    // The cases share one pad without a reset; nothing carries over because each sets both axes.
    for (const Case& c : cases) {
        Stick(c.x, c.y);
        EXPECT_NEAR(Pad().GetAxis(GamepadAxis::LeftX), c.wantX, 1e-5f) << c.why;
        EXPECT_NEAR(Pad().GetAxis(GamepadAxis::LeftY), c.wantY, 1e-5f) << c.why;
        EXPECT_FLOAT_EQ(Pad().GetAxisRaw(GamepadAxis::LeftX), c.x) << c.why;
    }
}

TEST_F(GamepadTest, TriggersUseTheirOwnDeadZoneAndNeverGoNegative) {
    // Trigger dead zone 0.1: 0.55 reads (0.55 - 0.1) / 0.9 = 0.5.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightTrigger, 0.55f));
    EXPECT_NEAR(Pad().GetAxis(GamepadAxis::RightTrigger), 0.5f, 1e-5f);
    // A negative trigger value is already clamped to 0 in the raw reading, before the dead zone
    // plays a part.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftTrigger, -0.7f));
    EXPECT_EQ(Pad().GetAxisRaw(GamepadAxis::LeftTrigger), 0.0f);
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftTrigger, 0.05f));
    EXPECT_EQ(Pad().GetAxis(GamepadAxis::LeftTrigger), 0.0f);
}

TEST_F(GamepadTest, DeadZonesAreSettings) {
    Input().GetGamepads().Settings().StickDeadZone = 0.0f;
    Stick(0.1f, 0.0f);
    EXPECT_NEAR(Pad().GetAxis(GamepadAxis::LeftX), 0.1f, 1e-6f);
    // No step follows: the setting acts when the axis is read, on the 0.1 already stored. At 1.0
    // the rescale would divide by 1 - 1 = 0, yet the reading must be plain rest.
    Input().GetGamepads().Settings().StickDeadZone = 1.0f;
    EXPECT_EQ(Pad().GetAxis(GamepadAxis::LeftX), 0.0f);
}

TEST_F(GamepadTest, OutOfRangeAndNanAxisValuesAreTamed) {
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightX, 3.0f));
    EXPECT_EQ(Pad().GetAxisRaw(GamepadAxis::RightX), 1.0f);
    // The axis still holds 1 from the step above, so reading 0 shows that NaN resets it rather
    // than being ignored.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightX, std::nanf("")));
    EXPECT_EQ(Pad().GetAxisRaw(GamepadAxis::RightX), 0.0f);
}

TEST_F(GamepadTest, ButtonsGoDownForOneFrame) {
    StepWith(InputEvent::PadPress(0, GamepadButton::Start));
    EXPECT_TRUE(Pad().GetButtonDown(GamepadButton::Start));
    EXPECT_TRUE(Pad().GetButton(GamepadButton::Start));
    // A frame without events ends the press edge while the button stays held.
    Step();
    EXPECT_FALSE(Pad().GetButtonDown(GamepadButton::Start));
    EXPECT_TRUE(Pad().GetButton(GamepadButton::Start));
    StepWith(InputEvent::PadRelease(0, GamepadButton::Start));
    EXPECT_TRUE(Pad().GetButtonUp(GamepadButton::Start));
}

TEST(GamepadNames, MatchThePadElementNumbers) {
    using platform::Gamepad;
    // The round trip also catches two buttons sharing a name, since a lookup can return only one
    // of them.
    for (int i = 0; i < Gamepad::ButtonCount; ++i) {
        auto b = static_cast<platform::GamepadButton>(i);
        EXPECT_EQ(Gamepad::ButtonFromName(Gamepad::ButtonName(b)), b);
    }
    for (int i = 0; i < Gamepad::AxisCount; ++i) {
        auto a = static_cast<platform::GamepadAxis>(i);
        EXPECT_EQ(Gamepad::AxisFromName(Gamepad::AxisName(a)), a);
    }
    // The key binding texts rely on these numbers: "Button 0" is A, "Button 4" LB, "Axis 4" / "Axis 5" the triggers.
    EXPECT_EQ(static_cast<int>(platform::GamepadButton::A), 0);
    EXPECT_EQ(static_cast<int>(platform::GamepadButton::RightShoulder), 5);
    EXPECT_EQ(static_cast<int>(platform::GamepadAxis::LeftTrigger), 4);
    EXPECT_EQ(static_cast<int>(platform::GamepadAxis::RightTrigger), 5);
}

}  // namespace
