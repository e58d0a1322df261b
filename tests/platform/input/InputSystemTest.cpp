/*
 * Checks how InputSystem turns fed events into device state, frame by frame. Feed queues an event,
 * Step runs a frame that applies what it can, and the keyboard and mouse then show the result. A
 * press and release of one key fed together are spread over two frames, so game code sees both.
 * The waiting release also holds back later events of its device, and PendingCount tells how many
 * are left.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;
using InputSystemTest = InputTest;

TEST_F(InputSystemTest, AWaitingReleaseHoldsBackLaterEventsOfTheSameDeviceOnly) {
    Feed(InputEvent::KeyPress(KeyCode::A));
    Feed(InputEvent::KeyRelease(KeyCode::A));
    Feed(InputEvent::KeyPress(KeyCode::B));              // keyboard: waits behind A's release
    Feed(InputEvent::MousePress(MouseButton::Left));     // another device: goes ahead
    Step();
    const Keyboard& k = Input().GetKeyboard();
    EXPECT_TRUE(k.GetKeyDown(KeyCode::A));
    EXPECT_FALSE(k.GetKey(KeyCode::B));
    EXPECT_TRUE(Input().GetMouse().GetButtonDown(MouseButton::Left));
    // A's release and B's press. They concern different keys, so the next frame can apply both at
    // once.
    EXPECT_EQ(Input().PendingCount(), 2);
    Step();
    EXPECT_TRUE(k.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(k.GetKeyDown(KeyCode::B));
    EXPECT_EQ(Input().PendingCount(), 0);
}

TEST_F(InputSystemTest, HeldOverEventsGoBeforeNewOnes) {
    Feed(InputEvent::KeyPress(KeyCode::A));
    Feed(InputEvent::KeyRelease(KeyCode::A));
    Step();
    // Fed now, but a release of A is still waiting from before: the new press must come after it.
    Feed(InputEvent::KeyPress(KeyCode::A));
    // Applies only the old release; the new press of A needs a third frame.
    Step();
    EXPECT_TRUE(Input().GetKeyboard().GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input().GetKeyboard().GetKey(KeyCode::A));
    Step();
    EXPECT_TRUE(Input().GetKeyboard().GetKeyDown(KeyCode::A));
}

TEST_F(InputSystemTest, EventsFedDuringAFrameApplyInTheNext) {
    struct Feeder : Component {
        void Update() override {
            if (!done) InputSystem::Send(InputEvent::KeyPress(KeyCode::F));
            done = true;
            // Read right after sending, and overwritten each frame, so it holds the answer of the
            // latest frame.
            seenInUpdate = Keyboard::Current().GetKey(KeyCode::F);
        }
        bool done = false;
        bool seenInUpdate = false;
    };
    auto& feeder = world->CreateWith<Feeder>("feeder");
    Step();
    EXPECT_FALSE(feeder.seenInUpdate);
    Step();
    EXPECT_TRUE(feeder.seenInUpdate);
    // The press counts as new in the second frame, so sending it mid-frame did not lose the
    // key-down moment.
    EXPECT_TRUE(Input().GetKeyboard().GetKeyDown(KeyCode::F));
}

TEST_F(InputSystemTest, TheFeedObserverSeesEventsAsFed) {
    std::vector<InputEvent> seen;
    // Called from within Feed: both events arrive although no frame is run.
    Input().SetFeedObserver([&](const InputEvent& e) { seen.push_back(e); });
    Feed(InputEvent::KeyPress(KeyCode::Q));
    Feed(InputEvent::PadMoveAxis(0, GamepadAxis::LeftY, 0.5f));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], InputEvent::KeyPress(KeyCode::Q));
    EXPECT_EQ(seen[1], InputEvent::PadMoveAxis(0, GamepadAxis::LeftY, 0.5f));
    // The observer refers to the local list, and the system outlives this test body, so it must be
    // removed before the list is gone.
    Input().SetFeedObserver(nullptr);
}

TEST_F(InputSystemTest, InvalidEventsAreDroppedQuietly) {
    LogCapture log;
    Feed(InputEvent::KeyPress(KeyCode::None));
    Feed(InputEvent::KeyPress(static_cast<KeyCode>(999)));
    Feed(InputEvent::MousePress(static_cast<MouseButton>(9)));
    Feed(InputEvent::PadPress(42, GamepadButton::A));
    // The second frame would bring out an event that was merely held over.
    Step(2);
    EXPECT_FALSE(Input().GetKeyboard().AnyKey());
    EXPECT_EQ(Input().PendingCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
