// Sequences: game versus real time, nesting, delayed calls; the clock. Starting, stopping and ending with the
// host are the scheduler's (SequenceSchedulerTest).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "tests/platform/time/SequenceHost.h"

using namespace tesmora::test::sequences;

TEST(Sequence, GameTimeWaitsWhilePausedRealTimeDoesNot) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    Time::SetTimeScale(0.0f);
    h.StartSequence(h.Timed());
    // Four times the length of the wait passes in real time, yet none of it counts as game time.
    world.StepSeconds(2.0f);
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin"})) << "game time is frozen at scale 0";
    Time::SetTimeScale(1.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(h.log.back(), "after game 0.5");
    // The real-time wait began when the game-time wait ended in the previous step, so freezing the
    // scale now affects only the clock it does not use.
    Time::SetTimeScale(0.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(h.log.back(), "after real 0.5") << "a real-time wait runs while paused";
}

TEST(Sequence, GameTimeStretchesWithTheScale) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    Time::SetTimeScale(0.5f);
    h.StartSequence(h.Timed());
    // Half speed: 0.5 s of game time needs a full second of real time.
    world.StepSeconds(0.9f);
    EXPECT_EQ(h.log.size(), 1u);
    // The first 0.9 s gave 0.45 s of game time; this brings it to 0.55 s, past the 0.5 s wait. The
    // real-time wait that follows has not yet run out, so the last entry is still the game one.
    world.StepSeconds(0.2f);
    EXPECT_EQ(h.log.back(), "after game 0.5");
}

TEST(Sequence, NestedSequenceRunsToCompletionFirst) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    h.StartSequence(h.Parent());
    // Awaiting the child runs its first part within the same start, without a frame in between;
    // likewise the parent goes on in the very frame the child ends.
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent begin", "child begin"}));
    world.Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST(Sequence, DelayedCallsAndCancel) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    int calls = 0;
    h.Invoke([&] { ++calls; }, 0.25f);
    // Adds 100 rather than 1, so a cancelled call that still ran would show up in the total as
    // 101.
    auto cancelled = h.Invoke([&] { calls += 100; }, 0.25f);
    h.CancelInvoke(cancelled);
    world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(Time, ClockAdvancesScaledAndRealTime) {
    TestWorld world;
    LogCapture log;
    Time::SetTimeScale(0.5f);
    // Sixty steps add up to one real second, and to half a second of game time at scale 0.5.
    world.Step(60);
    EXPECT_NEAR(Time::RealTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::DeltaTime(), TestWorld::Dt * 0.5f, 1e-7f);
    EXPECT_EQ(Time::FrameCount(), 60u);
    // A negative scale is refused with one warning and the previous value stays in force.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
