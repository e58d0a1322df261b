/*
 * Turns a parent in steps while its child carries the component, and checks after each world step
 * that the child's world rotation still equals the one read when the component was added.
 */
#include "game/character/controller/RotationStabilitor.h"

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

TEST(RotationStabilitor, KeepsTheWorldRotationItWasCreatedWithWhateverItsParentDoes) {
    tesmora::test::TestWorld world;
    platform::GameObject& parent = world.Create("Turntable");
    platform::GameObject& child = world.Create("Label");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    // The rotation must be set before this line: the captured value is compared below with no
    // world step in between.
    auto& pin = child.AddComponent<GameEngine::RotationStabilitor>();
    const Quaternion created = child.GetTransform().Rotation();
    EXPECT_EQ(pin.CapturedRotation(), created);
    for (int i = 0; i < 10; ++i) {
        // Ten turns of 17 degrees add up to 170.
        parent.GetTransform().Rotate({0, 0, 17});
        world.Step();
        EXPECT_LT(Quaternion::Angle(child.GetTransform().Rotation(), created), 1e-3f);
    }
    // Only the rotation is pinned: the child still moves with its parent.
    parent.GetTransform().SetPosition({3, 0, 0});
    world.Step();
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().Position(), Vector3(3, 0, 0)));
}

}  // namespace
