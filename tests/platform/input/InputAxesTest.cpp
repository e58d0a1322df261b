/*
 * Checks the static InputAxes functions, which read axes and buttons by a single string made of
 * player and action, such as "Player1_Horizontal". Each test feeds keyboard or pad events, steps
 * frames and compares the raw value, the smoothed value or the button edges for that frame. The
 * numbers rest on a frame of 1/60 s and on the pad dead zone, so changing either means working out
 * the expected values again.
 */
#include "platform/input/InputAxes.h"

#include <gtest/gtest.h>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;
using InputAxesTest = InputTest;

TEST_F(InputAxesTest, KeysGiveWholeStepsAndOppositeKeysCancel) {
    Press(KeyCode::D);
    EXPECT_EQ(InputAxes::GetAxisRaw("Player1_Horizontal"), 1.0f);
    // D is still held, so right and left add up to 0. Letting D go leaves only the left key and
    // gives -1.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(InputAxes::GetAxisRaw("Player1_Horizontal"), 0.0f);
    Release(KeyCode::D);
    EXPECT_EQ(InputAxes::GetAxisRaw("Player1_Horizontal"), -1.0f);
    Press(KeyCode::W);
    EXPECT_EQ(InputAxes::GetAxisRaw("Player1_Vertical"), 1.0f);
}

TEST_F(InputAxesTest, TheStrongestOfKeyboardAndPadsWins) {
    StepWith(InputEvent::PadConnect(0));
    StepWith(InputEvent::PadConnect(1));
    // Dead-zoned 0.6 reads 0.5 (see GamepadTest); the other pad pushes -0.9 -> -0.875.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftY, 0.6f));
    EXPECT_NEAR(InputAxes::GetAxisRaw("Player1_Vertical"), 0.5f, 1e-5f);
    // Strength is compared by size and the sign is kept: 0.875 beats 0.5, so the result is
    // negative. The value comes from (0.9 - 0.2) / (1 - 0.2) = 0.875. The W key counts as a full 1
    // and beats both pads.
    StepWith(InputEvent::PadMoveAxis(1, GamepadAxis::LeftY, -0.9f));
    EXPECT_NEAR(InputAxes::GetAxisRaw("Player1_Vertical"), -0.875f, 1e-5f);
    Press(KeyCode::W);
    EXPECT_EQ(InputAxes::GetAxisRaw("Player1_Vertical"), 1.0f);
}

TEST_F(InputAxesTest, SmoothedAxisFollowsAtItsSensitivityAndSnapsOnReversal) {
    Press(KeyCode::D);
    // 3 units per second for one 1/60 s frame.
    EXPECT_NEAR(InputAxes::GetAxis("Player1_Horizontal"), 3.0f / 60.0f, 1e-5f);
    // Press has already run one frame, so nine more make ten.
    Step(9);
    // Ten frames: 10 * 3 / 60 = 0.5; never past the raw value.
    EXPECT_NEAR(InputAxes::GetAxis("Player1_Horizontal"), 0.5f, 1e-4f);
    // Forty frames would give 40 * 3 / 60 = 2, but the value stops exactly at the raw 1.
    Step(30);
    EXPECT_EQ(InputAxes::GetAxis("Player1_Horizontal"), 1.0f);
    // Both events land in one frame, so the raw value jumps from 1 to -1 without resting at 0.
    // Without the snap the smoothed value would read 0.95 here instead of -0.05.
    Feed(InputEvent::KeyRelease(KeyCode::D));
    Feed(InputEvent::KeyPress(KeyCode::A));
    Step();
    // Snap: the value drops to 0 on reversal before moving the other way.
    EXPECT_NEAR(InputAxes::GetAxis("Player1_Horizontal"), -3.0f / 60.0f, 1e-5f);
}

TEST_F(InputAxesTest, ButtonsAreDownInExactlyOneFramePerPress) {
    int downs = 0;
    Press(KeyCode::Space);
    // The frame run by Press is the only one expected to count. The five held frames below must
    // add nothing.
    downs += InputAxes::GetButtonDown("Player1_Interact");
    for (int i = 0; i < 5; ++i) {
        Step();
        downs += InputAxes::GetButtonDown("Player1_Interact");
        EXPECT_TRUE(InputAxes::GetButton("Player1_Interact"));
    }
    Release(KeyCode::Space);
    EXPECT_TRUE(InputAxes::GetButtonUp("Player1_Interact"));
    EXPECT_EQ(downs, 1);
}

TEST_F(InputAxesTest, TableNamesCoverTheInputManagersFallback) {
    StepWith(InputEvent::PadConnect(0));
    // A readable name and one event that alone must bring it to a full 1, and also make it go down
    // as a button, even where the name is an axis.
    struct Case {
        const char* name;
        InputEvent press;
    };
    const Case cases[] = {
        {"Player1_Pause", InputEvent::KeyPress(KeyCode::Escape)},
        {"Player1_Pause", InputEvent::PadPress(0, GamepadButton::Start)},
        {"Player1_Interact", InputEvent::KeyPress(KeyCode::Enter)},
        {"Player1_Interact", InputEvent::PadPress(0, GamepadButton::A)},
        {"Player1_RotateCameraLeft", InputEvent::KeyPress(KeyCode::Q)},
        {"Player1_RotateCameraLeft", InputEvent::PadPress(0, GamepadButton::LeftShoulder)},
        {"Player1_RotateCameraRight", InputEvent::KeyPress(KeyCode::E)},
        {"Player1_RotateCameraRight", InputEvent::PadPress(0, GamepadButton::RightShoulder)},
        {"Player1_Horizontal", InputEvent::PadPress(0, GamepadButton::DpadRight)},
        {"Player1_SecondaryHorizontal", InputEvent::PadMoveAxis(0, GamepadAxis::RightX, 1.0f)},
        {"Player1_SecondaryVertical", InputEvent::PadMoveAxis(0, GamepadAxis::RightY, 1.0f)},
        {"Player1_ShootAxis", InputEvent::PadMoveAxis(0, GamepadAxis::RightTrigger, 1.0f)},
    };
    for (const Case& c : cases) {
        StepWith(c.press);
        EXPECT_TRUE(InputAxes::GetButtonDown(c.name)) << c.name;
        EXPECT_EQ(InputAxes::GetAxisRaw(c.name), 1.0f) << c.name;
        // Losing focus lets go of the held keys and buttons. Names such as Player1_Pause appear in
        // two rows, and the second row only sees a fresh press if the first has been released.
        StepWith(InputEvent::LoseFocus());
        // The axes moved by the table are put back to rest as well, so that no row can affect the
        // next.
        Feed(InputEvent::PadMoveAxis(0, GamepadAxis::RightX, 0.0f));
        Feed(InputEvent::PadMoveAxis(0, GamepadAxis::RightY, 0.0f));
        Feed(InputEvent::PadMoveAxis(0, GamepadAxis::RightTrigger, 0.0f));
        Step();
        EXPECT_FALSE(InputAxes::GetButton(c.name)) << c.name;
    }
    // The left trigger reads negative, so one threshold test tells the two trigger axes apart.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftTrigger, 1.0f));
    EXPECT_EQ(InputAxes::GetAxisRaw("Player1_SecondaryShootAxis"), -1.0f);
}

TEST_F(InputAxesTest, UnknownNamesReadZeroWithoutAWord) {
    LogCapture log;
    Press(KeyCode::Space);
    // Space is held, so a lookup that ignored case would read "player1_interact" as pressed and
    // fail here.
    for (const char* name : {"Player1_Shoot", "", "player1_interact", "Player2_Horizontal"}) {
        EXPECT_EQ(InputAxes::GetAxis(name), 0.0f);
        EXPECT_EQ(InputAxes::GetAxisRaw(name), 0.0f);
        EXPECT_FALSE(InputAxes::GetButton(name));
        EXPECT_FALSE(InputAxes::GetButtonDown(name));
        EXPECT_FALSE(InputAxes::GetButtonUp(name));
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(Input().Axes().Exists("Player1_Interact"));
}

}  // namespace
