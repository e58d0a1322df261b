#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/math/MathAsserts.h"
#include "tests/support/TestWorld.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::PhysicsWorld;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::VecNear;

TEST(BoxCollider, WorldShapeFollowsTheTransformAndItsParents) {
    tesmora::test::TestWorld world;
    GameObject& parent = world.Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = world.Create("Child");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    BoxCollider& c = child.AddComponent<BoxCollider>();
    c.SetSize({4, 1, 1});
    c.SetCenter({0.5f, 0, 0});
    // World centre: parent (10,0,0) + scale 2 * (child offset (1,0,0) + local centre (0.5,0,0) turned to -Z).
    EXPECT_TRUE(VecNear(c.WorldCenter(), {12, 0, -1}, 1e-5f));
    // Size 4 x 1 x 1, scaled by 2 and turned so that local X runs along world Z: 2 x 2 x 8 in the world.
    platform::Bounds b = c.WorldBounds();
    EXPECT_TRUE(VecNear(b.Size(), {2, 2, 8}, 1e-4f));
    EXPECT_TRUE(c.ContainsPoint({12, 0, 2.9f}));
    EXPECT_FALSE(c.ContainsPoint({12, 0, 3.1f}));
    EXPECT_TRUE(VecNear(c.ClosestPoint({12, 0, 10}), {12, 0, 3}, 1e-4f));
}

TEST(BoxCollider, JoinsAndLeavesTheWorldWithItsEnabledState) {
    tesmora::test::TestWorld world;
    PhysicsWorld& physics = world.Engine().GetSystem<PhysicsWorld>();
    GameObject& o = world.Create("Box");
    BoxCollider& c = o.AddComponent<BoxCollider>();
    EXPECT_EQ(physics.ColliderCount(), 1);
    c.SetEnabled(false);
    EXPECT_EQ(physics.ColliderCount(), 0);
    c.SetEnabled(true);
    o.SetActive(false);
    EXPECT_EQ(physics.ColliderCount(), 0);
    o.SetActive(true);
    EXPECT_EQ(physics.ColliderCount(), 1);
    // Created inside a batch, it joins when the batch closes with the authored fields already set.
    {
        platform::Engine::CreationBatch batch(world.Engine());
        GameObject& late = world.Create("Late");
        late.GetTransform().SetPosition({0, -10, 0});
        BoxCollider& lc = late.AddComponent<BoxCollider>();
        lc.Size = {1, 4, 1};
        EXPECT_EQ(physics.ColliderCount(), 1);
    }
    EXPECT_EQ(physics.ColliderCount(), 2);
    auto hit = platform::Physics::Raycast({0, -20, 0}, Vector3::Up(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->Distance, 8.0f) << "the 4-tall box, bottom at y = -12";
    GameObject::Destroy(o);
    EXPECT_EQ(physics.ColliderCount(), 1);
    world.Step();
    EXPECT_EQ(physics.ColliderCount(), 1);
}

TEST(BoxCollider, NonFiniteTransformsAreIgnoredNotFatal) {
    tesmora::test::TestWorld world;
    GameObject& o = world.Create("Broken");
    BoxCollider& c = o.AddComponent<BoxCollider>();
    platform::LogCapture capture;
    o.GetTransform().SetPosition({std::nanf(""), 0, 0});
    EXPECT_FALSE(platform::Physics::Raycast({0, 5, 0}, Vector3::Down(), 10.0f).has_value());
    EXPECT_TRUE(capture.HasContaining(platform::LogLevel::Warning, "'Broken'"));
    o.GetTransform().SetPosition({0, 0, 0});
    auto hit = platform::Physics::Raycast({0, 5, 0}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, &c);
    EXPECT_TRUE(world.Engine().GetSystem<PhysicsWorld>().Tree().Validate());
}

TEST(BoxCollider, FlatBoxesStillStopRays) {
    // A zero-height floor tile is a plane: a ray from above lands on it, one along it touches its edge.
    tesmora::test::TestWorld world;
    GameObject& o = world.Create("Tile");
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.SetSize({2, 0, 2});
    auto hit = platform::Physics::Raycast({0.5f, 3, 0.5f}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->Distance, 3.0f);
    EXPECT_TRUE(VecNear(hit->Normal, Vector3::Up()));
    // Turned 30 degrees about X, it is a thin rotated plate.
    o.GetTransform().SetRotation(Quaternion::Euler(30, 0, 0));
    hit = platform::Physics::Raycast({0, 3, 0}, Vector3::Down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Distance, 3.0f, 1e-4f) << "the plate passes through its centre";
    EXPECT_TRUE(VecNear(hit->Normal, Quaternion::Euler(30, 0, 0) * Vector3::Up(), 1e-4f));
    // Edge-on, the plate is as thin as it looks: a ray just above its tilted surface misses.
    EXPECT_FALSE(platform::Physics::Raycast({-5, 0.01f, 0}, Vector3::Right(), 10.0f).has_value());
    ASSERT_TRUE(platform::Physics::Raycast({-5, 0, 0}, Vector3::Right(), 10.0f).has_value());
}
