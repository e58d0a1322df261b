// Follow-target: axes switched off keep the start, smoothing or a jump to the goal, and the update moment chosen
// as seen by a component that reads the follower in its own per-frame update.

#include <gtest/gtest.h>

#include "game/camera/GEFollowTarget.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::GEFollowTarget;
using Modes = GameEngine::GEFollowTarget::Modes;
using platform::Vector3;
using tesmora::test::TestWorld;

// Notes where the follower stood when this component's per-frame update ran.
class PositionProbe : public platform::Component {
public:
    platform::GameObject* Watched = nullptr;
    Vector3 Seen{};
    // Watched is dereferenced unchecked, so it has to be set before the first step of the world
    // and its object has to outlive the probe.
    void Update() override { Seen = Watched->GetTransform().Position(); }
};

struct Scene {
    platform::GameObject* Target = nullptr;
    GEFollowTarget* Follower = nullptr;
};

// The batch lasts until the return, so the follower has its target, offset and mode before it
// wakes. It starts at height 2 while the offset alone would put it at 1, which lets a test tell a
// kept height from a followed one.
Scene Make(TestWorld& world, Modes mode, bool interpolate, bool followY = true) {
    Scene s;
    platform::Engine::CreationBatch batch(world.Engine());
    s.Target = &world.Create("Target");
    s.Follower = &world.CreateWith<GEFollowTarget>("Follower");
    s.Follower->GetTransform().SetPosition({0, 2, 0});
    s.Follower->Target = s.Target;
    s.Follower->Offset = {0, 1, -3};
    s.Follower->UpdateMode = mode;
    s.Follower->InterpolateMovement = interpolate;
    s.Follower->FollowY = followY;
    return s;
}

TEST(GEFollowTarget, AnAxisThatDoesNotFollowKeepsItsStartInEveryMode) {
    for (Modes mode : {Modes::Update, Modes::FixedUpdate, Modes::LateUpdate})
        for (bool interpolate : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << interpolate);
            TestWorld world;
            Scene s = Make(world, mode, interpolate, false);
            // This frame lets the follower take its start height of 2 before the target moves.
            world.Step();
            s.Target->GetTransform().SetPosition({4, 9, 6});
            world.Step();
            const Vector3 after = s.Follower->GetTransform().Position();
            EXPECT_FLOAT_EQ(after.y, 2.0f);
            // With smoothing, one frame covers only part of the way from x = 0 to x = 4. Without
            // it the follower lands on target plus offset at once: x = 4 + 0, z = 6 - 3 = 3, while
            // y stays 2 instead of becoming 9 + 1 = 10.
            if (interpolate) {
                EXPECT_GT(after.x, 0.0f);
                EXPECT_LT(after.x, 4.0f);
            } else {
                EXPECT_FLOAT_EQ(after.x, 4.0f);
                EXPECT_FLOAT_EQ(after.z, 3.0f);
            }
            world.StepSeconds(3.0f);
            const Vector3 settled = s.Follower->GetTransform().Position();
            EXPECT_NEAR(settled.x, 4.0f, 1e-3f);
            EXPECT_NEAR(settled.z, 3.0f, 1e-3f);
            EXPECT_FLOAT_EQ(settled.y, 2.0f);
        }
}

TEST(GEFollowTarget, MovesInTheChosenMomentOfTheFrame) {
    struct Case {
        Modes mode;
        bool movedBeforeLaterUpdates;   // the physics step and the follower's own update come before the probe's
    };
    for (Case c : {Case{Modes::Update, true}, Case{Modes::FixedUpdate, true}, Case{Modes::LateUpdate, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestWorld world;
        Scene s = Make(world, c.mode, false);
        // Made after the follower, since the Update case needs the probe's update to run after the
        // follower's in the same frame.
        auto& probe = world.CreateWith<PositionProbe>("Probe");
        probe.Watched = &s.Follower->GetGameObject();
        world.Step();
        s.Target->GetTransform().SetPosition({5, 0, 0});
        world.Step();
        const Vector3 goal{5, 1, -3};
        // In the LateUpdate case the probe still sees the place reached in the first frame, (0, 1,
        // -3), and so misses the goal by 5 in x.
        EXPECT_EQ(probe.Seen == goal, c.movedBeforeLaterUpdates);
        EXPECT_EQ(s.Follower->GetTransform().Position(), goal) << "moved by the end of the frame either way";
    }
}

TEST(GEFollowTarget, StoppedItStaysAndStartingAgainTakesANewStart) {
    TestWorld world;
    Scene s = Make(world, Modes::Update, false, false);
    world.Step();
    const Vector3 stoppedAt = s.Follower->GetTransform().Position();
    s.Follower->StopFollowing();
    s.Target->GetTransform().SetPosition({5, 0, 0});
    // Several frames, so that a delayed move would show as well.
    world.Step(3);
    EXPECT_EQ(s.Follower->GetTransform().Position(), stoppedAt);
    s.Follower->GetTransform().SetPosition({0, 7, 0});
    s.Follower->StartFollowing();
    world.Step();
    // x and z come from the target plus the offset; y is the 7 set just before the restart, not
    // the 2 kept from the first start.
    EXPECT_EQ(s.Follower->GetTransform().Position(), (Vector3{5, 7, -3}));
}

}  // namespace
