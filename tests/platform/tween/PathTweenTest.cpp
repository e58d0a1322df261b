// Path tweens as the movers use them: notices in order (yoyo included), kill, pause, goto, speed-based timing and
// time scales, advanced by the engine's frame on scaled game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::PathTween;
using platform::PathTweenSettings;
using platform::TweenSystem;
using platform::Vector3;

// Three waypoints 3 units apart on a line: with a linear path at 3 units a second, a waypoint every second.
const std::vector<Vector3> Line = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}};

class PathTweens : public ::testing::Test {
protected:
    platform::TweenHandle Make(PathTweenSettings settings = {}) {
        settings.Type = platform::PathType::Linear;
        settings.Mode = platform::PathMode::Ignore;
        target = &world.Create("Mover");
        auto handle = world.Engine().GetSystem<TweenSystem>().CreatePath(*target, Line, settings);
        PathTween& t = *handle.Get();
        t.OnWaypointChange = [this](int i) { notices.push_back("wp" + std::to_string(i)); };
        t.OnStepComplete = [this] { notices.push_back("step"); };
        t.OnComplete = [this] { notices.push_back("complete"); };
        return handle;
    }
    float X() const { return target->GetTransform().Position().x; }

    tesmora::test::TestWorld world;
    platform::GameObject* target = nullptr;
    std::vector<std::string> notices;
};

PathTweenSettings Timed(float seconds, int loops = 1, platform::TweenLoop type = platform::TweenLoop::Restart) {
    PathTweenSettings s;
    s.Duration = seconds;
    s.Loops = loops;
    s.LoopType = type;
    return s;
}

TEST_F(PathTweens, TellsEachWaypointOnceThenCompletes) {
    Make(Timed(2.0f));
    world.StepSeconds(2.5f);
    EXPECT_EQ(notices, (std::vector<std::string>{"wp0", "wp1", "wp2", "step", "complete"}));
    EXPECT_FLOAT_EQ(X(), 6.0f);
}

TEST_F(PathTweens, YoyoRunsBackTellingThePointsOwnIndices) {
    auto tween = Make(Timed(2.0f, -1, platform::TweenLoop::Yoyo));
    world.StepSeconds(4.5f);
    // Out 0, 1, 2; back 1, 0; then out again, not yet at 1 (due at 5 s): endless, so never complete.
    EXPECT_EQ(notices, (std::vector<std::string>{"wp0", "wp1", "wp2", "step", "wp1", "wp0", "step"}));
    EXPECT_FALSE(tween->IsBackwards());
    EXPECT_NEAR(X(), 1.5f, 0.11f);  // a quarter into the third loop, out again
}

TEST_F(PathTweens, AKilledTweenStopsWithoutCompleting) {
    auto tween = Make(Timed(2.0f));
    world.StepSeconds(0.5f);
    const float at = X();
    tween->Kill();
    world.StepSeconds(3.0f);
    EXPECT_FALSE(tween);  // the handle reads as none
    EXPECT_FLOAT_EQ(X(), at);
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "complete"), 0);
}

TEST_F(PathTweens, APauseForSecondsOfGameTimeThenPlaysOn) {
    auto tween = Make(Timed(2.0f));
    world.Step(1);
    tween->PauseFor(1.0f);
    const float at = X();
    world.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(X(), at);
    world.StepSeconds(0.3f);
    EXPECT_GT(X(), at);
}

TEST_F(PathTweens, APauseReplacesAPendingTimedResume) {
    auto tween = Make(Timed(2.0f));
    world.Step(1);
    tween->PauseFor(0.5f);
    tween->Pause();
    const float at = X();
    world.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(X(), at);
    tween->Play();
    world.Step(1);
    EXPECT_GT(X(), at);
}

TEST_F(PathTweens, GoToWaypointJumpsThereAndPlaysOn) {
    auto tween = Make(Timed(2.0f));
    tween->Pause();
    tween->GoToWaypoint(1);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(tween->ElapsedPercentage(false), 0.5f);
    world.StepSeconds(1.5f);
    // Waypoint 1 is where it jumped to, not passed: only the end is told.
    EXPECT_EQ(notices, (std::vector<std::string>{"wp2", "step", "complete"}));
}

TEST_F(PathTweens, SpeedBasedTimingKnowsItsDurationOnceInitialised) {
    PathTweenSettings s;
    s.SpeedBased = true;
    s.Duration = 3.0f;  // units per second over a path of 6
    auto tween = Make(s);
    EXPECT_FALSE(tween->IsInitialized());
    tween->ForceInit();
    EXPECT_FLOAT_EQ(tween->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(tween->PathLength(), 6.0f);
    EXPECT_FLOAT_EQ(tween->SegmentLength(2), 3.0f);
}

TEST_F(PathTweens, GameTimeScaleZeroFreezesEveryTweenAndTheTweensOwnScaleStretchesIt) {
    auto tween = Make(Timed(2.0f));
    world.Step(1);
    const float at = X();
    platform::Time::SetTimeScale(0.0f);
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(X(), at);
    platform::Time::SetTimeScale(1.0f);
    tween->SetTimeScale(2.0f);
    tween->SetElapsed(0.0f);
    world.StepSeconds(0.5f);
    // Twice as fast: half a second covers half the path.
    EXPECT_NEAR(X(), 3.0f, 0.11f);
}

TEST_F(PathTweens, ATweenWhoseObjectIsGoneEndsQuietly) {
    auto tween = Make(Timed(2.0f));
    world.Step(1);
    platform::GameObject::Destroy(*target);
    world.Step(2);
    EXPECT_FALSE(tween);
    EXPECT_EQ(world.Engine().GetSystem<TweenSystem>().AliveCount(), 0);
}

TEST_F(PathTweens, AFinishedSlotIsReusedAndTheOldHandleStaysNone) {
    auto first = Make(Timed(0.1f));
    world.StepSeconds(0.2f);
    first->Kill();
    auto second = Make(Timed(1.0f));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(world.Engine().GetSystem<TweenSystem>().AliveCount(), 1);
}

}  // namespace
