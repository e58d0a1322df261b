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
    // Like the movers it starts on the walk's second point.
    EXPECT_EQ(path.GetTransform().Position(), Vector3(12, 0, 0));
    EXPECT_TRUE(path.CanMove());
    // Standing on its current point counts as arriving: the walk moves on to the third point.
    EXPECT_EQ(path.CurrentIndex(), 2);
    EXPECT_EQ(path.CurrentPositionRelative(), Vector3(4, 0, 0));
    world.Step(30);
    EXPECT_EQ(path.GetTransform().Position(), Vector3(12, 0, 0));
    EXPECT_EQ(path.CurrentIndex(), 2);
    // Something else carries the object there: the walk wraps to the first point.
    path.GetTransform().SetPosition({14.05f, 0, 0});
    world.Step();
    EXPECT_EQ(path.CurrentIndex(), 0);
    EXPECT_EQ(path.CurrentPositionRelative(), Vector3(0, 0, 0));
    path.SetCanMove(false);
    path.GetTransform().SetPosition({10, 0, 0});
    world.Step();
    EXPECT_EQ(path.CurrentIndex(), 0);
}

}  // namespace
