#include "game/character/abilities/CharacterMovement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/SurfaceModifier.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterMovement;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::CharacterScene;
using Axis = CharacterMovement::MovementAxis;
using Movement = GameEngine::CharacterStates::MovementStates;
using Types = Character::CharacterTypes;

constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(CharacterMovementMapping, InputsLandOnTheirAxesScaledByTheirMagnitudes) {
    tesmora::test::TestWorld world;
    auto& m = world.CreateWith<CharacterMovement>("Mapper");
    struct Case {
        const char* Name;
        Axis Horizontal, Vertical;
        float HorizontalMagnitude, VerticalMagnitude;
        Vector3 Input, Expected;
    };
    const Case cases[] = {
        {"default axes", Axis::X, Axis::Z, 1, 1, {0.3f, 0, -0.8f}, {0.3f, 0, -0.8f}},
        {"magnitudes", Axis::X, Axis::Z, 2, 0.5f, {1, 0, 1}, {2, 0, 0.5f}},
        {"vertical input drives y", Axis::X, Axis::Y, 1, 1, {0.2f, 0, 0.7f}, {0.2f, 0.7f, 0}},
        // One shared axis: only the stronger input counts.
        {"same axis, vertical stronger", Axis::X, Axis::X, 1, 1, {0.3f, 0, -0.8f}, {-0.8f, 0, 0}},
        {"same axis, horizontal stronger", Axis::Z, Axis::Z, 3, 1, {-0.9f, 0, 0.5f}, {0, 0, -2.7f}},
        // A magnitude of 0 gives 0 even for an unbounded value (a limit taken from an unscaled player axis).
        {"zero magnitude stays zero", Axis::X, Axis::Z, 0, 1, {Inf, 0, Inf}, {0, 0, Inf}},
    };
    for (const Case& c : cases) {
        m.HorizontalMovementAxis = c.Horizontal;
        m.VerticalMovementAxis = c.Vertical;
        m.HorizontalMovementMagnitude = c.HorizontalMagnitude;
        m.VerticalMovementMagnitude = c.VerticalMagnitude;
        const Vector3 got = m.NormalizeMovement(c.Input);
        for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(got[a], c.Expected[a]) << c.Name << ", axis " << a;
    }
}

TEST(CharacterMovementMapping, OriginalizingUndoesTheMappingAndAZeroMagnitudeMeansNoLimit) {
    tesmora::test::TestWorld world;
    auto& m = world.CreateWith<CharacterMovement>("Mapper");
    m.HorizontalMovementMagnitude = 2.0f;
    m.VerticalMovementMagnitude = 0.5f;
    EXPECT_EQ(m.OriginalizeMovement(m.NormalizeMovement({0.4f, 0, -0.6f})), Vector3(0.4f, 0, -0.6f));
    platform::LogCapture log;
    m.HorizontalMovementMagnitude = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const Vector3 back = m.OriginalizeMovement({0.0f, 0, 0.25f});
        EXPECT_TRUE(std::isinf(back.x));
        EXPECT_FLOAT_EQ(back.z, 0.5f);
    }
    // Said once, not every frame.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

class CharacterMovementTest : public ::testing::Test {
protected:
    // A player standing on the floor, settled for a few frames (the first frames land it).
    CharacterParts Walker(Vector3 feet = {0, CharacterScene::RayOffset, 0}, Types type = Types::Player) {
        CharacterParts c = Scene.MakeCharacter(feet, type);
        return c;
    }
    CharacterScene Scene;
};

TEST_F(CharacterMovementTest, TheDeadZoneDropsSmallComponents) {
    Scene.Floor();
    CharacterParts c = Walker();
    Scene.Step(5);
    c.Movement->SetMove({0.05f, 0, 0.5f});
    Scene.Step();
    EXPECT_EQ(c.Movement->NormalizedSpeed(), Vector3(0, 0, 0.5f));
    EXPECT_EQ(c.Controller->Speed().x, 0.0f);
}

TEST_F(CharacterMovementTest, OnTheGroundTheSpeedClosesAShareOfTheGapEachFrame) {
    // SpeedAccelerationOnGround 20: at dt 0.02 the lerp factor is 0.4, at dt 0.05 or more it is clamped to
    // 1 and the speed jumps to the target (3 units/s, the fallback walking speed).
    struct Case {
        float Dt;
        float First, Second;
    };
    for (Case k : {Case{0.02f, 1.2f, 1.92f}, Case{0.05f, 3.0f, 3.0f}, Case{0.1f, 3.0f, 3.0f}}) {
        CharacterScene scene;
        scene.Floor();
        CharacterParts c = scene.MakeCharacter({0, CharacterScene::RayOffset, 0});
        scene.Step(5, k.Dt);
        ASSERT_TRUE(c.Controller->State().IsCollidingBelow);
        c.Movement->SetMove({1, 0, 0});
        scene.Step(1, k.Dt);
        EXPECT_NEAR(c.Movement->MovementForce().x, k.First, 1e-4f) << "dt " << k.Dt;
        scene.Step(1, k.Dt);
        EXPECT_NEAR(c.Movement->MovementForce().x, k.Second, 1e-3f) << "dt " << k.Dt;
    }
}

TEST_F(CharacterMovementTest, GroundFrictionDividesOrSoftensTheWalk) {
    // Friction 2 halves the force; 0.5 moves the speed towards it by dt × 0.5 × 10 of the gap. At dt 0.02
    // from standing: the force before friction is 0.4 × 3 = 1.2, so 0.6 and 0.12.
    struct Case {
        float Friction, Force;
    };
    for (Case k : {Case{2.0f, 0.6f}, Case{0.5f, 0.12f}, Case{1.0f, 1.2f}}) {
        CharacterScene scene;
        scene.Floor().AddComponent<GameEngine::SurfaceModifier>().Friction = k.Friction;
        CharacterParts c = scene.MakeCharacter({0, CharacterScene::RayOffset, 0});
        scene.Step(5, 0.02f);
        ASSERT_FLOAT_EQ(c.Controller->Friction(), k.Friction);
        c.Movement->SetMove({1, 0, 0});
        scene.Step(1, 0.02f);
        EXPECT_NEAR(c.Movement->MovementForce().x, k.Force, 1e-4f) << "friction " << k.Friction;
    }
}

TEST_F(CharacterMovementTest, TheMovementStateFollowsInputAndSupport) {
    Scene.Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});
    Scene.Box("Floor below", {0, -5.5f, 0}, {40, 1, 40});
    CharacterParts c = Walker();
    Scene.Step(5);
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Idle);
    c.Movement->SetMove({1, 0, 0});
    Scene.Step();
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Walking);
    c.Movement->SetMove({0, 0, 0});
    Scene.Step();
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Idle);
    // Off the ledge's edge (x = 2) the support goes: Falling, then Idle again on landing 5 below.
    c.Movement->SetMove({1, 0, 0});
    int guard = 0;
    while (c.Body->MovementState->CurrentState() != Movement::Falling && guard++ < 200) Scene.Step();
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Falling);
    EXPECT_GT(c.Object->GetTransform().Position().x, 2.0f);
    c.Movement->SetMove({0, 0, 0});
    guard = 0;
    while (!c.Controller->State().JustGotGrounded && guard++ < 200) Scene.Step();
    ASSERT_TRUE(c.Controller->State().JustGotGrounded);
    Scene.Step();
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Idle);
    EXPECT_NEAR(c.Feet(), -5.0f + CharacterScene::RayOffset, 1e-3f);
}

TEST_F(CharacterMovementTest, AYMovementAxisSwitchesGravityOffAndLetsTheInputFly) {
    CharacterParts c = Scene.MakeCharacter({0, 5, 0}, Types::Player, [](CharacterParts& p) {
        p.Movement->VerticalMovementAxis = Axis::Y;
    });
    Scene.Step(10);
    EXPECT_FALSE(c.Controller->GravityEnabled());
    EXPECT_NEAR(c.Object->GetTransform().Position().y, 5.0f, 1e-4f);
    c.Movement->SetMove({0, 1, 0});
    Scene.Step(30);
    EXPECT_GT(c.Controller->Speed().y, 2.0f);
    EXPECT_GT(c.Object->GetTransform().Position().y, 5.5f);
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Walking);
}

// --- Followers --------------------------------------------------------------------------------------------

class FollowerTest : public CharacterMovementTest {
protected:
    // A still player at the origin and a follower 10 to its right walking +x on its own.
    void Build(float playerHorizontalMagnitude, CharacterMovement::MovementType option) {
        Scene.Floor();
        Player = Scene.MakeCharacter({0, CharacterScene::RayOffset, 0}, Types::Player, [&](CharacterParts& p) {
            p.Movement->HorizontalMovementMagnitude = playerHorizontalMagnitude;
        });
        Follower = Scene.MakeCharacter({10, CharacterScene::RayOffset, 0}, Types::AI, [&](CharacterParts& p) {
            p.Movement->MovementOption = option;
        }, true, "Follower");
        Scene.Step(5);
        Follower.Movement->SetMove({1, 0, 0});
    }
    float FollowerX() const { return Follower.Object->GetTransform().Position().x; }

    CharacterParts Player, Follower;
};

TEST_F(FollowerTest, AProportionalFollowerNeverOutrunsThePlayersDisplacement) {
    Build(1.0f, CharacterMovement::MovementType::MoveProportionalToPlayer);
    Scene.Step(30);
    // The player stands still, so the follower may not move either.
    EXPECT_NEAR(FollowerX(), 10.0f, 1e-4f);
    // The player walks +z only: still no displacement along x to follow.
    Player.Movement->SetMove({0, 0, 1});
    Scene.Step(30);
    EXPECT_NEAR(FollowerX(), 10.0f, 1e-4f);
    Player.Movement->SetMove({1, 0, 0});
    Scene.Step(30);
    EXPECT_GT(FollowerX(), 10.5f);
    EXPECT_LE(FollowerX() - 10.0f, Player.Object->GetTransform().Position().x + 1e-3f);
}

TEST_F(FollowerTest, APlayerAxisOfZeroMagnitudeLimitsNoFollowerOnIt) {
    platform::LogCapture log;
    Build(0.0f, CharacterMovement::MovementType::MoveProportionalToPlayer);
    Scene.Step(30);
    // A displacement along an axis the player cannot scale back gives no limit there, so the follower
    // walks on its own (half a second at up to 3 units/s).
    EXPECT_GT(FollowerX(), 11.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(FollowerTest, AZoneBoundObjectStandsStillWhileThePlayerIsOutside) {
    Build(1.0f, CharacterMovement::MovementType::MovableWhenInsideOfPlayerZone);
    // Its zone: a trigger around it, reaching 3 units to each side.
    auto& zone = Follower.Object->AddComponent<platform::BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({7, 2, 7});
    zone.SetCenter({0, 1, 0});
    Scene.Step(30);
    EXPECT_NEAR(FollowerX(), 10.0f, 1e-4f);
    EXPECT_FALSE(Follower.Movement->InPlayerMovementZone());
    Player.Object->GetTransform().SetPosition({8, CharacterScene::RayOffset, 0});
    Scene.Step(2);
    EXPECT_TRUE(Follower.Movement->InPlayerMovementZone());
    // Outside the zone the movement was cleared each frame (an input would refill it): move it again.
    EXPECT_EQ(Follower.Movement->MovementSpeed(), Vector3::Zero());
    Follower.Movement->SetMove({1, 0, 0});
    Scene.Step(20);
    EXPECT_GT(FollowerX(), 10.3f);
    Player.Object->GetTransform().SetPosition({-20, CharacterScene::RayOffset, 0});
    Scene.Step(2);
    EXPECT_FALSE(Follower.Movement->InPlayerMovementZone());
    // Outside again: the target is 0 and it decelerates to a stop.
    Scene.Step(60);
    EXPECT_NEAR(Follower.Controller->Speed().x, 0.0f, 1e-3f);
}

}  // namespace
