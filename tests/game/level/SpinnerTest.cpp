// Spinner: turns its object about its own axis at its rate, whatever way the object was already turned.

#include "game/level/Spinner.h"

#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

TEST(Spinner, TurnsAboutItsOwnAxisAtItsRate) {
    tesmora::test::TestWorld world;
    platform::GameObject& o = world.Create("Swirl");
    // Tipped so its own forward points up, as the exit's swirl is: the turn is then about the world's up.
    o.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& spinner = o.AddComponent<GameEngine::Spinner>();
    spinner.DegreesPerSecond = 90.0f;
    const Vector3 forwardBefore = o.GetTransform().Forward();
    const Vector3 rightBefore = o.GetTransform().Right();
    spinner.Turn(1.0f);
    EXPECT_NEAR((o.GetTransform().Forward() - forwardBefore).Magnitude(), 0.0f, 1e-4f) << "the axis itself stays";
    EXPECT_NEAR(Vector3::Dot(o.GetTransform().Right(), rightBefore), 0.0f, 1e-4f) << "a quarter turn in one second";
    EXPECT_NEAR(std::fabs(o.GetTransform().Right().y), 0.0f, 1e-4f) << "turning in the horizontal plane";

    const Quaternion now = o.GetTransform().Rotation();
    spinner.Axis = Vector3::Zero();
    spinner.Turn(1.0f);
    spinner.Axis = Vector3::Forward();
    spinner.Turn(0.0f);
    spinner.Turn(-1.0f);
    EXPECT_GT(std::fabs(Quaternion::Dot(o.GetTransform().Rotation(), now)), 0.99999f) << "nothing to turn about, no time";

    // The frame's update turns by the frame's time: a second of frames is a quarter turn again.
    world.Step(60);
    EXPECT_NEAR(Vector3::Dot(o.GetTransform().Right(), rightBefore), -1.0f, 2e-3f);
}

}  // namespace
