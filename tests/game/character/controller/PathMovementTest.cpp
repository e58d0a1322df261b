#include "game/character/controller/PathMovement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CycleOptions;
using GameEngine::PathMovement;
using GameEngine::PathMovementElement;
using GameEngine::PossibleAccelerationType;
using platform::Vector3;
using tesmora::test::TestWorld;

constexpr float Dt = TestWorld::Dt;

class PathMovementTest : public ::testing::Test {
protected:
    // A mover at the origin. It starts on the first point and heads for the second at once, so a leg "away" is
    // authored as {origin, away}.
    PathMovement& Mover(std::vector<PathMovementElement> points, float speed = 1.0f,
                        CycleOptions cycle = CycleOptions::BackAndForth,
                        PossibleAccelerationType acceleration = PossibleAccelerationType::ConstantSpeed) {
        auto& mover = World.Create("Mover").AddComponent<PathMovement>();
        mover.PathElements = std::move(points);
        mover.MovementSpeed = speed;
        mover.CycleOption = cycle;
        mover.AccelerationType = acceleration;
        return mover;
    }
    static Vector3 Position(const PathMovement& m) { return m.GetTransform().Position(); }

    TestWorld World;
};

TEST_F(PathMovementTest, StartPlacesTheMoverOnTheFirstPointAndTakesTheOriginOnce) {
    auto& mover = Mover({{{0, 0, 0}, 0}, {{0, 3, 0}, 0}});
    mover.GetTransform().SetPosition({10, 0, 0});
    World.Step();
    // It starts on A, relative to where it stood, and is already on its way to B.
    EXPECT_TRUE(Vector3::Approximately(Position(mover), Vector3(10, Dt, 0)));
    EXPECT_TRUE(Vector3::Approximately(mover.GetOriginalTransformPosition(), Vector3(10, 0, 0)));
    EXPECT_TRUE(mover.GetOriginalTransformPositionStatus());
    EXPECT_TRUE(mover.CanMove());
    // A second initialization keeps the origin taken the first time, although the mover has moved since.
    World.Step(30);
    mover.Initialization();
    EXPECT_TRUE(Vector3::Approximately(mover.GetOriginalTransformPosition(), Vector3(10, 0, 0)));
    EXPECT_TRUE(Vector3::Approximately(Position(mover), Vector3(10, 0, 0)));
}

TEST_F(PathMovementTest, ConstantSpeedPublishesTheVelocityItAchieved) {
    auto& mover = Mover({{{0, 0, 0}, 0}, {{3, 0, 0}, 0}}, 2.0f);
    World.Step();
    // The first frame already travels towards the far point.
    EXPECT_EQ(mover.CurrentIndex(), 1);
    EXPECT_NEAR(Position(mover).x, 2.0f * Dt, 1e-5f);
    EXPECT_NEAR(mover.CurrentSpeed().x, 2.0f, 1e-3f);
    EXPECT_EQ(mover.CurrentSpeed().y, 0.0f);
    World.Step();
    EXPECT_NEAR(Position(mover).x, 4.0f * Dt, 1e-5f);
}

TEST_F(PathMovementTest, OnlyOnceStopsAtTheLastPointWithZeroSpeedFromTheArrivalFrameOn) {
    auto& mover = Mover({{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{2, 0, 0}, 0}}, 3.0f, CycleOptions::OnlyOnce);
    int frames = 0;
    while (!mover.EndReached() && frames < 600) {
        World.Step();
        ++frames;
    }
    ASSERT_TRUE(mover.EndReached());
    // The arrival frame itself already reports no speed, so a rider is not thrown off the end.
    EXPECT_EQ(mover.CurrentSpeed(), Vector3::Zero());
    EXPECT_NEAR(Position(mover).x, 2.0f, mover.MinDistanceToGoal);
    const Vector3 stop = Position(mover);
    World.Step(30);
    EXPECT_EQ(Position(mover), stop);
    EXPECT_EQ(mover.CurrentSpeed(), Vector3::Zero());
}

TEST_F(PathMovementTest, ADelayHoldsTheMoverForItsDurationWithZeroSpeed) {
    auto& mover = Mover({{{0, 0, 0}, 0}, {{1, 0, 0}, 1.0f}}, 6.0f);
    // Run until it arrives at the far point, whose delay is 1 s.
    int guard = 0;
    while (mover.Waiting() <= 0.0f && guard++ < 600) World.Step();
    ASSERT_GT(mover.Waiting(), 0.0f);
    const Vector3 held = Position(mover);
    int heldFrames = 0;
    for (int i = 0; i < 90; ++i) {
        World.Step();
        if (Position(mover) != held) break;
        EXPECT_EQ(mover.CurrentSpeed(), Vector3::Zero());
        ++heldFrames;
    }
    // One second is 60 frames of 1/60 s; summing 60 float steps may end the wait one frame early.
    EXPECT_GE(heldFrames, 59);
    EXPECT_LE(heldFrames, 60);
    EXPECT_LT(mover.CurrentSpeed().x, 0.0f);  // on its way back
}

TEST_F(PathMovementTest, AMoverThatMayNotMoveReportsZeroSpeed) {
    auto& mover = Mover({{{0, 0, 0}, 0}, {{5, 0, 0}, 0}}, 2.0f);
    World.Step(10);
    ASSERT_GT(mover.CurrentSpeed().x, 1.0f);
    mover.SetCanMove(false);
    const Vector3 stopped = Position(mover);
    World.Step();
    // Keeping the last moving speed would carry riders along while the platform stands still.
    EXPECT_EQ(mover.CurrentSpeed(), Vector3::Zero());
    EXPECT_EQ(Position(mover), stopped);
    mover.SetCanMove(true);
    World.Step();
    EXPECT_NEAR(mover.CurrentSpeed().x, 2.0f, 1e-3f);
}

TEST_F(PathMovementTest, AStepInAFrameOfZeroDtReportsASpeedThatIsNotANumber) {
    // The controller skips such a speed; dividing by dt is kept rather than hiding a frozen clock as zero.
    auto& mover = Mover({{{0, 0, 0}, 0}, {{5, 0, 0}, 0}}, 2.0f);
    World.Step(5);
    const Vector3 before = Position(mover);
    platform::Time::SetTimeScale(0.0f);
    World.Step();
    platform::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(std::isnan(mover.CurrentSpeed().x));
    EXPECT_EQ(Position(mover), before);
}

TEST_F(PathMovementTest, EaseOutCoversAFixedShareOfTheRemainingWayEachFrame) {
    // MovementSpeed 6 at dt 1/60: a lerp factor of 0.1, so each frame leaves 90 % of the way still to go.
    auto& mover = Mover({{{0, 0, 0}, 0}, {{10, 0, 0}, 0}}, 6.0f, CycleOptions::BackAndForth,
                        PossibleAccelerationType::EaseOut);
    World.Step();
    EXPECT_NEAR(Position(mover).x, 1.0f, 1e-4f);
    World.Step();
    EXPECT_NEAR(Position(mover).x, 1.9f, 1e-4f);
}

TEST_F(PathMovementTest, TheDefaultCurveStartsALegAtFullSpeedAndSlowsInProportionToTheWayLeft) {
    // A leg of 4 at MovementSpeed 2: the factor is the curve at the leg's progress, (1, 0) linear, so the
    // speed is 2 × (distance left / 4), the distance being the one measured after the previous frame.
    auto& mover = Mover({{{0, 0, 0}, 0}, {{4, 0, 0}, 0}}, 2.0f, CycleOptions::BackAndForth,
                        PossibleAccelerationType::AnimationCurve);
    // Full speed from the very first frame of the first leg.
    World.Step();
    EXPECT_NEAR(mover.CurrentSpeed().x, 2.0f, 1e-3f);
    World.Step(2);
    EXPECT_NEAR(mover.CurrentSpeed().x, 2.0f, 0.05f);
    int guard = 0;
    while (Position(mover).x < 2.0f && guard++ < 2000) World.Step();
    const float left = 4.0f - Position(mover).x;
    World.Step();
    EXPECT_NEAR(mover.CurrentSpeed().x, 2.0f * left / 4.0f, 0.01f);
    // It never overshoots and turns back only once within MinDistanceToGoal of the far point.
    int lastIndex = mover.CurrentIndex();
    guard = 0;
    while (mover.CurrentIndex() == lastIndex && guard++ < 5000) {
        EXPECT_LT(Position(mover).x, 4.0f);
        World.Step();
    }
    EXPECT_GT(Position(mover).x, 4.0f - mover.MinDistanceToGoal);
    EXPECT_NE(mover.CurrentIndex(), lastIndex);
}

TEST_F(PathMovementTest, ChangeDirectionTurnsTheMoverBackTowardsThePointItCameFrom) {
    auto& mover = Mover({{{0, 0, 0}, 0}, {{2, 0, 0}, 0}, {{4, 0, 0}, 0}, {{6, 0, 0}, 0}}, 3.0f, CycleOptions::Loop);
    World.Step(20);
    ASSERT_GT(mover.CurrentSpeed().x, 0.0f);
    const int heading = mover.CurrentIndex();
    mover.ChangeDirection();
    EXPECT_EQ(mover.Direction(), -1);
    EXPECT_EQ(mover.CurrentIndex(), heading - 1);
    World.Step();
    EXPECT_LT(mover.CurrentSpeed().x, 0.0f);
}

}  // namespace
