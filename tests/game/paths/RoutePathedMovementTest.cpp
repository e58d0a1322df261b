// The pathed mover over a straight route of waypoints 5 apart at 5 units a second (a waypoint a second): loop
// modes and their waypoint actions, speed changes, pauses, reversal, the faults of a zero speed and of the ends,
// and the game's time scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/paths/RouteBezierPathManager.h"
#include "game/paths/RoutePathManager.h"
#include "game/paths/RoutePathedMovement.h"
#include "game/paths/RouteWaypointManager.h"
#include "game/sound/SoundSeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::RoutePathedMovement;
using GameEngine::RoutePathManager;
using Loop = RoutePathedMovement::LoopType;
using platform::Vector3;

class Movers : public ::testing::Test {
protected:
    void TearDown() override {
        GameEngine::RouteWaypointManager::Paths.clear();
        platform::Time::SetTimeScale(1.0f);
    }

    RoutePathManager& Route(int count) {
        auto& path = world.Create("Route").AddComponent<RoutePathManager>();
        for (int i = 0; i < count; ++i) {
            platform::GameObject& wp = world.Create("wp");
            wp.GetTransform().SetPosition({5.0f * static_cast<float>(i), 0, 0});
            wp.GetTransform().SetRotation(platform::Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0));
            path.waypoints.emplace_back(&wp);
        }
        return path;
    }

    // A mover that writes the waypoint of each of its actions into `reached`.
    RoutePathedMovement& Mover(RoutePathManager* path, Loop loop = Loop::none) {
        platform::GameObject& object = world.Create("Mover");
        auto& mover = object.AddComponent<RoutePathedMovement>();
        mover.pathContainer.Reset(path);
        mover.pathType = platform::PathType::Linear;
        mover.pathMode = platform::PathMode::Ignore;
        mover.loopType = loop;
        const int count = path ? path->GetWaypointCount() : 0;
        mover.events.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            mover.events[static_cast<size_t>(i)].Add(object, [this, i] { reached.push_back(i); });
        return mover;
    }
    float X(const RoutePathedMovement& m) const { return m.GetTransform().Position().x; }

    tesmora::test::TestWorld world;
    std::vector<int> reached;
};

TEST_F(Movers, WithoutAPathItSaysSoAndStaysPut) {
    platform::LogCapture log;
    auto& mover = Mover(nullptr);
    mover.StartMove();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "Mover has no path! Please set Path Container."));
    EXPECT_EQ(X(mover), 0.0f);
    EXPECT_EQ(mover.Tween(), nullptr);
}

TEST_F(Movers, AStartPointBeyondThePathStartsAtTheLastWaypoint) {
    auto& mover = Mover(&Route(4));
    mover.startPoint = 9;
    mover.StartMove();
    EXPECT_FLOAT_EQ(X(mover), 15.0f);
    EXPECT_EQ(mover.startPoint, 0);  // used up by the jump
}

TEST_F(Movers, ALoopJumpsBackToTheFirstWaypointAndGoesOn) {
    auto& mover = Mover(&Route(4), Loop::loop);
    mover.StartMove();
    world.StepSeconds(3.5f);
    // 0, 1, 2, 3 in the first three seconds, then the next tour starts on 0, half a second ago.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_NEAR(X(mover), 2.5f, 0.2f);
}

TEST_F(Movers, PingPongRunsBackTellingTheWaypointsAsAuthored) {
    auto& mover = Mover(&Route(4), Loop::pingPong);
    mover.StartMove();
    world.StepSeconds(6.5f);
    // Each tour tells the waypoint it starts on, so an end is told as it is reached and again as the way back
    // starts from it.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0}));
    EXPECT_FALSE(mover.reverse);  // back at the start, turned forward again
    // Half a second into the third tour, less two frames per turn: the rest of the frame a tour ends in, and the
    // frame its successor, made during the tweens' pass, waits for the next one.
    EXPECT_NEAR(X(mover), 2.5f - 4.0f * 5.0f / 60.0f, 0.05f);
}

TEST_F(Movers, ARandomTourVisitsEveryWaypointOnceStartingWhereTheLastEnded) {
    auto& mover = Mover(&Route(5), Loop::random);
    mover.StartMove();
    const std::vector<int> first = mover.RandomOrder();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first.front(), 0);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    // Run until the next tour is made, then compare its start with the end of the first.
    for (int frame = 0; frame < 60 * 60 && mover.RandomOrder() == first; ++frame) world.Step(1);
    ASSERT_NE(mover.RandomOrder(), first);
    EXPECT_EQ(mover.RandomOrder().front(), first.back());
    sorted = mover.RandomOrder();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(Movers, ChangeSpeedDoublesThePaceInSpeedModeAndHalvesItInTimeMode) {
    struct Case {
        RoutePathedMovement::TimeValue mode;
        float speed;      // 5 u/s, or the whole path of 15 units in 5 s (3 u/s)
        float expectedX;  // after one second at the changed speed of 10: 10 u/s, or 10 s for the path
    };
    for (const Case& c : {Case{RoutePathedMovement::TimeValue::speed, 5.0f, 10.0f},
                          Case{RoutePathedMovement::TimeValue::time, 5.0f, 1.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& mover = Mover(&Route(4));
        mover.timeValue = c.mode;
        mover.speed = c.speed;
        mover.StartMove();
        mover.ChangeSpeed(10.0f);
        world.StepSeconds(1.0f);
        EXPECT_NEAR(X(mover), c.expectedX, 0.2f);
        mover.Stop();
    }
}

TEST_F(Movers, AZeroSpeedHoldsTheMoverAndSaysSoOnce) {
    platform::LogCapture log;
    auto& mover = Mover(&Route(4));
    mover.speed = 0.0f;
    mover.StartMove();
    world.StepSeconds(1.0f);
    EXPECT_EQ(X(mover), 0.0f);
    mover.ChangeSpeed(0.0f);
    world.StepSeconds(1.0f);
    EXPECT_EQ(X(mover), 0.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    // A pace again moves it: 5 u/s against the unit base a zero start falls back on.
    mover.ChangeSpeed(5.0f);
    world.StepSeconds(0.5f);
    EXPECT_GT(X(mover), 0.0f);
    EXPECT_TRUE(std::isfinite(X(mover)));
}

TEST_F(Movers, APauseOfTwoSecondsReplacedByAnEndlessPauseDoesNotResume) {
    auto& mover = Mover(&Route(4));
    mover.StartMove();
    world.StepSeconds(0.5f);
    mover.Pause(2.0f);
    world.StepSeconds(1.0f);
    mover.Pause(0.0f);
    const float at = X(mover);
    world.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(X(mover), at);
    mover.Resume();
    world.StepSeconds(0.5f);
    EXPECT_GT(X(mover), at);
}

TEST_F(Movers, ReverseHalfwayGoesBackFromTheSamePlace) {
    auto& mover = Mover(&Route(4));
    mover.StartMove();
    world.StepSeconds(1.5f);
    const float at = X(mover);
    mover.Reverse();
    EXPECT_NEAR(X(mover), at, 0.1f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(X(mover), at - 2.5f, 0.2f);
    EXPECT_TRUE(mover.reverse);
}

TEST_F(Movers, TheGamesTimeScaleOfZeroFreezesMovers) {
    auto& mover = Mover(&Route(4));
    mover.StartMove();
    world.StepSeconds(0.5f);
    platform::Time::SetTimeScale(0.0f);
    const float at = X(mover);
    world.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(X(mover), at);
}

TEST_F(Movers, WaypointRotationAtTheLastWaypointStaysOnThePath) {
    // At the end there is no waypoint after the last: the rotation must come from waypoints 0..count-1 only.
    auto& mover = Mover(&Route(3));
    mover.waypointRotation = RoutePathedMovement::RotationType::all;
    mover.StartMove();
    world.StepSeconds(1.5f);
    // Halfway from waypoint 1 (30°) to waypoint 2 (60°).
    EXPECT_NEAR(mover.GetTransform().EulerAngles().y, 45.0f, 2.0f);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(mover.GetTransform().EulerAngles().y, 60.0f, 0.5f);
    mover.currentPoint = 7;  // beyond the path, as a stale index would be
    mover.OnWaypointRotation();
    EXPECT_NEAR(mover.GetTransform().EulerAngles().y, 60.0f, 0.5f);
}

TEST_F(Movers, WaypointActionsFireOnABezierPathWithThePathDetail) {
    auto& route = world.Create("Bezier").AddComponent<GameEngine::RouteBezierPathManager>();
    std::vector<platform::GameObject*> waypoints;
    for (int i = 0; i < 3; ++i) {
        platform::GameObject& wp = world.Create("wp");
        wp.GetTransform().SetPosition({5.0f * static_cast<float>(i), 0, 0});
        waypoints.push_back(&wp);
    }
    route.Create(waypoints, false);
    auto& mover = Mover(&route);
    mover.StartMove();
    world.StepSeconds(3.0f);
    // The samples map to waypoints 0 and 1 (segment starts); the end of the last segment is no segment's start.
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
}

TEST_F(Movers, AHumLoopsWhileTheMoverMovesAndStopsWithIt) {
    // The seam's handler stands in for the sound manager: it hands back a source for the loop and hears the stop.
    std::vector<GameEngine::SfxRequest::Kinds> kinds;
    auto& source = world.Create("Hum").AddComponent<platform::AudioSource>();
    GameEngine::SoundSeam::SetHandler([&](const GameEngine::SfxRequest& r) {
        kinds.push_back(r.Kind);
        if (r.Kind == GameEngine::SfxRequest::Kinds::Stop) {
            EXPECT_EQ(r.Source.Get(), &source);
        }
        return r.Kind == GameEngine::SfxRequest::Kinds::PlayLooping ? platform::Ref<platform::AudioSource>(&source)
                                                                     : platform::Ref<platform::AudioSource>();
    });
    auto& mover = Mover(&Route(4));
    mover.MoveLoopSfx.Path = "Audio/Sfx/HazardLoop.ogg";
    mover.StartMove();
    world.StepSeconds(1.0f);
    // The hum follows the hazard.
    EXPECT_NEAR(source.GetTransform().Position().x, X(mover), 1e-4f);
    mover.Stop();
    GameEngine::SoundSeam::SetHandler({});
    using K = GameEngine::SfxRequest::Kinds;
    EXPECT_EQ(kinds, (std::vector<K>{K::PlayLooping, K::Stop}));
}

}  // namespace
