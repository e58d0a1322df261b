// The rig follow: frozen axes keep their start, the others close in on the target with damping; stopping lifts the
// rig above the last followed point and lets the target go; without a target the rig waits for the player.

#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/CameraFollow.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CameraFollow;
using platform::Vector3;
using tesmora::test::TestWorld;

// Each test places a rig and usually a target, lets the damping run for several seconds and
// compares the rig with its goal: the target's position plus DistanceToTarget on x and z and plus
// a height on y, with a frozen axis left at its start. The distance of 1 and following height of 3
// are set by the tests themselves, so a target at z = 4 gives a goal of z = 5 and y = 3.
class CameraFollowTest : public ::testing::Test {
protected:
    // The creation batch stays open until the helper returns, so it spans both the adding of the
    // component and the setting of its fields. X is frozen unless a test asks otherwise; a null
    // target is allowed.
    CameraFollow& MakeRig(Vector3 at, platform::GameObject* target, bool freezeX = true, bool freezeZ = false) {
        platform::Engine::CreationBatch batch(world.Engine());
        platform::GameObject& rig = world.Create("Camera Rig");
        rig.GetTransform().SetPosition(at);
        auto& follow = rig.AddComponent<CameraFollow>();
        follow.TargetToFollow = target;
        follow.FreezeX = freezeX;
        follow.FreezeZ = freezeZ;
        follow.DistanceToTarget = 1.0f;
        follow.HeightAboveWhenFollowing = 3.0f;
        return follow;
    }
    platform::GameObject& MakeTarget(Vector3 at, const char* tag = "Untagged") {
        platform::GameObject& t = world.Create("Target");
        t.SetTag(tag);
        t.GetTransform().SetPosition(at);
        return t;
    }
    static Vector3 At(const CameraFollow& f) { return f.GetTransform().Position(); }

    TestWorld world;
};

TEST_F(CameraFollowTest, FrozenAxesKeepTheirStartWhileTheOthersCloseIn) {
    struct Case {
        bool freezeX, freezeZ;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.freezeX << c.freezeZ);
        // A fresh world for each case keeps the rigs and targets of earlier cases out of it.
        TestWorld local;
        platform::GameObject& target = platform::GameObject::Create("Target");
        target.GetTransform().SetPosition({8, 0, 4});
        platform::GameObject& rig = platform::GameObject::Create("Rig");
        rig.GetTransform().SetPosition({2, 10, -10});
        auto& follow = rig.AddComponent<CameraFollow>();
        follow.TargetToFollow = &target;
        follow.FreezeX = c.freezeX;
        follow.FreezeZ = c.freezeZ;
        follow.DistanceToTarget = 1.0f;
        follow.HeightAboveWhenFollowing = 3.0f;
        local.Step();
        const Vector3 first = At(follow);
        // Ten seconds let the damping close the gap to within the 1e-3 tolerance. With only x
        // frozen the rig goes from (2, 10, -10) to (2, 3, 5).
        local.StepSeconds(10.0f);
        const Vector3 last = At(follow);
        // Goal: the target plus the distance on x and z, plus the following height on y.
        EXPECT_NEAR(last.x, c.freezeX ? 2.0f : 9.0f, 1e-3f);
        EXPECT_NEAR(last.z, c.freezeZ ? -10.0f : 5.0f, 1e-3f);
        EXPECT_NEAR(last.y, 3.0f, 1e-3f);
        // Damped: the first frame covers only a small share of the way.
        EXPECT_GT(first.y, 9.0f);
        // Of the 7 units from height 10 down to 3, the first frame may cover less than one, but
        // must cover some.
        EXPECT_LT(first.y, 10.0f);
    }
}

TEST_F(CameraFollowTest, StoppingLiftsTheRigAboveTheLastFollowedPointAndLetsTheTargetGo) {
    platform::GameObject& target = MakeTarget({0, 0, 4});
    CameraFollow& follow = MakeRig({0, 0, 0}, &target);
    // Long enough to settle at y = 3 and z = 5, the state from which the rise is measured.
    world.StepSeconds(6.0f);
    follow.StopFollowingAndChangeHeight();
    target.GetTransform().SetPosition({0, -20, 40});   // falls away
    float previousY = At(follow).y;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        // Holds only while HeightAboveWhenNotFollowing is greater than the following height of 3,
        // as the rig starts from there.
        EXPECT_GT(At(follow).y, previousY) << "rises smoothly";
        previousY = At(follow).y;
    }
    world.StepSeconds(10.0f);
    // Height is measured from the target's last followed y of 0, not from the -20 it has fallen
    // to; z likewise stays at 4 + 1.
    EXPECT_NEAR(At(follow).y, 0.0f + follow.HeightAboveWhenNotFollowing, 1e-3f);
    EXPECT_NEAR(At(follow).z, 5.0f, 1e-3f);
    follow.StartFollowingAndChangeHeight();
    world.StepSeconds(10.0f);
    // Following again picks up the target where it is now, so z goes to 40 + 1. The way is 36
    // units long and the tolerance wider than above.
    EXPECT_NEAR(At(follow).z, 41.0f, 1e-2f);
}

TEST_F(CameraFollowTest, WithoutATargetTheRigWaitsForThePlayer) {
    CameraFollow& follow = MakeRig({0, 10, -10}, nullptr);
    world.Step(5);
    // An exact comparison: without a target the rig must not drift at all.
    EXPECT_EQ(At(follow), (Vector3{0, 10, -10}));
    // The level makes its player after the rig started.
    platform::GameObject& player = MakeTarget({0, 0, 6}, "Player");
    world.StepSeconds(10.0f);
    // No event is raised in this test, so the rig has to find the tagged object during its own
    // frames.
    EXPECT_EQ(follow.TargetToFollow.Get(), &player);
    EXPECT_NEAR(At(follow).z, 7.0f, 1e-3f);
    EXPECT_NEAR(At(follow).y, 3.0f, 1e-3f);
}

TEST_F(CameraFollowTest, TheLevelStartHandsThePlayerOverInPlaceOfTheAuthoredTarget) {
    // Left untagged, so only the authored reference leads the rig to it.
    platform::GameObject& marker = MakeTarget({0, 0, -30});
    CameraFollow& follow = MakeRig({0, 0, 0}, &marker);
    world.Step();
    platform::GameObject& player = MakeTarget({0, 0, 6}, "Player");
    GameEngine::EventManager::TriggerEvent(GameEngine::EngineEvent(GameEngine::EngineEventTypes::LevelStart));
    // Checked before another frame runs: the handover happens inside TriggerEvent. The rig then
    // settles at 6 + 1 instead of the marker's -30 + 1.
    EXPECT_EQ(follow.TargetToFollow.Get(), &player);
    world.StepSeconds(10.0f);
    EXPECT_NEAR(At(follow).z, 7.0f, 1e-3f);
}

}  // namespace
