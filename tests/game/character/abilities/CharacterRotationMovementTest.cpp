#include "game/character/abilities/CharacterRotationMovement.h"

#include <gtest/gtest.h>

#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/SurfaceModifier.h"
#include "platform/math/Quaternion.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterRotationMovement;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;
using Movement = GameEngine::CharacterStates::MovementStates;

// Input comes from the input manager; the tests hand the two inputs in and run the input step.
class FedRotation : public CharacterRotationMovement {
public:
    void Feed(float horizontal, float vertical) {
        _horizontalInput = horizontal;
        _verticalInput = vertical;
        HandleInput();
    }
};

class CharacterRotationMovementTest : public ::testing::Test {
protected:
    FedRotation& Make(std::function<void(FedRotation&)> configure = {}) {
        _spun = &Scene.Create("Spun");
        Scene.Floor();
        _body = Scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::AI, [&](CharacterParts& p) {
            FedRotation& r = p.Object->AddComponent<FedRotation>();
            r.ObjectsToRotate = {_spun};
            if (configure) configure(r);
        }, false);
        Scene.Step(5);
        return *_body.Object->GetComponent<FedRotation>();
    }
    // Degrees the spun object has turned from where it started.
    float Turned() const { return Quaternion::Angle(Quaternion::Identity(), _spun->GetTransform().Rotation()); }
    GameObject& Spun() { return *_spun; }
    CharacterParts& Body() { return _body; }

    LifeScene Scene;

private:
    GameObject* _spun = nullptr;
    CharacterParts _body;
};

TEST_F(CharacterRotationMovementTest, FullHorizontalInputSpinsAtNinetyDegreesASecondAboutX) {
    FedRotation& r = Make();
    EXPECT_EQ(r.RotationSpeed(), 90.0f);
    r.Feed(1.0f, 0.0f);
    Scene.StepSeconds(0.5f);
    EXPECT_TRUE(Vector3::Approximately(r.MovementForce(), {90, 0, 0}));
    EXPECT_NEAR(Turned(), 45.0f, 0.01f);
    // About the object's own X: its right axis does not move.
    EXPECT_TRUE(Vector3::Approximately(Spun().GetTransform().Right(), Vector3::Right()));
}

TEST_F(CharacterRotationMovementTest, OnASingleAxisOnlyTheStrongerInputCountsAndTheHorizontalWinsATie) {
    FedRotation& r = Make();
    struct Case {
        Vector3 Input;
        Vector3 Mapped;
    };
    for (const Case& c : {Case{{0.5f, 0, 0.5f}, {0.5f, 0, 0}}, Case{{0.3f, 0, -0.8f}, {0, 0, -0.8f}},
                          Case{{-0.9f, 0, 0.2f}, {-0.9f, 0, 0}}})
        EXPECT_EQ(r.NormalizeRotation(c.Input), c.Mapped);
    r.RotateOnSingleAxis = false;
    EXPECT_EQ(r.NormalizeRotation({0.5f, 0, 0.5f}), Vector3(0.5f, 0, 0.5f));

    r.RotateOnSingleAxis = true;
    r.Feed(0.5f, 0.5f);
    Scene.StepSeconds(1.0f);
    EXPECT_TRUE(Vector3::Approximately(Spun().GetTransform().Right(), Vector3::Right()));
    EXPECT_NEAR(Turned(), 45.0f, 0.01f);
}

TEST_F(CharacterRotationMovementTest, SmallInputsAreDroppedAndMagnitudesScale) {
    FedRotation& r = Make([](FedRotation& x) {
        x.RotateOnSingleAxis = false;
        x.VerticalMovementMagnitude = 2.0f;
    });
    r.Feed(0.05f, 0.5f);
    Scene.Step();
    EXPECT_TRUE(Vector3::Approximately(r.MovementForce(), {0, 0, 90}));
}

TEST_F(CharacterRotationMovementTest, FrictionAboveOneSlowsTheSpin) {
    FedRotation& r = Make();
    GameObject* floor = GameObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    floor->AddComponent<GameEngine::SurfaceModifier>().Friction = 3.0f;
    r.Feed(1.0f, 0.0f);
    Scene.Step(2);
    EXPECT_TRUE(Vector3::Approximately(r.MovementForce(), {30, 0, 0}));
    r.FrictionAffectsRotation = false;
    Scene.Step();
    EXPECT_TRUE(Vector3::Approximately(r.MovementForce(), {90, 0, 0}));
}

TEST_F(CharacterRotationMovementTest, OutsideNormalTheLastForceGoesOnSpinningTheObjects) {
    // As written: the process phase stops updating the force, the late phase still applies it.
    FedRotation& r = Make();
    r.Feed(1.0f, 0.0f);
    Scene.Step();
    Body().Body->ConditionState->ChangeState(Conditions::Frozen);
    r.Feed(0.0f, 0.0f);
    const float before = Turned();
    Scene.StepSeconds(0.25f);
    EXPECT_TRUE(Vector3::Approximately(r.MovementForce(), {90, 0, 0}));
    EXPECT_NEAR(Turned() - before, 22.5f, 0.01f);
    // It never touches the movement state nor the controller's force.
    EXPECT_EQ(Body().Body->MovementState->CurrentState(), Movement::Idle);
    EXPECT_NEAR(Body().Controller->Speed().x, 0.0f, 1e-5f);
}

TEST_F(CharacterRotationMovementTest, AZoneBoundRotatorTurnsOnlyWhileThePlayerIsInside) {
    FedRotation& r = Make([](FedRotation& x) { x.RotationOption = CharacterRotationMovement::MovementType::MovableWhenInsideOfPlayerZone; });
    // The rotator's own trigger tells it when the player comes and goes; the test calls its trigger hooks as the
    // physics pass would.
    r.Feed(1.0f, 0.0f);
    Scene.Step(10);
    EXPECT_EQ(r.MovementForce(), Vector3::Zero());
    EXPECT_EQ(Turned(), 0.0f);

    CharacterParts player = Scene.MakeCharacter({20, 0.05f, 0}, Character::CharacterTypes::Player, {}, false, "Visitor");
    r.OnTriggerEnter(*player.Box);
    // Outside the zone each frame's input was dropped; the input step brings it back.
    r.Feed(1.0f, 0.0f);
    Scene.Step(10);
    EXPECT_GT(Turned(), 10.0f);
    r.OnTriggerExit(*player.Box);
    Scene.Step();
    EXPECT_EQ(r.MovementForce(), Vector3::Zero());
}

}  // namespace
