// Local and world placement, parenting and conversions.

#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {
// Compares component by component with an absolute tolerance, because rotated positions carry
// float rounding. EXPECT rather than ASSERT lets the remaining checks run after a mismatch.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Transform, ChildFollowsRotatedScaledParent) {
    TestWorld world;
    auto& parent = world.Create("p").GetTransform();
    auto& child = world.Create("c").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    parent.SetLocalScale({2, 2, 2});
    // False keeps the child's local values instead of its world placement, so its local scale of 1
    // becomes a world scale of 2.
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // Local forward, doubled by the scale and turned to +X by the parent's quarter turn.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
    // A direction is only rotated and keeps its length of 1, while a vector is scaled as well and
    // comes out with length 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST(Transform, SetParentKeepsWorldPlacementByDefault) {
    TestWorld world;
    auto& parent = world.Create("p").GetTransform();
    auto& child = world.Create("c").GetTransform();
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(Quaternion::AngleAxis(45, Vector3::Up()));
    child.SetPosition({5, 5, 5});
    child.SetParent(&parent);
    ExpectNear(child.Position(), {5, 5, 5});
    // Only x changes, by +1, so the child's world x goes from 5 to 6 whatever the parent's turn.
    parent.SetPosition({2, 2, 3});
    ExpectNear(child.Position(), {6, 5, 5});
    child.SetParent(nullptr);
    ExpectNear(child.Position(), {6, 5, 5});
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST(Transform, RefusesCycles) {
    TestWorld world;
    auto& a = world.Create("a").GetTransform();
    auto& b = world.Create("b").GetTransform();
    b.SetParent(&a);
    // b already hangs under a, so this would close a loop. The refused call must leave both
    // existing links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(Transform, ObserversHearMovesOfParents) {
    struct Counter : TransformObserver {
        int n = 0;
        void OnTransformChanged() override { ++n; }
    } counter;
    TestWorld world;
    auto& parent = world.Create("p").GetTransform();
    auto& child = world.Create("c").GetTransform();
    child.SetParent(&parent);
    // Registered after SetParent, so the count covers just the parent's two moves.
    child.AddObserver(&counter);
    parent.SetPosition({1, 0, 0});
    (void)child.Position();
    parent.SetPosition({2, 0, 0});
    EXPECT_EQ(counter.n, 2);
    child.RemoveObserver(&counter);
}
