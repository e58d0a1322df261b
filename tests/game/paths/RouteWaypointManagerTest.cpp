// The path registry (names made unique, clones named as their original) and the Catmull-Rom evaluation the
// renderer draws with, including the short point lists that once read before the first point.

#include <gtest/gtest.h>

#include <vector>

#include "game/paths/RoutePathManager.h"
#include "game/paths/RouteWaypointManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::RoutePathManager;
using GameEngine::RouteWaypointManager;
using platform::Vector3;

// The registry is static, so it is cleared before a test as well as after: a path left by another
// suite in the same program would otherwise change the numbers given here.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { RouteWaypointManager::Paths.clear(); }
    void TearDown() override { RouteWaypointManager::Paths.clear(); }
    tesmora::test::TestWorld world;
};

// The first route keeps its plain name and the next two get #1 and #2. No step is run, so
// registration happens as the component is added. The number goes onto the game object too, not
// only into the registry key.
TEST_F(Registry, SameNamesGetTheFirstFreeNumber) {
    platform::LogCapture log;
    for (int i = 0; i < 3; ++i) world.Create("Route").AddComponent<RoutePathManager>();
    EXPECT_TRUE(RouteWaypointManager::Find("Route"));
    EXPECT_TRUE(RouteWaypointManager::Find("Route#1"));
    EXPECT_TRUE(RouteWaypointManager::Find("Route#2"));
    EXPECT_EQ(RouteWaypointManager::Find("Route#2")->GetGameObject().Name(), "Route#2");
    EXPECT_TRUE(log.Has(platform::LogLevel::Info,
                        "Renamed Route to Route#1 because a path with the same name was found."));
}

// The (Clone) ending is dropped before the name is registered.
TEST_F(Registry, ACopyRegistersUnderItsOriginalsName) {
    world.Create("Ferry Route(Clone)").AddComponent<RoutePathManager>();
    EXPECT_TRUE(RouteWaypointManager::Find("Ferry Route"));
}

// With the first route destroyed, the second must get the plain name; an entry still counted as
// taken would push it to Route#1.
TEST_F(Registry, ADestroyedPathFreesItsNameAtTheNextRegistration) {
    auto& first = world.Create("Route").AddComponent<RoutePathManager>();
    platform::GameObject::Destroy(first.GetGameObject());
    world.Create("Route").AddComponent<RoutePathManager>();
    EXPECT_TRUE(RouteWaypointManager::Find("Route"));
    EXPECT_FALSE(RouteWaypointManager::Find("Route#1"));
}

// AddPath is called directly here, as adding a path component would register the object by itself.
// The refusal leaves the registry as it was and names the object in a warning.
TEST_F(Registry, AnObjectWithoutAPathIsRefused) {
    platform::LogCapture log;
    RouteWaypointManager::AddPath(world.Create("Lamp"));
    EXPECT_TRUE(RouteWaypointManager::Paths.empty());
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning,
                        "AddPath() was called on Lamp while it has no path manager attached."));
}

// The route itself stays alive, so the empty registry is the work of the manager's destruction and
// not of a path going away.
TEST_F(Registry, TheManagerEmptiesTheRegistryWhenDestroyed) {
    world.Create("Route").AddComponent<RoutePathManager>();
    auto& manager = world.Create("Paths").AddComponent<RouteWaypointManager>();
    platform::GameObject::Destroy(manager.GetGameObject());
    EXPECT_TRUE(RouteWaypointManager::Paths.empty());
}

// The outer two points only shape the curve: five points give two segments, 1 to 2 and 2 to 3, so
// a parameter of 1 ends on points[3] and not on the last entry.
TEST(RouteWaypointManagerGetPoint, RunsFromTheSecondPointToTheOneBeforeLast) {
    const std::vector<Vector3> points = {{-1, 0, 0}, {0, 0, 0}, {1, 2, 0}, {3, 0, 1}, {4, 0, 0}};
    EXPECT_EQ(RouteWaypointManager::GetPoint(points, 0.0f), points[1]);
    EXPECT_EQ(RouteWaypointManager::GetPoint(points, 1.0f), points[3]);
    // Halfway over two segments is the joint between them, point 2.
    const Vector3 middle = RouteWaypointManager::GetPoint(points, 0.5f);
    EXPECT_NEAR(Vector3::Distance(middle, points[2]), 0.0f, 1e-5f);
}

TEST(RouteWaypointManagerGetPoint, ShortListsGiveAPointOfTheirOwnInsteadOfReadingBeforeTheFirst) {
    // Fewer than 4 points have no whole segment: the first real point (or zero) is the only sound answer.
    const std::vector<Vector3> three = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // Three points answer with index 1, since index 0 is the leading control point; a single point
    // has only itself to give, and an empty list gives zero. The 0.7 has no effect on these
    // answers.
    const std::vector<Vector3> one = {{5, 0, 0}};
    EXPECT_EQ(RouteWaypointManager::GetPoint(three, 0.7f), three[1]);
    EXPECT_EQ(RouteWaypointManager::GetPoint(one, 0.7f), one[0]);
    EXPECT_EQ(RouteWaypointManager::GetPoint({}, 0.7f), Vector3::Zero());
}

}  // namespace
