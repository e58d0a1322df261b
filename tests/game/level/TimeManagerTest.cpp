// The time manager: the stack of temporary changes counted down in real time, the game manager's pause and
// resume as stack entries, a Set that empties the stack, easing and its carried-over flags, Unfreeze on an empty
// stack, negative scales and notices heard before the first frame.

#include "game/level/TimeManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/EventManager.h"
#include "game/core/events/FreezeFrameEvent.h"
#include "game/core/events/TimeScaleEvent.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;
using platform::Time;
using Method = TimeScaleMethods;

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManager& Manager() { return *_manager; }
    void Raise(Method method, float scale, float duration, bool lerp, float lerpSpeed, bool infinite) {
        EventManager::TriggerEvent(TimeScaleEvent(method, scale, duration, lerp, lerpSpeed, infinite));
    }
    void RaisePause() { Raise(Method::For, 0.0f, 0.0f, false, 0.0f, true); }
    void RaiseResume() { Raise(Method::Unfreeze, 1.0f, 0.0f, false, 0.0f, false); }

    tesmora::test::TestWorld world;

private:
    TimeManager* _manager = &world.CreateWith<TimeManager>("Time");
};

TEST_F(TimeManagerTest, PauseHoldsTheScaleAtZeroAndResumeReturnsToNormalAtTheNextFrameWithoutEasing) {
    // Authored easing with speed 0 would never move: the resume must still jump, because the pause entry's
    // "no lerp" stays in force after it is popped.
    Manager().LerpTimescale = true;
    Manager().LerpSpeed = 0.0f;
    Manager().NormalTimescale = 0.75f;
    world.Step();

    RaisePause();
    world.Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    world.StepSeconds(5.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "an infinite entry never runs out";
    ASSERT_EQ(Manager().Stack().size(), 1u);

    RaiseResume();
    EXPECT_TRUE(Manager().Stack().empty());
    world.Step();
    EXPECT_EQ(Time::TimeScale(), 0.75f);
    EXPECT_EQ(Manager().CurrentTimeScale, 0.75f);
}

TEST_F(TimeManagerTest, FreezeFrameStopsTimeForItsDurationOfRealTimeThenThePreviousTargetAppliesAgain) {
    Raise(Method::For, 0.5f, 0.0f, false, 0.0f, true);  // a slow motion underneath
    world.Step();
    ASSERT_EQ(Time::TimeScale(), 0.5f);

    const float freeze = 0.2f;
    EventManager::TriggerEvent(FreezeFrameEvent(freeze));
    EXPECT_EQ(Manager().FrozenTimeLeft(), freeze);
    int frozenFrames = 0;
    for (int i = 0; i < 120 && (i == 0 || Time::TimeScale() == 0.0f); ++i) {
        world.Step();
        if (Time::TimeScale() == 0.0f) ++frozenFrames;
    }
    // Counted in real time although game time stands still: about freeze / dt frames (the frame that pops the
    // entry still applies its 0), never a frame's worth more or less.
    const float frozenSeconds = static_cast<float>(frozenFrames) * tesmora::test::TestWorld::Dt;
    EXPECT_NEAR(frozenSeconds, freeze, tesmora::test::TestWorld::Dt * 1.01f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(Manager().Stack().size(), 1u);
}

TEST_F(TimeManagerTest, SetEmptiesTheStackAndAppliesAtOnce) {
    RaisePause();
    world.Step();
    ASSERT_EQ(Time::TimeScale(), 0.0f);

    Raise(Method::Set, 0.5f, 0.0f, false, 0.0f, false);
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    world.Step();
    EXPECT_NE(Time::TimeScale(), 0.0f) << "the pause that was on the stack is gone";
}

TEST_F(TimeManagerTest, EasingWithSpeedZeroOnAnEmptyStackLeavesTheScaleWhereItIs) {
    Manager().LerpTimescale = true;
    Manager().LerpSpeed = 0.0f;
    Time::SetTimeScale(0.3f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.3f);
}

TEST_F(TimeManagerTest, EasingCoversRealFrameTimeTimesSpeedOfTheRemainingWayAndNeverOvershoots) {
    const float speed = 2.0f;
    const float target = 0.2f;
    Raise(Method::For, target, 10.0f, true, speed, false);
    float previous = Time::TimeScale();
    for (int i = 0; i < 240; ++i) {
        world.Step();
        const float expected = previous + (target - previous) * (tesmora::test::TestWorld::Dt * speed);
        ASSERT_NEAR(Time::TimeScale(), expected, 1e-5f) << "frame " << i;
        ASSERT_GE(Time::TimeScale(), target);
        previous = Time::TimeScale();
    }
    EXPECT_NEAR(Time::TimeScale(), target, 1e-3f) << "four seconds at speed 2 all but reach the target";
}

TEST_F(TimeManagerTest, UnfreezeOnAnEmptyStackResetsToNormalAtOnce) {
    Manager().NormalTimescale = 0.8f;
    Time::SetTimeScale(0.3f);
    RaiseResume();
    EXPECT_EQ(Time::TimeScale(), 0.8f);
}

TEST_F(TimeManagerTest, ResetKeepsTheStack) {
    RaisePause();
    world.Step();
    Raise(Method::Reset, 0.0f, 0.0f, false, 0.0f, false);
    EXPECT_EQ(Time::TimeScale(), Manager().NormalTimescale);
    EXPECT_EQ(Manager().Stack().size(), 1u);
    world.Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the pause is still on top";
}

TEST_F(TimeManagerTest, NegativeScalesBecomeZero) {
    // The clock refuses negative scales and would keep the old one: a request below 0 must still stop time.
    Raise(Method::Set, -2.0f, 0.0f, false, 0.0f, false);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "Set";

    Time::SetTimeScale(1.0f);
    Raise(Method::For, -2.0f, 0.0f, false, 0.0f, true);
    world.Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "For";
}

TEST_F(TimeManagerTest, ANoticeRaisedBeforeTheFirstFrameIsKept) {
    // The manager is enabled (and listening) as soon as it is added, but starts only in the first frame.
    RaisePause();
    EXPECT_EQ(Manager().Stack().size(), 1u);
    world.Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeManagerTest, ADisabledManagerHearsNothing) {
    Manager().SetEnabled(false);
    RaisePause();
    EXPECT_TRUE(Manager().Stack().empty());
}

}  // namespace
