/*
 * Feeds key events to the engine's keyboard, steps frames and compares the held, down and up flags
 * of a key after each one. A fed event takes effect only in a later step, so the order of feeding,
 * stepping and reading is what the tests pin down. The fixture's helpers read the flags through
 * the running engine; the last test uses no fixture, so that it can look at the keyboard when no
 * engine exists.
 */
#include "platform/input/Keyboard.h"

#include <gtest/gtest.h>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

struct KeyFrame {
    bool Held, Down, Up;
};

class KeyboardTest : public InputTest {
protected:
    KeyFrame Read(KeyCode k) {
        const Keyboard& kb = Input().GetKeyboard();
        return {kb.GetKey(k), kb.GetKeyDown(k), kb.GetKeyUp(k)};
    }
    // `frame` only labels a failure. The frame actually read depends on the steps the caller has
    // run, so the two have to be kept in line by hand.
    void ExpectFrame(KeyCode k, KeyFrame want, int frame) {
        KeyFrame got = Read(k);
        EXPECT_EQ(got.Held, want.Held) << "held, frame " << frame;
        EXPECT_EQ(got.Down, want.Down) << "down, frame " << frame;
        EXPECT_EQ(got.Up, want.Up) << "up, frame " << frame;
    }
};

TEST_F(KeyboardTest, DownAndUpAreEachSeenInExactlyOneFrame) {
    Feed(InputEvent::KeyPress(KeyCode::A));
    // Fed events wait for the next input step: nothing changes before the frame runs.
    ExpectFrame(KeyCode::A, {false, false, false}, 0);
    Step();
    ExpectFrame(KeyCode::A, {true, true, false}, 1);
    Step();
    ExpectFrame(KeyCode::A, {true, false, false}, 2);
    // Release feeds the event and runs the step itself, which is why frame 3 is read without a
    // Step() here.
    Release(KeyCode::A);
    ExpectFrame(KeyCode::A, {false, false, true}, 3);
    Step();
    ExpectFrame(KeyCode::A, {false, false, false}, 4);
}

TEST_F(KeyboardTest, PressAndReleaseFedInOneFrameStillHoldForAFrame) {
    Feed(InputEvent::KeyPress(KeyCode::Space));
    Feed(InputEvent::KeyRelease(KeyCode::Space));
    Feed(InputEvent::KeyPress(KeyCode::Space));
    Feed(InputEvent::KeyRelease(KeyCode::Space));
    // Two whole presses in one frame: each shows down, held and up in frames of its own, in order.
    const KeyFrame expected[] = {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true},
                                 {false, false, false}};
    // The loop feeds nothing more: the four queued events are spread over frames 1 to 4, and the
    // idle fifth frame shows that the queue is empty.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        ExpectFrame(KeyCode::Space, expected[frame], frame + 1);
    }
}

TEST_F(KeyboardTest, AutoRepeatOfAHeldKeyIsNoSecondPress) {
    Press(KeyCode::W);
    Press(KeyCode::W);   // the system repeats a held key
    ExpectFrame(KeyCode::W, {true, false, false}, 2);
    Release(KeyCode::W);
    // The up flag belonged to frame 3. This second release finds the key already up and must not
    // raise the flag again in frame 4.
    Release(KeyCode::W);
    ExpectFrame(KeyCode::W, {false, false, false}, 4);
}

TEST_F(KeyboardTest, KeysDownThisFrameKeepThePressOrder) {
    Feed(InputEvent::KeyPress(KeyCode::S));
    Feed(InputEvent::KeyPress(KeyCode::A));
    Step();
    const auto& order = Input().GetKeyboard().KeysDownThisFrame();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], KeyCode::S);
    EXPECT_EQ(order[1], KeyCode::A);
    EXPECT_TRUE(Input().GetKeyboard().AnyKeyDown());
    Step();
    EXPECT_TRUE(Input().GetKeyboard().KeysDownThisFrame().empty());
    EXPECT_TRUE(Input().GetKeyboard().AnyKey());
}

TEST_F(KeyboardTest, LosingFocusReleasesEveryHeldKey) {
    Feed(InputEvent::KeyPress(KeyCode::D));
    Feed(InputEvent::KeyPress(KeyCode::LeftShift));
    Step();
    // No key release is fed for D or LeftShift; the loss of focus alone has to produce their up
    // flags.
    StepWith(InputEvent::LoseFocus());
    ExpectFrame(KeyCode::D, {false, false, true}, 2);
    ExpectFrame(KeyCode::LeftShift, {false, false, true}, 2);
    EXPECT_FALSE(Input().GetKeyboard().AnyKey());
}

TEST_F(KeyboardTest, CurrentIsTheRunningEnginesKeyboardAndShowsLayoutNames) {
    Press(KeyCode::E);
    EXPECT_TRUE(Keyboard::Current().GetKey(KeyCode::E));
    EXPECT_EQ(Keyboard::Current().DisplayName(KeyCode::Escape), "Esc");
    KeyboardLayout layout;
    layout.SetLabel(KeyCode::Escape, "Échap");
    Keyboard::Current().SetLayout(layout);
    EXPECT_EQ(Input().GetKeyboard().DisplayName(KeyCode::Escape), "Échap");
}

TEST(KeyboardWithoutEngine, ReadsAsIdle) {
    // Precondition of the two checks below: an engine left running by another test would show up
    // here first.
    EXPECT_EQ(platform::Engine::Current(), nullptr);
    EXPECT_FALSE(platform::Keyboard::Current().AnyKey());
    EXPECT_FALSE(platform::InputSystem::Send(platform::InputEvent::KeyPress(platform::KeyCode::A)));
}

}  // namespace
