/*
 * Sends touch events through the input system and checks the list of touches after each frame. A
 * touch begins, moves or rests, and ends or is cancelled; an ended touch stays listed for one
 * frame so that it can be seen, and the next step removes it. Tests look touches up by id, or by
 * index where the order matters.
 */
#include "platform/input/Touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

class TouchesTest : public InputTest {
protected:
    const Touches& T() { return Input().GetTouches(); }
    // Find returns null for a touch that is not listed. Turning that into "gone" lets a test check
    // for a removed touch in the same way as for a phase.
    std::string PhaseOf(int id) {
        const Touch* t = T().Find(id);
        return t ? std::string(Touches::PhaseName(t->Phase)) : "gone";
    }
};

TEST_F(TouchesTest, ATouchGoesThroughItsPhasesOneFrameEach) {
    StepWith(InputEvent::TouchBegin(7, {100, 200}));
    EXPECT_EQ(PhaseOf(7), "Began");
    EXPECT_EQ(T().Find(7)->DeltaPosition, Vector2::Zero());
    Step();
    EXPECT_EQ(PhaseOf(7), "Stationary");
    StepWith(InputEvent::TouchMove(7, {110, 195}));
    EXPECT_EQ(PhaseOf(7), "Moved");
    // The delta is the change since the previous frame: (110, 195) minus (100, 200) is (10, -5).
    // StartPosition keeps the point where the touch began.
    EXPECT_EQ(T().Find(7)->DeltaPosition, Vector2(10, -5));
    EXPECT_EQ(T().Find(7)->StartPosition, Vector2(100, 200));
    Step();
    EXPECT_EQ(PhaseOf(7), "Stationary");
    EXPECT_EQ(T().Find(7)->DeltaPosition, Vector2::Zero());
    StepWith(InputEvent::TouchEnd(7, {112, 195}));
    EXPECT_EQ(PhaseOf(7), "Ended");
    EXPECT_EQ(T().Find(7)->Position, Vector2(112, 195));
    Step();
    EXPECT_EQ(PhaseOf(7), "gone");
    EXPECT_EQ(T().Count(), 0);
}

TEST_F(TouchesTest, CancelledTouchesEndWhereTheyWere) {
    StepWith(InputEvent::TouchBegin(1, {5, 5}));
    StepWith(InputEvent::TouchMove(1, {9, 5}));
    StepWith(InputEvent::TouchCancel(1));
    EXPECT_EQ(PhaseOf(1), "Canceled");
    // A cancel carries no position, so the touch keeps the one from its last move.
    EXPECT_EQ(T().Find(1)->Position, Vector2(9, 5));
}

// Both events arrive before a single step. The end has to wait for the next frame, otherwise Began
// would never be visible and a quick tap would be lost.
TEST_F(TouchesTest, ATapWithinOneFrameBeginsInOneFrameAndEndsInTheNext) {
    Feed(InputEvent::TouchBegin(2, {50, 60}));
    Feed(InputEvent::TouchEnd(2, {52, 60}));
    Step();
    EXPECT_EQ(PhaseOf(2), "Began");
    Step();
    EXPECT_EQ(PhaseOf(2), "Ended");
    EXPECT_EQ(T().Find(2)->Position, Vector2(52, 60));
}

TEST_F(TouchesTest, TouchesAreListedInTheOrderTheyBeganAndKeepTheirIds) {
    StepWith(InputEvent::TouchBegin(4, {1, 1}));
    StepWith(InputEvent::TouchBegin(1, {2, 2}));
    ASSERT_EQ(T().Count(), 2);
    EXPECT_EQ(T().Get(0).Id, 4);
    EXPECT_EQ(T().Get(1).Id, 1);
    // The ended touch is still listed after this step, so another is needed before the count
    // drops. Touch 1 then moves from index 1 to 0: an index is valid for one frame only, while the
    // id lasts.
    StepWith(InputEvent::TouchEnd(4));
    Step();
    ASSERT_EQ(T().Count(), 1);
    EXPECT_EQ(T().Get(0).Id, 1);
}

TEST_F(TouchesTest, EventsForUnknownOrDoubleTouchesChangeNothing) {
    StepWith(InputEvent::TouchMove(9, {1, 1}));
    StepWith(InputEvent::TouchEnd(9));
    EXPECT_EQ(T().Count(), 0);
    StepWith(InputEvent::TouchBegin(3, {1, 1}));
    StepWith(InputEvent::TouchBegin(3, {40, 40}));   // already down: not a second finger
    ASSERT_EQ(T().Count(), 1);
    EXPECT_EQ(T().Get(0).Position, Vector2(1, 1));
}

TEST_F(TouchesTest, TouchScreenFlagIsOffUntilSetAndFollowsTheEngine) {
    EXPECT_FALSE(Touches::Current().Supported());
    Input().GetTouches().SetSupported(true);
    EXPECT_TRUE(Touches::Current().Supported());
    // Restarting discards the flag, so the value set above cannot carry over into the next run of
    // the engine.
    Restart();
    EXPECT_FALSE(Touches::Current().Supported());
}

}  // namespace
