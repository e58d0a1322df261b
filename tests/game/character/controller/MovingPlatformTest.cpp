#include "game/character/controller/MovingPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace {

using GameEngine::CharacterControllerAbility;
using GameEngine::CycleOptions;
using GameEngine::MovingPlatform;
using GameEngine::PathMovementElement;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::CharacterScene;

constexpr float Dt = CharacterScene::Dt;

class MovingPlatformTest : public ::testing::Test {
protected:
    static constexpr float Thickness = 0.5f;

    // A 4 × 0.5 × 4 platform centred at `center` on the moving-platform layer, travelling by `travel` (and
    // back, unless OnlyOnce) from where it stands.
    MovingPlatform& Platform(Vector3 center, Vector3 travel, float speed = 2.0f,
                             CycleOptions cycle = CycleOptions::BackAndForth) {
        platform::GameObject& o = Scene.Box("Moving Platform", center, {4.0f, Thickness, 4.0f}, "MovingPlatforms");
        auto& p = o.AddComponent<MovingPlatform>();
        p.PathElements = {PathMovementElement{{0, 0, 0}, 0.0f}, PathMovementElement{travel, 0.0f}};
        p.MovementSpeed = speed;
        p.CycleOption = cycle;
        return p;
    }
    static float Top(const MovingPlatform& p) { return p.GetTransform().Position().y + Thickness * 0.5f; }

    // A bare controller with no Character: the registry never runs it, so it stays where it is put.
    CharacterControllerAbility& StillRider(Vector3 feet) {
        platform::Engine::CreationBatch batch(Scene.Engine());
        platform::GameObject& o = Scene.Create("Rider");
        o.GetTransform().SetPosition(feet);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {1, 2, 1};
        box.Center = {0, 1, 0};
        return o.AddComponent<CharacterControllerAbility>();
    }

    CharacterScene Scene;
};

TEST_F(MovingPlatformTest, AScriptActivatedPlatformWaitsForItsAuthorization) {
    MovingPlatform& p = Platform({0, 0, 0}, {5, 0, 0});
    p.ScriptActivated = true;
    Scene.Step(10);
    EXPECT_EQ(p.GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(p.CurrentSpeed(), Vector3::Zero());
    p.AuthorizeMovement();
    Scene.Step(3);
    EXPECT_GT(p.GetTransform().Position().x, 0.0f);
    p.ToggleMovementAuthorization();
    EXPECT_FALSE(p.MovementAuthorized());
    const Vector3 stopped = p.GetTransform().Position();
    Scene.Step();
    EXPECT_EQ(p.GetTransform().Position(), stopped);
    EXPECT_EQ(p.CurrentSpeed(), Vector3::Zero());
    p.SetMovementAuthorization(true);
    Scene.Step();
    EXPECT_GT(p.CurrentSpeed().x, 0.0f);
}

TEST_F(MovingPlatformTest, ARiderMovesItOnlyWithItsFeetWithinToleranceOfTheTop) {
    // One platform per case, side by side; each travels sideways, so its top stays at y = 0.25 while the
    // feet are tested against it. The tolerance is 0.05 below the top.
    struct Case {
        float BelowTop;
        bool Moves;
    };
    const Case cases[] = {{0.06f, false}, {0.04f, true}, {-0.05f, true}};
    std::vector<MovingPlatform*> platforms;
    std::vector<CharacterControllerAbility*> riders;
    for (int i = 0; i < 3; ++i) {
        const Vector3 center(20.0f * static_cast<float>(i), 0.0f, 0.0f);
        MovingPlatform& p = Platform(center, {5, 0, 0});
        p.OnlyMovesWhenPlayerIsColliding = true;
        platforms.push_back(&p);
        riders.push_back(&StillRider(center + Vector3(0.0f, Thickness * 0.5f - cases[i].BelowTop, 0.0f)));
    }
    Scene.Step(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(platforms[i]->GetTransform().Position().x, 20.0f * static_cast<float>(i)) << "no rider recorded yet";
        platforms[i]->CheckColliderOnEnter(riders[i]->GetComponent<platform::BoxCollider>());
        EXPECT_TRUE(platforms[i]->CollidingWithPlayer());
    }
    Scene.Step(3);
    for (int i = 0; i < 3; ++i) {
        const bool moved = platforms[i]->GetTransform().Position().x > 20.0f * static_cast<float>(i);
        EXPECT_EQ(moved, cases[i].Moves) << "feet " << cases[i].BelowTop << " below the top";
        platforms[i]->CheckColliderOnExit(riders[i]->GetComponent<platform::BoxCollider>());
        EXPECT_FALSE(platforms[i]->CollidingWithPlayer());
    }
    std::vector<Vector3> left;
    for (auto* p : platforms) left.push_back(p->GetTransform().Position());
    Scene.Step(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(platforms[i]->GetTransform().Position(), left[i]) << "the rider left";
}

TEST_F(MovingPlatformTest, AColliderWithoutAControllerIsNotARider) {
    MovingPlatform& p = Platform({0, 0, 0}, {5, 0, 0});
    p.OnlyMovesWhenPlayerIsColliding = true;
    platform::GameObject& crate = Scene.Box("Crate", {0, 1, 0}, {1, 1, 1});
    p.CheckColliderOnEnter(crate.GetComponent<platform::BoxCollider>());
    p.CheckColliderOnEnter(nullptr);
    Scene.Step(5);
    EXPECT_FALSE(p.CollidingWithPlayer());
    EXPECT_EQ(p.GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(MovingPlatformTest, EnteringTheTriggerZoneAuthorizesAndMayRestartTheWalk) {
    MovingPlatform& p = Platform({0, 0, 0}, {3, 0, 0}, 6.0f, CycleOptions::OnlyOnce);
    p.ScriptActivated = true;
    Scene.Step();  // starting resets the authorization
    EXPECT_FALSE(p.MovementAuthorized());
    p.OnTriggerZoneEnter();
    EXPECT_TRUE(p.MovementAuthorized());
    Scene.Step(60);
    ASSERT_TRUE(p.EndReached());
    // Without ReturnWhenTriggerZoneExit, leaving changes nothing and entering again does not restart.
    p.OnTriggerZoneExit();
    p.OnTriggerZoneEnter();
    EXPECT_TRUE(p.EndReached());
    p.ReturnWhenTriggerZoneExit = true;
    p.OnTriggerZoneEnter();
    EXPECT_FALSE(p.EndReached());
    EXPECT_EQ(p.CurrentIndex(), 1);
    p.ForbidMovement();
    p.OnTriggerZoneExit();
    EXPECT_TRUE(p.MovementAuthorized());
    EXPECT_FALSE(p.EndReached());
}

// --- Riding, with the real controller and registry ---------------------------------------------------------

struct RideCase {
    const char* Name;
    Vector3 Travel;
};

class MovingPlatformRideTest : public MovingPlatformTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(MovingPlatformRideTest, TheRiderStaysOnThePlatformAllTheWay) {
    const RideCase c = GetParam();
    MovingPlatform& p = Platform({0, 5, 0}, c.Travel, 2.0f, CycleOptions::OnlyOnce);
    // Held until the rider has landed: a platform already going down would leave a rider dropped on it behind.
    p.ScriptActivated = true;
    CharacterParts rider = Scene.MakeCharacter({0.5f, Top(p) + CharacterScene::RayOffset, -0.5f});
    Scene.Step(3);
    ASSERT_TRUE(rider.Controller->State().IsCollidingBelow) << c.Name;
    p.AuthorizeMovement();
    const Vector3 offset = rider.Object->GetTransform().Position() - p.GetTransform().Position();
    int frames = 0;
    while (!p.EndReached() && frames++ < 600) {
        Scene.Step();
        SCOPED_TRACE(std::string(c.Name) + ", frame " + std::to_string(frames));
        ASSERT_TRUE(rider.Controller->State().IsCollidingBelow);
        // Carried exactly with the platform sideways, standing RayOffset above its top. The arrival frame
        // reports no speed although the platform made its last step in it, so there the rider may be left
        // up to one step (2 units/s × dt) behind.
        const float slack = p.EndReached() ? 2.0f * Dt + 1e-3f : 1e-3f;
        const Vector3 now = rider.Object->GetTransform().Position() - p.GetTransform().Position();
        ASSERT_NEAR(now.x, offset.x, slack);
        ASSERT_NEAR(now.z, offset.z, slack);
        ASSERT_NEAR(rider.Feet() - Top(p), CharacterScene::RayOffset, 2e-3f);
    }
    ASSERT_TRUE(p.EndReached()) << c.Name;
    // At 2 units/s the whole way takes |travel| / 2 s.
    EXPECT_NEAR(static_cast<float>(frames) * Dt, c.Travel.Magnitude() / 2.0f, 0.1f) << c.Name;
    EXPECT_LT(Vector3::Distance(p.GetTransform().Position(), Vector3(0, 5, 0) + c.Travel), p.MinDistanceToGoal);
}

INSTANTIATE_TEST_SUITE_P(Motions, MovingPlatformRideTest,
                         ::testing::Values(RideCase{"up", {0, 3, 0}}, RideCase{"down", {0, -3, 0}},
                                           RideCase{"sideways", {3, 0, 0}}, RideCase{"sideways along z", {0, 0, -3}},
                                           RideCase{"diagonally down", {2, -2, 2}}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(MovingPlatformTest, APlatformThatStopsCarriesNoOne) {
    // Stopped two ways: at the end of its path, and forbidden in the middle of a leg. Each time the rider
    // must stand still with it, not drift on at the platform's last speed.
    MovingPlatform& p = Platform({0, 5, 0}, {3, 0, 0}, 2.0f, CycleOptions::OnlyOnce);
    p.ScriptActivated = true;
    CharacterParts rider = Scene.MakeCharacter({0, Top(p) + CharacterScene::RayOffset, 0});
    Scene.Step();
    p.AuthorizeMovement();
    Scene.Step(40);
    ASSERT_GT(p.CurrentSpeed().x, 1.0f);
    ASSERT_GT(rider.Object->GetTransform().Position().x, 0.5f);

    p.ForbidMovement();
    Scene.Step();
    const Vector3 stoppedMidway = rider.Object->GetTransform().Position();
    Scene.Step(60);
    EXPECT_TRUE(Vector3::Approximately(rider.Object->GetTransform().Position(), stoppedMidway));
    EXPECT_TRUE(rider.Controller->State().IsCollidingBelow);

    p.AuthorizeMovement();
    int guard = 0;
    while (!p.EndReached() && guard++ < 600) Scene.Step();
    ASSERT_TRUE(p.EndReached());
    Scene.Step();
    const Vector3 atTheEnd = rider.Object->GetTransform().Position();
    Scene.Step(60);
    EXPECT_TRUE(Vector3::Approximately(rider.Object->GetTransform().Position(), atTheEnd));
    // Left at most the platform's last step behind: the arrival frame already reports no speed.
    EXPECT_NEAR(rider.Object->GetTransform().Position().x - p.GetTransform().Position().x, 0.0f, 2.0f * Dt + 1e-3f);
}

TEST_F(MovingPlatformTest, AFrozenClockMovesNeitherThePlatformNorItsRider) {
    MovingPlatform& p = Platform({0, 5, 0}, {0, 3, 0});
    CharacterParts rider = Scene.MakeCharacter({0, Top(p) + CharacterScene::RayOffset, 0});
    Scene.Step(20);
    const Vector3 before = rider.Object->GetTransform().Position();
    platform::Time::SetTimeScale(0.0f);
    Scene.Step(3);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(rider.Object->GetTransform().Position(), before);
}

}  // namespace
