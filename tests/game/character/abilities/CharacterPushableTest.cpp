#include "game/character/abilities/CharacterPushable.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/SurfaceModifier.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterPushable;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
constexpr float Dt = LifeScene::Dt;
using Movement = GameEngine::CharacterStates::MovementStates;

class CharacterPushableTest : public ::testing::Test {
protected:
    // A block standing on the floor, started and settled.
    CharacterParts SettledBlock(std::function<void(CharacterParts&)> configure = {}) {
        CharacterParts b = Scene.MakeBlock({0, 0.05f, 0}, std::move(configure));
        Scene.Step(10);
        return b;
    }

    LifeScene Scene;
};

// The decay with MovementTime 0.25 at dt 0.05: each frame takes 0.05 / 0.25 = 0.2 off along the remaining push,
// and the fifth frame (decay time 1) removes whatever is left.
struct DecayCase {
    const char* Name;
    float Push;
    std::vector<float> Speeds;  // along x after each frame
};

TEST_F(CharacterPushableTest, APushDiesOutAlongItsRemainingForceAndEndsAfterMovementTime) {
    const DecayCase cases[] = {
        {"long push falls by 0.2 a frame, the rest goes at the end", 3.0f, {2.8f, 2.6f, 2.4f, 2.2f, 0.0f}},
        // Each step points along the decaying force still left, so a short push swings around zero.
        {"short push swings around zero", 0.5f, {0.3f, 0.1f, -0.1f, 0.1f, 0.0f}},
    };
    for (const DecayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LifeScene scene;
        scene.Floor();
        CharacterParts b = scene.MakeBlock({0, 0.05f, 0});
        scene.Step(10, 0.05f);
        CharacterPushable& pushable = LifeScene::Pushable(b);
        ASSERT_EQ(pushable.MovementTime, 0.25f);
        pushable.SetDecayingForce({c.Push, 0, 0});
        for (size_t frame = 0; frame < c.Speeds.size(); ++frame) {
            scene.Step(1, 0.05f);
            EXPECT_NEAR(pushable.MovementSpeed().x, c.Speeds[frame], 1e-5f) << "frame " << frame + 1;
            EXPECT_EQ(pushable.MovementSpeed().z, 0.0f);
        }
        EXPECT_EQ(pushable.DecayTime(), 1.0f);
        EXPECT_EQ(pushable.DecayingForce(), Vector3::Zero());
        // Over: nothing more changes.
        scene.Step(3, 0.05f);
        EXPECT_EQ(pushable.MovementSpeed(), Vector3::Zero());
    }
}

TEST_F(CharacterPushableTest, AComponentBelowTheDeadZoneNeverMovesTheBlockOnThatAxis) {
    Scene.Floor();
    CharacterParts b = SettledBlock();
    const Vector3 start = b.Object->GetTransform().Position();
    for (int i = 0; i < 60; ++i) {
        // A sustained push: the pusher's controller renews it every frame of contact.
        LifeScene::Pushable(b).SetDecayingForce({0.09f, 0, 1.0f});
        Scene.Step();
    }
    const Vector3 end = b.Object->GetTransform().Position();
    EXPECT_EQ(end.x, start.x);
    // The renewed push loses one frame of decay before it is used: 1 - (1/60) / 0.25 per second.
    EXPECT_NEAR(end.z - start.z, 1.0f - Dt / 0.25f, 0.01f);
}

TEST_F(CharacterPushableTest, GroundFrictionAboveOneDividesTheSlideSpeed) {
    struct Case {
        float Friction;
        float Divisor;
    };
    // A sustained push of 2 units/s: friction 0 (none) leaves it, 2 halves it, 4 quarters it. The push renewed
    // every frame has lost one frame of decay when the block uses it, (1/60) / 0.25 of a unit.
    const float pushUsed = 2.0f - Dt / 0.25f;
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.0f, 2.0f}, Case{4.0f, 4.0f}}) {
        SCOPED_TRACE(c.Friction);
        LifeScene scene;
        scene.Floor().AddComponent<GameEngine::SurfaceModifier>().Friction = c.Friction;
        CharacterParts b = scene.MakeBlock({0, 0.05f, 0});
        scene.Step(10);
        for (int i = 0; i < 30; ++i) {
            LifeScene::Pushable(b).SetDecayingForce({2.0f, 0, 0});
            scene.Step();
        }
        EXPECT_EQ(b.Controller->Friction(), c.Friction);
        EXPECT_NEAR(b.Controller->Speed().x, pushUsed / c.Divisor, 1e-4f);
    }
}

TEST_F(CharacterPushableTest, SlidesAsWalkingThenIdlesWhenThePushIsOver) {
    Scene.Floor();
    CharacterParts b = SettledBlock();
    EXPECT_EQ(b.Body->MovementState->CurrentState(), Movement::Idle);
    LifeScene::Pushable(b).SetDecayingForce({3.0f, 0, 0});
    Scene.Step();
    EXPECT_EQ(b.Body->MovementState->CurrentState(), Movement::Walking);
    const float x = b.Object->GetTransform().Position().x;
    // 0.25 s at 60 frames/s is 15 frames.
    Scene.Step(16);
    EXPECT_EQ(b.Body->MovementState->CurrentState(), Movement::Idle);
    EXPECT_GT(b.Object->GetTransform().Position().x, x + 0.2f);
    const float stopped = b.Object->GetTransform().Position().x;
    Scene.Step(10);
    EXPECT_EQ(b.Object->GetTransform().Position().x, stopped);
}

TEST_F(CharacterPushableTest, AForbiddenBlockIgnoresPushes) {
    Scene.Floor();
    CharacterParts b = SettledBlock();
    CharacterPushable& pushable = LifeScene::Pushable(b);
    pushable.SetMovementForbidden(true);
    const float x = b.Object->GetTransform().Position().x;
    for (int i = 0; i < 20; ++i) {
        pushable.SetDecayingForce({3.0f, 0, 0});
        Scene.Step();
    }
    EXPECT_EQ(b.Object->GetTransform().Position().x, x);
    EXPECT_EQ(b.Body->MovementState->CurrentState(), Movement::Idle);
}

TEST_F(CharacterPushableTest, PushableByHoldsCharacterKindsAsFlags) {
    Scene.Floor();
    CharacterParts b = SettledBlock();
    CharacterPushable& pushable = LifeScene::Pushable(b);
    EXPECT_TRUE(pushable.CanBePushedBy(Character::CharacterTypes::Player));
    EXPECT_TRUE(pushable.CanBePushedBy(Character::CharacterTypes::AI));
    pushable.PushableBy = Character::CharacterTypes::Player;
    EXPECT_TRUE(pushable.CanBePushedBy(Character::CharacterTypes::Player));
    EXPECT_FALSE(pushable.CanBePushedBy(Character::CharacterTypes::AI));
}

TEST_F(CharacterPushableTest, ARevivalForgetsTheRunningPush) {
    Scene.Floor();
    CharacterParts b = SettledBlock([](CharacterParts& p) { p.Object->AddComponent<GameEngine::Health>(); });
    CharacterPushable& pushable = LifeScene::Pushable(b);
    pushable.SetDecayingForce({3.0f, 0, 0});
    Scene.Step();
    ASSERT_GT(pushable.MovementSpeed().x, 0.0f);
    b.Object->GetComponent<GameEngine::Health>()->Revive();
    EXPECT_EQ(pushable.MovementSpeed(), Vector3::Zero());
    // The old push's decay does not go on against the new zero speed (it would end at -2.8 and stay there).
    const float x = b.Object->GetTransform().Position().x;
    Scene.Step(30);
    EXPECT_EQ(pushable.MovementSpeed(), Vector3::Zero());
    EXPECT_EQ(b.Object->GetTransform().Position().x, x);
}

}  // namespace
