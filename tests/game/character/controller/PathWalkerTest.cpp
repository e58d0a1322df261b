#include "game/character/controller/PathWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/character/controller/MovingPlatform.h"
#include "game/character/controller/Path.h"
#include "game/character/controller/PathMovement.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CycleOptions;
using GameEngine::MovementDirection;
using GameEngine::MovingPlatform;
using GameEngine::Path;
using GameEngine::PathMovement;
using GameEngine::PathMovementElement;
using GameEngine::PathWalker;
using platform::Vector3;
using tesmora::test::TestWorld;

// Points A, B, C, D off the origin and apart on every axis, so being on any one of them is unmistakable.
std::vector<PathMovementElement> Abcd() {
    return {{{1, 0, 0}, 0.0f}, {{1, 3, 0}, 0.0f}, {{4, 3, 2}, 0.0f}, {{4, 0, 5}, 0.0f}};
}

// Every kind of walker starts the same way: on the first point, relative to where it stood.
template <class T>
class PathWalkerKinds : public ::testing::Test {
protected:
    T& Walker(std::vector<PathMovementElement> points, Vector3 at) {
        T& walker = World.CreateWith<T>("Walker");
        walker.PathElements = std::move(points);
        walker.GetTransform().SetPosition(at);
        return walker;
    }
    TestWorld World;
};
using Kinds = ::testing::Types<PathWalker, PathMovement, MovingPlatform, Path>;
TYPED_TEST_SUITE(PathWalkerKinds, Kinds);

TYPED_TEST(PathWalkerKinds, StartsOnTheFirstPointWithTheSecondAsItsGoal) {
    PathWalker& walker = this->Walker(Abcd(), {10, 0, 0});
    walker.Initialization();
    // Placing it on the goal instead made every mover jump a whole leg in the level's first frame.
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(11, 0, 0));
    EXPECT_EQ(walker.GetOriginalTransformPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(walker.CurrentIndex(), 1);
    EXPECT_TRUE(walker.CanMove());
    EXPECT_FALSE(walker.EndReached());
}

TYPED_TEST(PathWalkerKinds, ARestartReturnsToTheFirstPointAndKeepsTheOrigin) {
    PathWalker& walker = this->Walker(Abcd(), {10, 0, 0});
    walker.Initialization();
    walker.GetTransform().SetPosition({-7, 2, 9});
    walker.Initialization();
    EXPECT_EQ(walker.GetOriginalTransformPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(11, 0, 0));
    // With the origin released, the next start takes where the object stands now.
    walker.GetTransform().SetPosition({-7, 2, 9});
    walker.SetOriginalTransformPositionStatus(false);
    walker.Initialization();
    EXPECT_EQ(walker.GetOriginalTransformPosition(), Vector3(-7, 2, 9));
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(-6, 2, 9));
}

class PathWalkerTest : public ::testing::Test {
protected:
    TestWorld World;
};

struct StartCase {
    const char* Name;
    CycleOptions Cycle;
    MovementDirection Initial;
    int Points;  // the first this many of A, B, C, D
    int Goal;    // index of the first leg's goal
    int Direction;
};

TEST_F(PathWalkerTest, TheFirstGoalFollowsTheCycleAndTheInitialDirection) {
    const StartCase cases[] = {
        {"back and forth", CycleOptions::BackAndForth, MovementDirection::Ascending, 4, 1, 1},
        // At the first point back-and-forth always turns upwards.
        {"back and forth descending", CycleOptions::BackAndForth, MovementDirection::Descending, 4, 1, 1},
        {"loop", CycleOptions::Loop, MovementDirection::Ascending, 4, 1, 1},
        // A descending loop leaves the first point for the last.
        {"loop descending", CycleOptions::Loop, MovementDirection::Descending, 4, 3, -1},
        {"only once", CycleOptions::OnlyOnce, MovementDirection::Ascending, 4, 1, 1},
        // A single point is its own goal: the walker stays on it.
        {"single point", CycleOptions::BackAndForth, MovementDirection::Ascending, 1, 0, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& walker = World.CreateWith<PathWalker>(c.Name);
        std::vector<PathMovementElement> points = Abcd();
        points.resize(static_cast<size_t>(c.Points));
        walker.PathElements = points;
        walker.CycleOption = c.Cycle;
        walker.LoopInitialMovementDirection = c.Initial;
        walker.GetTransform().SetPosition({0, 0, 20});
        walker.Initialization();
        EXPECT_EQ(walker.GetTransform().Position(), Vector3(1, 0, 20));
        EXPECT_EQ(walker.CurrentIndex(), c.Goal);
        EXPECT_EQ(walker.Direction(), c.Direction);
        EXPECT_FALSE(walker.EndReached());
    }
}

TEST_F(PathWalkerTest, AnEmptyListLeavesTheObjectWhereItIsAndTakesNoOrigin) {
    auto& walker = World.CreateWith<PathWalker>("Walker");
    walker.GetTransform().SetPosition({3, 4, 5});
    walker.Initialization();
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(3, 4, 5));
    EXPECT_FALSE(walker.GetOriginalTransformPositionStatus());
    EXPECT_TRUE(walker.CanMove());
}

TEST_F(PathWalkerTest, ChangingDirectionRetargetsFromTheCurrentGoal) {
    auto& walker = World.CreateWith<PathWalker>("Walker");
    walker.PathElements = Abcd();
    walker.CycleOption = CycleOptions::Loop;
    walker.Initialization();
    ASSERT_EQ(walker.CurrentIndex(), 1);
    walker.ChangeDirection();
    EXPECT_EQ(walker.Direction(), -1);
    EXPECT_EQ(walker.CurrentIndex(), 0);
    walker.ChangeDirection(-1);
    EXPECT_EQ(walker.CurrentIndex(), 3);
    walker.ChangeDirection(1);
    EXPECT_EQ(walker.CurrentIndex(), 0);
    // Retargeting never moves the object itself.
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(1, 0, 0));
}

// The ferry of the second level as authored: two points 3 apart, 1.5 s on each, 1.5 units/s.
TEST_F(PathWalkerTest, AMoverLeavesItsStartInTheFirstFrameWithoutAJump) {
    auto& ferry = World.CreateWith<PathMovement>("Ferry");
    ferry.PathElements = {{{0, 0, 0}, 1.5f}, {{0, 0, 3}, 1.5f}};
    ferry.MovementSpeed = 1.5f;
    ferry.GetTransform().SetPosition({0, -0.25f, 6.5f});
    const float step = ferry.MovementSpeed * TestWorld::Dt;
    World.Step();
    // No arrival frame and no wait at the start: the first leg is under way at once.
    EXPECT_NEAR(ferry.GetTransform().Position().z, 6.5f + step, 1e-5f);
    EXPECT_NEAR(ferry.CurrentSpeed().z, 1.5f, 1e-3f);
    // Over a whole round trip no frame moves it further than one frame's travel.
    Vector3 last = ferry.GetTransform().Position();
    float farthest = last.z;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        World.Step();
        const Vector3 now = ferry.GetTransform().Position();
        ASSERT_LE(Vector3::Distance(now, last), step + 1e-4f) << "frame " << frame;
        farthest = std::max(farthest, now.z);
        last = now;
    }
    EXPECT_NEAR(farthest, 9.5f, ferry.MinDistanceToGoal);
}

}  // namespace
