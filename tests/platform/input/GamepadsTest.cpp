/*
 * Checks that pad events reach the Gamepads object only when a frame is stepped, and that
 * connection changes are passed on to listeners in that same frame. Feed queues an event, Step
 * runs a frame, and StepWith does both for one event. The fixture's listener turns each notice
 * into a line of text in heard, so the order and content of notices can be compared as plain
 * strings.
 */
#include "platform/input/Gamepads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

class GamepadsTest : public InputTest {
protected:
    std::vector<std::string> heard;
    int token = 0;
    void SetUp() override {
        token = Input().GetGamepads().AddConnectionListener([this](const Gamepad& pad, bool connected) {
            heard.push_back(std::to_string(pad.Index()) + (connected ? " on " : " off ") + pad.Name());
        });
    }
    Gamepads& Pads() { return Input().GetGamepads(); }
};

TEST_F(GamepadsTest, ConnectAndDisconnectAreHeardInTheFrameTheyApply) {
    Feed(InputEvent::PadConnect(0, "Left hand"));
    // An empty name is replaced by one built from the index, so pad 2 is heard as "Gamepad 2".
    Feed(InputEvent::PadConnect(2, ""));
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"0 on Left hand", "2 on Gamepad 2"}));
    EXPECT_EQ(Pads().ConnectedCount(), 2);
    EXPECT_EQ(Pads().ConnectedIndices(), (std::vector<int>{0, 2}));
    StepWith(InputEvent::PadDisconnect(0));
    EXPECT_EQ(heard.back(), "0 off Left hand");
    EXPECT_FALSE(Pads().Pad(0).Connected());
    EXPECT_TRUE(Pads().Pad(2).Connected());
}

TEST_F(GamepadsTest, RepeatedOrImpossibleNoticesAreIgnored) {
    StepWith(InputEvent::PadConnect(1, "A"));
    StepWith(InputEvent::PadConnect(1, "B"));   // already connected
    StepWith(InputEvent::PadDisconnect(5));     // never connected
    // Valid indices end at MaxPads - 1, so MaxPads itself is the first one refused.
    StepWith(InputEvent::PadConnect(Gamepads::MaxPads, "too far"));
    StepWith(InputEvent::PadConnect(-1, "negative"));
    EXPECT_EQ(heard, (std::vector<std::string>{"1 on A"}));
    EXPECT_EQ(Pads().Pad(1).Name(), "A");
    // Asking for a pad that is not there still returns an object to read, one that reports not
    // connected.
    EXPECT_FALSE(Pads().Pad(99).Connected());
}

TEST_F(GamepadsTest, UnpluggingReleasesEverythingItHeld) {
    StepWith(InputEvent::PadConnect(0));
    Feed(InputEvent::PadPress(0, GamepadButton::A));
    Feed(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, 1.0f));
    Step();
    StepWith(InputEvent::PadDisconnect(0));
    const Gamepad& pad = Pads().Pad(0);
    EXPECT_FALSE(pad.GetButton(GamepadButton::A));
    EXPECT_TRUE(pad.GetButtonUp(GamepadButton::A));   // readers see the release, nothing stays stuck
    EXPECT_EQ(pad.GetAxis(GamepadAxis::LeftX), 0.0f);
    // Events for an unplugged pad change nothing.
    StepWith(InputEvent::PadPress(0, GamepadButton::B));
    EXPECT_FALSE(pad.GetButton(GamepadButton::B));
}

TEST_F(GamepadsTest, PlugAndUnplugInOneFrameIsSeenOverTwoFrames) {
    Feed(InputEvent::PadConnect(3, "Flaky"));
    // A second change to the same pad waits for the next frame, so code polling Connected() once a
    // frame cannot miss the plug-in.
    Feed(InputEvent::PadDisconnect(3));
    Step();
    EXPECT_TRUE(Pads().Pad(3).Connected());
    Step();
    EXPECT_FALSE(Pads().Pad(3).Connected());
    EXPECT_EQ(heard, (std::vector<std::string>{"3 on Flaky", "3 off Flaky"}));
}

TEST_F(GamepadsTest, ListenersCanLeaveWhileBeingCalled) {
    std::vector<int> order;
    // Captured by reference because the first listener needs a token that is only known once the
    // second has been added.
    int second = 0;
    Pads().AddConnectionListener([&](const Gamepad&, bool) {
        order.push_back(1);
        Pads().RemoveConnectionListener(second);
    });
    second = Pads().AddConnectionListener([&](const Gamepad&, bool) { order.push_back(2); });
    Pads().RemoveConnectionListener(token);
    StepWith(InputEvent::PadConnect(0));
    // The first listener now removes a token that is already gone, which must do nothing.
    StepWith(InputEvent::PadDisconnect(0));
    EXPECT_TRUE(heard.empty());
    // The second listener was removed by the first before its turn came.
    EXPECT_EQ(order, (std::vector<int>{1, 1}));
}

TEST_F(GamepadsTest, EachPadKeepsItsOwnState) {
    Feed(InputEvent::PadConnect(0));
    Feed(InputEvent::PadConnect(1));
    Step();
    StepWith(InputEvent::PadPress(1, GamepadButton::X));
    EXPECT_FALSE(Pads().Pad(0).GetButton(GamepadButton::X));
    EXPECT_TRUE(Pads().Pad(1).GetButtonDown(GamepadButton::X));
    EXPECT_EQ(&Gamepads::Current(), &Pads());
}

}  // namespace
