#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Random.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/StaticTree.h"
#include "tests/platform/math/MathAsserts.h"
#include "tests/support/TestWorld.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::LayerMask;
using platform::Physics;
using platform::PhysicsWorld;
using platform::Quaternion;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Vector3;
using tesmora::test::VecNear;

namespace {

class PhysicsQueries : public ::testing::Test {
protected:
    BoxCollider& Box(Vector3 position, Vector3 size = Vector3::One(), Quaternion rotation = Quaternion::Identity(),
                     int layer = 0, std::string name = "Box") {
        GameObject& o = world.Create(std::move(name));
        o.GetTransform().SetPositionAndRotation(position, rotation);
        o.SetLayer(layer);
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        return c;
    }

    tesmora::test::TestWorld world;
};

}  // namespace

TEST_F(PhysicsQueries, NearestOfSeveralBoxesAlongTheRay) {
    // Three unit boxes on the +X axis at 3, 6 and 9: the ray from the origin enters the nearest at x = 2.5.
    BoxCollider& far = Box({9, 0, 0});
    BoxCollider& near = Box({3, 0, 0});
    Box({6, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &near);
    EXPECT_FLOAT_EQ(hit.Distance, 2.5f);
    EXPECT_TRUE(VecNear(hit.Point, {2.5f, 0, 0}));
    EXPECT_TRUE(VecNear(hit.Normal, Vector3::Left()));
    EXPECT_EQ(hit.GetTransform(), &near.GetTransform());

    // From the other side the farthest one is nearest; the direction need not be unit length.
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-7, 0, 0}, hit));
    EXPECT_EQ(hit.Collider, &far);
    EXPECT_FLOAT_EQ(hit.Distance, 10.5f);
    EXPECT_TRUE(VecNear(hit.Normal, Vector3::Right()));
}

TEST_F(PhysicsQueries, MaxDistanceAndDegenerateRays) {
    Box({3, 0, 0});
    RaycastHit hit;
    hit.Distance = -1.0f;
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit, 2.49f));
    EXPECT_EQ(hit.Distance, -1.0f) << "a miss leaves the hit untouched";
    // Reaching exactly the face counts: the box is closed.
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit, 2.5f));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Zero(), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit, std::nanf("")));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, Vector3::Right(), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Left(), hit)) << "pointing away";
    auto optional = Physics::Raycast(Vector3::Zero(), Vector3::Right(), 10.0f);
    ASSERT_TRUE(optional.has_value());
    EXPECT_FLOAT_EQ(optional->Distance, 2.5f);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Up(), 10.0f).has_value());
}

TEST_F(PhysicsQueries, ABoxContainingTheOriginIsNeverReported) {
    // The controller casts from inside its own box: that box must be skipped, the wall behind it found.
    BoxCollider& own = Box(Vector3::Zero(), {1, 2, 1});
    BoxCollider& wall = Box({3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &wall);
    EXPECT_FLOAT_EQ(hit.Distance, 2.5f);
    // On the face counts as inside, so a ray leaving the box from its face does not report it either.
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0}, Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &wall);
    EXPECT_FALSE(Physics::Raycast({-0.5f, 0, 0}, Vector3::Right(), hit, 1.5f));
    // Starting on the wall's face and going in is also inside.
    EXPECT_FALSE(Physics::Raycast({2.5f, 0, 0}, Vector3::Right(), hit, 10.0f));
    std::vector<RaycastHit> all;
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::Right(), all), 1);
    EXPECT_EQ(all[0].Collider, &wall);
    (void)own;
}

TEST_F(PhysicsQueries, GrazingAFacePlaneTouchesTheBox) {
    // A ray running exactly along the top face plane of a box meets the closed box at its side face.
    BoxCollider& b = Box({3, 0, 0});
    for (float y : {0.5f, -0.5f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, y, 0}, Vector3::Right(), hit)) << "y " << y;
        EXPECT_EQ(hit.Collider, &b);
        EXPECT_FLOAT_EQ(hit.Distance, 2.5f);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0.5001f, 0}, Vector3::Right(), hit));
}

TEST_F(PhysicsQueries, LayerMasksAndALayerChangeEarlierInTheFrame) {
    const int platforms = LayerMask::NameToLayer("Platforms");
    const int oneWay = LayerMask::NameToLayer("OneWayPlatforms");
    BoxCollider& near = Box({0, -2, 0}, Vector3::One(), Quaternion::Identity(), oneWay);
    BoxCollider& far = Box({0, -5, 0}, Vector3::One(), Quaternion::Identity(), platforms);
    const int32_t both = LayerMask::GetMask("Platforms", "OneWayPlatforms");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, both));
    EXPECT_EQ(hit.Collider, &near);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, LayerMask::GetMask("Platforms")));
    EXPECT_EQ(hit.Collider, &far);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, LayerMask::GetMask("Water")));
    // The mid-height rule moves a platform to "Platforms" for the rest of a frame: the next ray must see it.
    near.GetGameObject().SetLayer(platforms);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, LayerMask::GetMask("Platforms")));
    EXPECT_EQ(hit.Collider, &near);
    EXPECT_FALSE(
        Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, LayerMask::GetMask("OneWayPlatforms")));
}

TEST_F(PhysicsQueries, AMaskSkipsTheNearestBoxForAFartherOneInBothTrees) {
    // Each tree tests the mask before the exact shape: a ray whose mask leaves out the nearest box must go on to
    // the farther one behind it, and a layer change after the static tree was built must still count.
    const int platforms = LayerMask::NameToLayer("Platforms");
    const int oneWay = LayerMask::NameToLayer("OneWayPlatforms");
    const int32_t onlyPlatforms = LayerMask::GetMask("Platforms");
    BoxCollider& near = Box({0, -2, 0});
    BoxCollider& far = Box({0, -5, 0});
    for (bool baked : {false, true}) {
        SCOPED_TRACE(baked ? "static tree" : "dynamic tree");
        near.GetGameObject().SetLayer(oneWay);
        far.GetGameObject().SetLayer(platforms);
        if (baked) PhysicsWorld::Current()->BakeStaticColliders();
        ASSERT_EQ(PhysicsWorld::Current()->StaticColliderCount(), baked ? 2 : 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, onlyPlatforms));
        EXPECT_EQ(hit.Collider, &far);
        EXPECT_FLOAT_EQ(hit.Distance, 4.5f);
        std::vector<RaycastHit> all;
        ASSERT_EQ(Physics::RaycastAll(Vector3::Zero(), Vector3::Down(), all, 100.0f, onlyPlatforms), 1);
        EXPECT_EQ(all[0].Collider, &far);
        RaycastHit one[1];
        ASSERT_EQ(Physics::RaycastAll(Vector3::Zero(), Vector3::Down(), one, 100.0f, onlyPlatforms), 1);
        EXPECT_EQ(one[0].Collider, &far);

        near.GetGameObject().SetLayer(platforms);
        ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, onlyPlatforms));
        EXPECT_EQ(hit.Collider, &near);
        far.GetGameObject().SetLayer(oneWay);
        near.GetGameObject().SetLayer(oneWay);
        EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Down(), hit, 100.0f, onlyPlatforms));
        EXPECT_EQ(PhysicsWorld::Current()->StaticColliderCount(), baked ? 2 : 0) << "a layer change is no move";
    }
}

TEST_F(PhysicsQueries, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider& near = Box({2, 0, 0});
    BoxCollider& far = Box({5, 0, 0});
    RaycastHit hit;
    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &far);
    near.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &near);

    // Deactivating a parent hides the child's collider too.
    GameObject& parent = world.Create("Parent");
    near.GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &far);
    parent.SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &near);

    GameObject::Destroy(near.GetGameObject());
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &far) << "a destroyed collider is gone at once, before its memory is freed";
    world.Step();
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &far);
}

TEST_F(PhysicsQueries, TriggersAreSkippedUnlessAskedFor) {
    BoxCollider& zone = Box({2, 0, 0});
    zone.SetTrigger(true);
    BoxCollider& wall = Box({5, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit));
    EXPECT_EQ(hit.Collider, &wall);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Right(), hit, Physics::Infinity, LayerMask::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.Collider, &zone);
}

TEST_F(PhysicsQueries, RotatedBoxesOverAngles) {
    // A 2 x 2 x 2 cube turned by `angle` about Y, centred 5 ahead on +Z. A ray along +Z through its centre meets
    // the face whose half-width along the ray is 1 / cos(a) for |a| <= 45 (the corner beyond), measured from the
    // centre, so the distance is 5 - 1 / cos(a), and the normal is that face's, turned by the same angle.
    const float angles[] = {0.0f, 10.0f, 30.0f, -30.0f, 44.0f, 60.0f, 90.0f, 130.0f, 200.0f, -100.0f};
    for (float angle : angles) {
        tesmora::test::TestWorld local;
        GameObject& o = local.Create("Turned");
        o.GetTransform().SetPositionAndRotation({0, 0, 5}, Quaternion::Euler(0, angle, 0));
        o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        // Reduce to the face seen head-on: the angle modulo 90, into [-45, 45] (exactly 45 would aim at an edge).
        float a = std::fmod(angle, 90.0f);
        if (a > 45.0f) a -= 90.0f;
        if (a < -45.0f) a += 90.0f;
        float rad = a * 3.14159265f / 180.0f;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit)) << "angle " << angle;
        EXPECT_NEAR(hit.Distance, 5.0f - 1.0f / std::cos(rad), 1e-4f) << "angle " << angle;
        Vector3 expectedNormal = Quaternion::Euler(0, a, 0) * Vector3::Back();
        EXPECT_TRUE(VecNear(hit.Normal, expectedNormal, 1e-4f)) << "angle " << angle;
        EXPECT_NEAR(hit.Normal.Magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(PhysicsQueries, ScaledAndRotatedBoxes) {
    // Scale 2 on X and a box size of 3 make the box 6 wide; after 90 degrees about Y that width lies along Z.
    GameObject& o = world.Create("Long");
    o.GetTransform().SetLocalScale({2, 1, 1});
    o.GetTransform().SetPositionAndRotation({0, 0, 10}, Quaternion::Euler(0, 90, 0));
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.SetSize({3, 1, 1});
    c.SetCenter({0.5f, 0, 0});  // local +X is world -Z after the turn: centre at z = 10 - 0.5 * 2
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.Distance, 9.0f - 3.0f, 1e-4f);
    EXPECT_TRUE(VecNear(hit.Normal, Vector3::Back(), 1e-5f));
    // From the side, its thickness along X is 1: faces at x = +-0.5 around z = 9.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 9}, Vector3::Right(), hit));
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
    EXPECT_TRUE(VecNear(hit.Normal, Vector3::Left(), 1e-5f));
    // A unit box turned 45 degrees about Y is the diamond |dx| + |dz| <= 0.707 around its centre. A ray parallel to
    // one of its edges on the line dx + dz = 0.9 crosses the corner of its world AABB (at dx = dz = 0.45) but
    // never the box itself.
    GameObject& d = world.Create("Diamond");
    d.GetTransform().SetPositionAndRotation({20, 0, 0}, Quaternion::Euler(0, 45, 0));
    d.AddComponent<BoxCollider>();
    const Vector3 along{1, 0, -1};
    EXPECT_FALSE(Physics::Raycast({15, 0, 5.9f}, along, hit, 20.0f));
    // On the line dx + dz = 0.5, points (s, 0.5 - s) enter the diamond where 0.5 - 2s = 0.707, at
    // s = -(0.707 - 0.5) / 2, coming from s = -5; the ray's length per unit of s is sqrt(2).
    ASSERT_TRUE(Physics::Raycast({15, 0, 5.5f}, along, hit, 20.0f));
    EXPECT_NEAR(hit.Distance, (5.0f - (std::sqrt(0.5f) - 0.5f) / 2.0f) * std::sqrt(2.0f), 1e-4f);
    EXPECT_TRUE(VecNear(hit.Normal, Vector3{-1, 0, 1}.Normalized(), 1e-5f));
}

TEST_F(PhysicsQueries, ChildOfAMovedParentFollowsAtOnce) {
    GameObject& parent = world.Create("Platform");
    GameObject& child = world.Create("Step");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 1, 0});
    BoxCollider& c = child.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    EXPECT_FLOAT_EQ(hit.Distance, 3.5f);
    // Move and turn the parent: the child's box is now at (10, 1, 0)... rotated 90 about Z it sits at (9, 0, 0).
    parent.GetTransform().SetPosition({10, 0, 0});
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, Vector3::Down(), hit));
    EXPECT_EQ(hit.Collider, &c);
    EXPECT_FLOAT_EQ(hit.Distance, 3.5f);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit));
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, Vector3::Down(), hit, 4.9f)) << "the child swung to x = 9";
    ASSERT_TRUE(Physics::Raycast({9, 5, 0}, Vector3::Down(), hit));
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-4f);
    // Parent scale reaches the child too: scale 4 makes the child's box 4 tall around (6, 0, 0)... at (10 - 4).
    parent.GetTransform().SetLocalScale({4, 4, 4});
    ASSERT_TRUE(Physics::Raycast({6, 5, 0}, Vector3::Down(), hit));
    EXPECT_NEAR(hit.Distance, 3.0f, 1e-4f);
}

TEST_F(PhysicsQueries, ResizingAndRecentringAtRunTime) {
    BoxCollider& c = Box({0, 0, 0});
    RaycastHit hit;
    c.SetSize({1, 4, 1});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
    EXPECT_FLOAT_EQ(hit.Distance, 8.0f);
    c.SetCenter({0, -3, 0});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down(), hit));
    EXPECT_FLOAT_EQ(hit.Distance, 11.0f);
    // Moves far beyond the tree's margin, many times in one frame, all seen.
    for (int i = 1; i <= 20; ++i) {
        c.GetTransform().SetPosition({static_cast<float>(i * 7), 0, 0});
        ASSERT_TRUE(Physics::Raycast({i * 7.0f, 10, 0}, Vector3::Down(), hit)) << i;
        EXPECT_FLOAT_EQ(hit.Distance, 11.0f);
    }
}

TEST_F(PhysicsQueries, RaycastAllIsSortedByDistance) {
    BoxCollider& b = Box({6, 0, 0}, Vector3::One(), Quaternion::Identity(), 0, "B");
    BoxCollider& d = Box({12, 0, 0}, Vector3::One(), Quaternion::Identity(), 0, "D");
    BoxCollider& a = Box({3, 0, 0}, Vector3::One(), Quaternion::Identity(), 0, "A");
    BoxCollider& c = Box({9, 0, 0}, Vector3::One(), Quaternion::Identity(), 0, "C");
    Box({3, 5, 0});  // off the ray
    std::vector<RaycastHit> all;
    ASSERT_EQ(Physics::RaycastAll(Vector3::Zero(), Vector3::Right(), all), 4);
    const BoxCollider* expected[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[static_cast<size_t>(i)].Collider, expected[i]) << i;
        EXPECT_FLOAT_EQ(all[static_cast<size_t>(i)].Distance, 2.5f + 3.0f * static_cast<float>(i));
    }
    EXPECT_EQ(Physics::RaycastAll(Vector3::Zero(), Vector3::Right(), all, 9.0f), 3);
    // A span too small keeps the nearest ones.
    RaycastHit two[2];
    ASSERT_EQ(Physics::RaycastAll(Vector3::Zero(), Vector3::Right(), two), 2);
    EXPECT_EQ(two[0].Collider, &a);
    EXPECT_EQ(two[1].Collider, &b);
    // Reversed direction: D first.
    RaycastHit four[8];
    ASSERT_EQ(Physics::RaycastAll({20, 0, 0}, Vector3::Left(), four), 4);
    EXPECT_EQ(four[0].Collider, &d);
    EXPECT_EQ(four[3].Collider, &a);
}

TEST_F(PhysicsQueries, OverlapBoxFindsOrientedOverlapsInCreationOrder) {
    BoxCollider& first = Box({0, 0, 0});
    BoxCollider& second = Box({2, 0, 0});
    BoxCollider& diamond = Box({1.2f, 0, 2}, Vector3::One(), Quaternion::Euler(0, 45, 0));
    Box({10, 0, 0});
    std::vector<BoxCollider*> found;
    // Half extents 1 around (1, 0, 0): x in [0, 2] reaches into the first (up to 0.5) and the second (from 1.5).
    ASSERT_EQ(Physics::OverlapBox({1, 0, 0}, {1, 0.1f, 0.1f}, found), 2);
    EXPECT_EQ(found[0], &first);
    EXPECT_EQ(found[1], &second);
    // The query box reaches z = 1.3; the diamond's corner nearest it is at z = 2 - 0.707 = 1.29.
    EXPECT_EQ(Physics::OverlapBox({1.2f, 0, 1.0f}, {0.1f, 0.1f, 0.3f}, found), 1);
    EXPECT_EQ(found[0], &diamond);
    EXPECT_EQ(Physics::OverlapBox({1.2f, 0, 1.0f}, {0.1f, 0.1f, 0.28f}, found), 0);
    // The same query box turned 90 degrees about Y no longer reaches along Z.
    EXPECT_EQ(Physics::OverlapBox({1.2f, 0, 1.0f}, {0.1f, 0.1f, 0.3f}, found, Quaternion::Euler(0, 90, 0)), 0);
    BoxCollider* one[1];
    EXPECT_EQ(Physics::OverlapBox({1, 0, 0}, {5, 5, 5}, one), 1);
    // Layer masks and triggers apply as for rays.
    second.SetTrigger(true);
    EXPECT_EQ(Physics::OverlapBox({1, 0, 0}, {1, 0.1f, 0.1f}, found), 1);
    EXPECT_EQ(Physics::OverlapBox({1, 0, 0}, {1, 0.1f, 0.1f}, found, Quaternion::Identity(), LayerMask::AllLayers,
                                  QueryTriggerInteraction::Collide),
              2);
    EXPECT_EQ(
        Physics::OverlapBox({1, 0, 0}, {1, 0.1f, 0.1f}, found, Quaternion::Identity(), LayerMask::GetMask("Water")), 0);
}

TEST_F(PhysicsQueries, TreesAgreeWithBruteForceOnRandomLevels) {
    // 1,000 random boxes (half of them turned, some scaled), then many rays short and long; each nearest hit is
    // checked against a plain loop over every collider that maps the ray into the box's own frame with the
    // transform's inverse matrix and the math library's slab test. Checked with the colliders in the dynamic
    // tree, then in the static tree, then split between both.
    platform::Random rng(1234);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 1000; ++i) {
        Vector3 p{rng.Range(-50.0f, 50.0f), rng.Range(-10.0f, 10.0f), rng.Range(-50.0f, 50.0f)};
        Quaternion r =
            rng.Bool() ? Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f))
                       : Quaternion::Identity();
        BoxCollider& b = Box(p, {rng.Range(0.2f, 4.0f), rng.Range(0.2f, 4.0f), rng.Range(0.2f, 4.0f)}, r, rng.Int(4));
        if (rng.Int(4) == 0) b.GetTransform().SetLocalScale({rng.Range(0.5f, 2.0f), 1.0f, rng.Range(0.5f, 2.0f)});
        boxes.push_back(&b);
    }
    // Move a tenth of them again so the tree's reinsertion path is exercised, too.
    for (int i = 0; i < 100; ++i)
        boxes[static_cast<size_t>(rng.Int(1000))]->GetTransform().Translate(
            {rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)}, platform::Space::World);

    auto bruteForce = [&](Vector3 o, Vector3 d, float maxDistance, int32_t mask) {
        float best = maxDistance;
        BoxCollider* bestCollider = nullptr;
        for (BoxCollider* c : boxes) {
            if (!LayerMask::Contains(mask, c->GetGameObject().Layer())) continue;
            platform::Matrix4x4 toLocal = c->GetTransform().WorldToLocalMatrix();
            Vector3 lo = toLocal.MultiplyPoint3x4(o);
            Vector3 ld = toLocal.MultiplyVector(d);
            platform::Bounds local = platform::Bounds::FromCenterSize(c->Center, c->Size);
            if (local.Contains(lo)) continue;
            float localDistance = 0.0f;
            if (!local.IntersectRay(lo, ld, 1e30f, localDistance)) continue;
            float t = localDistance / ld.Magnitude();  // the local direction's length is the world-to-local stretch
            if (t <= best) {
                best = t;
                bestCollider = c;
            }
        }
        return std::pair{bestCollider, best};
    };

    int hits = 0, checked = 0;
    auto checkRays = [&](int count, const char* phase) {
        for (int i = 0; i < count; ++i) {
            Vector3 o{rng.Range(-55.0f, 55.0f), rng.Range(-12.0f, 12.0f), rng.Range(-55.0f, 55.0f)};
            Vector3 d = i % 11 == 0 ? Vector3::Down() : rng.OnUnitSphere();
            float len = i % 2 == 0 ? rng.Range(0.1f, 3.0f) : 50.0f;
            int32_t mask = i % 3 == 0 ? LayerMask::AllLayers : (1 << rng.Int(4)) | (1 << rng.Int(4));
            auto [expected, expectedDistance] = bruteForce(o, d, len, mask);
            RaycastHit hit;
            bool got = Physics::Raycast(o, d, hit, len, mask);
            ++checked;
            if (!expected) {
                EXPECT_FALSE(got) << phase << " ray " << i << " hit " << hit.Distance
                                  << " where brute force found nothing";
                continue;
            }
            ++hits;
            ASSERT_TRUE(got) << phase << " ray " << i << " missed; brute force hit at " << expectedDistance;
            EXPECT_NEAR(hit.Distance, expectedDistance, 2e-3f) << phase << " ray " << i;
            // Different colliders only when two are hit at (nearly) the same distance.
            if (hit.Collider != expected) {
                auto [other, d2] = bruteForce(o, d, hit.Distance + 2e-3f, mask);
                (void)other;
                EXPECT_NEAR(d2, hit.Distance, 2e-3f) << phase << " ray " << i;
            }
            EXPECT_TRUE(VecNear(hit.Point, o + d * hit.Distance, 1e-3f));
            EXPECT_NEAR(hit.Normal.Magnitude(), 1.0f, 1e-4f);
            EXPECT_LT(Vector3::Dot(hit.Normal, d), 0.0f) << "the entered face faces the ray";
        }
    };
    PhysicsWorld& physics = world.Engine().GetSystem<PhysicsWorld>();
    // Just created, every collider is still in the dynamic tree.
    checkRays(1500, "dynamic");
    EXPECT_EQ(physics.StaticColliderCount(), 0);
    // A frame later the ones that never moved are in the static tree, the moved ones still dynamic; every
    // vector width of the static walk must agree.
    world.Step();
    EXPECT_GT(physics.StaticColliderCount(), 800);
    EXPECT_EQ(physics.StaticColliderCount() + physics.Tree().ProxyCount(), 1000);
    for (int lanes : {0, 4, 1}) {
        if (!platform::StaticTree::UseRayLanes(lanes)) continue;
        checkRays(800, lanes == 0 ? "static, best width" : (lanes == 4 ? "static, 4 wide" : "static, scalar"));
    }
    platform::StaticTree::UseRayLanes(0);
    // Moving some static boxes sends them back to the dynamic tree, and the old static leaves must not answer.
    for (int i = 0; i < 50; ++i)
        boxes[static_cast<size_t>(rng.Int(1000))]->GetTransform().Translate({0, rng.Range(1.0f, 5.0f), 0},
                                                                            platform::Space::World);
    checkRays(800, "after moves");
    // Layer changes reach both trees' answers at once, whichever tree the collider is in.
    for (int i = 0; i < 300; ++i) boxes[static_cast<size_t>(rng.Int(1000))]->GetGameObject().SetLayer(rng.Int(4));
    checkRays(800, "after layer changes");
    // Enough rays actually hit something for the comparison to mean anything.
    EXPECT_GT(hits, 500);
    EXPECT_TRUE(physics.Tree().Validate());
}
