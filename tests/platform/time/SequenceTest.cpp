// Sequences: first step at once, game versus real time, nesting, stopping, and ending with the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {

// Each coroutine appends to log before and after its waits, so a test can read which steps ran and
// in what order. The log belongs to the component and goes away with it.
struct Host : Component {
    std::vector<std::string> log;

    Sequence Timed() {
        log.push_back("begin");
        co_await WaitForSeconds(0.5f);
        log.push_back("after game 0.5");
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("after real 0.5");
    }
    Sequence Frames() {
        log.push_back("f0");
        co_await NextFrame();
        log.push_back("f1");
        co_await NextFrame();
        log.push_back("f2");
    }
    Sequence Child() {
        log.push_back("child begin");
        co_await NextFrame();
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent begin");
        co_await Child();
        log.push_back("parent end");
    }
    // Takes a pointer because the handle does not exist yet when the coroutine is created. The
    // first step runs inside StartSequence, before the caller has stored the result, so the handle
    // may be read only after the first wait. The pointed-to handle must outlive the sequence.
    Sequence StopsItself(SequenceHandle* self) {
        log.push_back("one");
        co_await NextFrame();
        // Stopping does not cut off the current step: the code runs on to the next co_await and is
        // not resumed from there.
        StopSequence(*self);
        log.push_back("runs to the next wait");
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence DestroysHost() {
        co_await NextFrame();
        // The wait before this makes the destruction happen while the engine is stepping the
        // sequence, not inside StartSequence.
        GameObject::Destroy(GetGameObject());
        co_await NextFrame();
        log.push_back("never");
    }
};

}  // namespace

TEST(Sequence, FirstStepRunsAtOnce) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    auto handle = h.StartSequence(h.Frames());
    EXPECT_EQ(h.log, (std::vector<std::string>{"f0"}));
    EXPECT_TRUE(world.Engine().Sequences().IsRunning(handle));
    world.Step();
    EXPECT_EQ(h.log.back(), "f1");
    world.Step();
    EXPECT_EQ(h.log.back(), "f2");
    // The last step has no wait after it, so the sequence ends in the same frame that logs "f2".
    EXPECT_FALSE(world.Engine().Sequences().IsRunning(handle));
}

TEST(Sequence, GameTimeWaitsWhilePausedRealTimeDoesNot) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    Time::SetTimeScale(0.0f);
    h.StartSequence(h.Timed());
    world.StepSeconds(2.0f);
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin"})) << "game time is frozen at scale 0";
    Time::SetTimeScale(1.0f);
    // The two seconds spent at scale 0 count towards neither wait: the game-time wait did not
    // advance, and the real-time wait starts only once the first one is over.
    world.StepSeconds(0.5f);
    EXPECT_EQ(h.log.back(), "after game 0.5");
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
    // 0.9 s at half speed is 0.45 s of game time, just short of the wait; the next 0.2 s bring it
    // to 0.55 s.
    EXPECT_EQ(h.log.size(), 1u);
    world.StepSeconds(0.2f);
    EXPECT_EQ(h.log.back(), "after game 0.5");
}

TEST(Sequence, NestedSequenceRunsToCompletionFirst) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    h.StartSequence(h.Parent());
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent begin", "child begin"}));
    // One frame is enough for both endings: the parent resumes in the step in which its child
    // finishes, without a frame of its own.
    world.Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST(Sequence, StopOneStopAllAndStopFromInside) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    auto a = h.StartSequence(h.Frames());
    h.StartSequence(h.Frames());
    h.StopSequence(a);
    world.Step();
    // Both sequences logged "f0" at the start, so a single "f1" shows that stopping by handle
    // ended one and left the other running.
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "f1"), 1);
    h.StopAllSequences();
    // Three frames are more than the remaining sequence would need to reach "f2", so its absence
    // comes from the stop and not from too few steps.
    world.Step(3);
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "f2"), 0);

    h.log.clear();
    SequenceHandle self;
    self = h.StartSequence(h.StopsItself(&self));
    world.Step(3);
    EXPECT_EQ(h.log, (std::vector<std::string>{"one", "runs to the next wait"}));
}

TEST(Sequence, EndsWhenHostIsDeactivatedButNotWhenDisabled) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    h.StartSequence(h.Frames());
    h.SetEnabled(false);
    world.Step();
    EXPECT_EQ(h.log.back(), "f1") << "disabling the component keeps its sequences";
    // Deactivating the object ends its sequences for good. Activating it again does not resume
    // them, so "f2" is not logged in the two frames that follow.
    h.GetGameObject().SetActive(false);
    h.GetGameObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(h.log.back(), "f1");
    EXPECT_EQ(world.Engine().Sequences().RunningCount(), 0);
}

TEST(Sequence, HostDestroyedFromItsOwnStep) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    h.StartSequence(h.DestroysHost());
    world.Step(3);
    // After these steps h refers to a destroyed component, so the checks ask the engine and leave
    // the log alone.
    EXPECT_EQ(world.Engine().Sequences().RunningCount(), 0);
    EXPECT_EQ(world.Engine().ObjectCount(), 0);
}

TEST(Sequence, InactiveHostRefusesToStart) {
    TestWorld world;
    LogCapture log;
    auto& h = world.CreateWith<Host>("h");
    h.GetGameObject().SetActive(false);
    auto handle = h.StartSequence(h.Frames());
    EXPECT_FALSE(handle);
    // Calling Frames() only creates the sequence; its body has not run, so a refused start leaves
    // not even "f0".
    EXPECT_TRUE(h.log.empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Component 'Host' on 'h': sequence not started because the object is inactive"));
}

TEST(Sequence, DelayedCallsAndCancel) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    int calls = 0;
    h.Invoke([&] { ++calls; }, 0.25f);
    // Adding 100 instead of 1 makes the total tell which calls ran: 1 is the kept call alone, 101
    // would mean that the cancelled one ran as well.
    auto cancelled = h.Invoke([&] { calls += 100; }, 0.25f);
    h.CancelInvoke(cancelled);
    world.StepSeconds(0.2f);
    EXPECT_EQ(calls, 0);
    // The steps add up to 0.3 s, past the delay of 0.25 s that 0.2 s had not reached.
    world.StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(Time, ClockAdvancesScaledAndRealTime) {
    TestWorld world;
    LogCapture log;
    Time::SetTimeScale(0.5f);
    // Sixty steps make one second of real time and, at scale 0.5, half a second of game time;
    // DeltaTime is the scaled step.
    world.Step(60);
    EXPECT_NEAR(Time::RealTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::DeltaTime(), TestWorld::Dt * 0.5f, 1e-7f);
    EXPECT_EQ(Time::FrameCount(), 60u);
    Time::SetTimeScale(-1.0f);
    // A negative scale is refused with one warning and the previous value stays in force, rather
    // than being clamped to 0.
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
