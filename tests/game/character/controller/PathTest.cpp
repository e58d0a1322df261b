#include "game/character/controller/Path.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CycleOptions;
using GameEngine::Path;
using GameEngine::PathMovementElement;
using platform::Vector3;

TEST(Path, ReportsProgressButNeverMovesItsObject) {
    tesmora::test::TestWorld world;
    auto& path = world.CreateWith<Path>("Path");
    path.GetTransform().SetPosition({10, 0, 0});
    path.PathElements = {PathMovementElement{{0, 0, 0}, 0}, PathMovementElement{{2, 0, 0}, 0},
                         PathMovementElement{{4, 0, 0}, 0}};
    path.CycleOption = CycleOptions::Loop;
    world.Step();
    // Like the movers it starts on the first point, heading for the second.
    EXPECT_EQ(path.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_TRUE(path.CanMove());
    EXPECT_EQ(path.CurrentIndex(), 1);
    EXPECT_EQ(path.CurrentPositionRelative(), Vector3(2, 0, 0));
    world.Step(30);
    EXPECT_EQ(path.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(path.CurrentIndex(), 1);
    // Something else carries the object onto its goal: the walk moves on to the third point.
    path.GetTransform().SetPosition({12.05f, 0, 0});
    world.Step();
    EXPECT_EQ(path.CurrentIndex(), 2);
    // And from the last point a loop wraps to the first.
    path.GetTransform().SetPosition({14.05f, 0, 0});
    world.Step();
    EXPECT_EQ(path.CurrentIndex(), 0);
    EXPECT_EQ(path.CurrentPositionRelative(), Vector3(0, 0, 0));
    path.SetCanMove(false);
    path.GetTransform().SetPosition({10, 0, 0});
    world.Step();
    EXPECT_EQ(path.CurrentIndex(), 0);
}

TEST(Path, TheCurrentPointIsInWorldSpaceFromTheOriginalPosition) {
    tesmora::test::TestWorld world;
    auto& path = world.CreateWith<Path>("Path");
    path.GetTransform().SetPosition({10, 1, -4});
    path.PathElements = {PathMovementElement{{0, 0, 0}, 0}, PathMovementElement{{2, 0, 3}, 0}};
    world.Step();
    EXPECT_EQ(path.CurrentPoint(), Vector3(12, 1, -1));
    // It stays anchored to where the walk started, not to where the object is now.
    path.GetTransform().SetPosition({-5, 0, 0});
    world.Step();
    EXPECT_EQ(path.CurrentPoint(), Vector3(12, 1, -1));
    path.GetTransform().SetPosition({12, 1, -1});
    world.Step();
    EXPECT_EQ(path.CurrentIndex(), 0);
    EXPECT_EQ(path.CurrentPoint(), Vector3(10, 1, -4));
}

}  // namespace
