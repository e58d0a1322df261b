// The sequence scheduler: the first step runs at the start, stopping one, all or from inside, and ending with the
// host (deactivated or destroyed, not merely disabled); an inactive host starts nothing.

#include "platform/time/SequenceScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "tests/platform/time/SequenceHost.h"

using namespace tesmora::test::sequences;

// Frames has two waits, so it takes two world steps to finish; the handle reads as running until
// the last line is logged.
TEST(SequenceScheduler, FirstStepRunsAtOnce) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    auto handle = h.StartSequence(h.Frames());
    EXPECT_EQ(h.log, (std::vector<std::string>{"f0"}));
    EXPECT_TRUE(world.Engine().Sequences().IsRunning(handle));
    world.Step();
    EXPECT_EQ(h.log.back(), "f1");
    world.Step();
    EXPECT_EQ(h.log.back(), "f2");
    EXPECT_FALSE(world.Engine().Sequences().IsRunning(handle));
}

TEST(SequenceScheduler, StopOneStopAllAndStopFromInside) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    // Two runs of the same coroutine share one log, so a single f1 after the step shows that only
    // the first was stopped.
    auto a = h.StartSequence(h.Frames());
    h.StartSequence(h.Frames());
    h.StopSequence(a);
    world.Step();
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "f1"), 1);
    h.StopAllSequences();
    world.Step(3);
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "f2"), 0);

    h.log.clear();
    SequenceHandle self;
    // The handle is assigned after "one" is logged but before the next frame reads it. The stop
    // takes hold at the following wait, so the line in between is still logged.
    self = h.StartSequence(h.StopsItself(&self));
    world.Step(3);
    EXPECT_EQ(h.log, (std::vector<std::string>{"one", "runs to the next wait"}));
}

TEST(SequenceScheduler, EndsWhenHostIsDeactivatedButNotWhenDisabled) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    h.StartSequence(h.Frames());
    h.SetEnabled(false);
    world.Step();
    EXPECT_EQ(h.log.back(), "f1") << "disabling the component keeps its sequences";
    h.GetGameObject().SetActive(false);
    // Reactivating does not bring the sequence back: two more steps would otherwise have logged
    // f2.
    h.GetGameObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(h.log.back(), "f1");
    EXPECT_EQ(world.Engine().Sequences().RunningCount(), 0);
}

TEST(SequenceScheduler, HostDestroyedFromItsOwnStep) {
    TestWorld world;
    auto& h = world.CreateWith<Host>("h");
    h.StartSequence(h.DestroysHost());
    // The host is destroyed during these steps, so the checks below ask the engine and must not
    // touch h.
    world.Step(3);
    EXPECT_EQ(world.Engine().Sequences().RunningCount(), 0);
    EXPECT_EQ(world.Engine().ObjectCount(), 0);
}

TEST(SequenceScheduler, InactiveHostRefusesToStart) {
    TestWorld world;
    // The capture has to exist before the start is attempted, or the warning would be missed.
    LogCapture log;
    auto& h = world.CreateWith<Host>("h");
    h.GetGameObject().SetActive(false);
    auto handle = h.StartSequence(h.Frames());
    EXPECT_FALSE(handle);
    // A started Frames would have logged f0 at once, so an empty log proves that not even the
    // first step ran.
    EXPECT_TRUE(h.log.empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Component 'Host' on 'h': sequence not started because the object is inactive"));
}
