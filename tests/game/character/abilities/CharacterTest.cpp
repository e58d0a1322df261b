/*
 * Checks how Character links itself to its controller, abilities, camera and animator, and how it
 * drives them frame by frame. The scene tests build their characters through CharacterScene, step
 * frames where needed, and read back state machines, transforms, controller values or call counts.
 * ProbeAbility stands in as an ability that only counts, so its numbers can be compared with the
 * frames stepped. Order matters: what the configure callback sets is in place before the character
 * wakes, while anything changed after MakeCharacter meets a character that has already made its
 * links.
 */
#include "game/character/abilities/Character.h"

#include <gtest/gtest.h>

#include <string>

#include "game/camera/CameraController.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/input/InputManager.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterAbility;
using GameEngine::CharacterStates;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::CharacterScene;

using Facing = Character::FacingDirections;
using Conditions = CharacterStates::CharacterConditions;
using Movement = CharacterStates::MovementStates;

// Counts every call the character makes into an ability.
class ProbeAbility : public CharacterAbility {
public:
    // Each counter goes up by one per call and is never cleared, so a test that steps in several
    // stages must expect running totals. The overrides do not call the base versions, which keeps
    // the probe from affecting the character.
    int Early = 0, Process = 0, Late = 0, LateUpdate = 0, Animator = 0, Faced = 0, Resets = 0;
    void EarlyProcessAbility() override { ++Early; }
    void ProcessAbility() override { ++Process; }
    void LateProcessAbility() override { ++Late; }
    void LateUpdateProcessAbility() override { ++LateUpdate; }
    void UpdateAnimator() override { ++Animator; }
    void FaceChanged() override { ++Faced; }
    void Reset() override { ++Resets; }
    // Exposes the inherited camera link as a plain pointer, so a test can compare it with the rig
    // it built.
    GameEngine::CameraController* CameraController() const { return _cameraController.Get(); }
};

class CharacterTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so objects made in one scene do not reach
    // the next.
    CharacterScene Scene;
};

TEST_F(CharacterTest, WithoutAMainCameraItStillFindsItsControllerAndAbilities) {
    ASSERT_EQ(platform::Camera::Main(), nullptr);
    Scene.Floor();
    // The feet start 0.05 above the floor, whose top is at y = 0.
    CharacterParts c = Scene.MakeCharacter({0, CharacterScene::RayOffset, 0});
    // Only the camera link depends on a camera; everything the frames use is cached.
    EXPECT_FALSE(c.Body->SceneCamera);
    EXPECT_EQ(c.Body->Controller(), c.Controller);
    // The one entry is the movement ability that MakeCharacter adds by default. The controller is
    // not in this list, although its class name ends in Ability.
    ASSERT_EQ(c.Body->Abilities().size(), 1u);
    EXPECT_EQ(c.Body->Abilities()[0].Get(), c.Movement);
    // The three state objects are checked with a fatal assertion because the lines below
    // dereference two of them.
    ASSERT_TRUE(c.Body->MovementState && c.Body->ConditionState && c.Body->CharacterState);
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Idle);
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Normal);
    // And its phases run: a scripted walk moves it.
    Scene.Step(5);
    // The move is given after five frames, so the walk starts from a settled character and the
    // distance comes from the ability's phases.
    c.Movement->SetMove({1, 0, 0});
    Scene.Step(30);
    EXPECT_GT(c.Object->GetTransform().Position().x, 0.5f);
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Walking);
}

// The rig puts the camera controller on the pivot and the main camera on a child, as templates/CameraRig does.
TEST_F(CharacterTest, TakesTheMainCamerasControllerAndGivesItToItsAbilities) {
    platform::GameObject& pivot = Scene.Create("Camera Rig");
    auto& rig = pivot.AddComponent<GameEngine::CameraController>();
    rig.ParentToRotate = &pivot;
    platform::GameObject& camera = Scene.Create("Main Camera");
    camera.GetTransform().SetParent(&pivot.GetTransform());
    camera.SetTag(platform::Camera::MainCameraTag);
    camera.AddComponent<platform::Camera>();
    ProbeAbility* probe = nullptr;
    // The probe is added inside the callback, so it is already on the object when the character
    // wakes and gathers its abilities.
    CharacterParts c = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player,
                                           [&](CharacterParts& p) { probe = &p.Object->AddComponent<ProbeAbility>(); });
    Scene.Step();
    EXPECT_EQ(c.Body->SceneCamera.Get(), &rig);
    EXPECT_EQ(probe->CameraController(), &rig);
    EXPECT_EQ(c.Body->Controller(), c.Controller);
}

// Here a main camera does exist, but it has no parent and no CameraController, so the link must
// stay empty instead of pointing at something unrelated.
TEST_F(CharacterTest, AMainCameraWithoutAControllerOnItsRigGivesNone) {
    platform::GameObject& camera = Scene.Create("Main Camera");
    camera.SetTag(platform::Camera::MainCameraTag);
    camera.AddComponent<platform::Camera>();
    CharacterParts c = Scene.MakeCharacter({0, 0, 0});
    EXPECT_FALSE(c.Body->SceneCamera);
}

TEST_F(CharacterTest, TheLinkedInputManagerIsTheLevelsOneAndNoneIsMadeForIt) {
    CharacterParts c = Scene.MakeCharacter({0, 0, 0});
    EXPECT_EQ(c.Body->LinkedInputManager(), nullptr);
    // Asking for the manager must not create one as a side effect. The second lookup then finds
    // the manager added later, which shows that the earlier null was not kept.
    EXPECT_FALSE(GameEngine::InputManager::InstanceExists());
    auto& input = Scene.Create("Input").AddComponent<GameEngine::InputManager>();
    EXPECT_EQ(c.Body->LinkedInputManager(), &input);
}

// The abilities' animator parameters belong to the default set: with it switched off none of them is driven.
TEST_F(CharacterTest, WithoutTheDefaultAnimatorNoAbilityDrivesItsParameters) {
    ProbeAbility* probe = nullptr;
    CharacterParts c = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
        probe = &p.Object->AddComponent<ProbeAbility>();
        // An empty controller is enough, since the probe counts the call and sets no parameter.
        p.Object->AddComponent<platform::Animator>().Controller = platform::AnimatorController::Create();
        p.Body->UseDefaultAnimator = false;
    });
    Scene.Step(3);
    // A running process phase proves that the zero below comes from the switch and not from an
    // ability that was never reached.
    EXPECT_GT(probe->Process, 0) << "the ability runs";
    EXPECT_EQ(probe->Animator, 0);
    // The flag takes effect on a character that is already running: one more frame gives exactly
    // one animator call.
    c.Body->UseDefaultAnimator = true;
    Scene.Step();
    EXPECT_EQ(probe->Animator, 1);
}

// GetFacingRotation is static and needs no scene, so this is a plain TEST without the fixture.
TEST(CharacterFacing, EachFacingTurnsForwardOntoItsDirection) {
    struct Case {
        Facing Direction;
        Vector3 Forward;
    };
    // The last case casts 7, which is none of the four directions, and expects the result to fall
    // back to forward.
    const Case cases[] = {{Facing::Left, Vector3::Left()},
                          {Facing::Right, Vector3::Right()},
                          {Facing::Forward, Vector3::Forward()},
                          {Facing::Back, Vector3::Back()},
                          {static_cast<Facing>(7), Vector3::Forward()}};
    for (const Case& c : cases) {
        const Vector3 turned = Character::GetFacingRotation(c.Direction) * Vector3::Forward();
        EXPECT_TRUE(Vector3::Approximately(turned, c.Forward)) << static_cast<int>(c.Direction);
    }
}

TEST_F(CharacterTest, TheSpawnDirectionIsForcedAtCreationAndDefaultLeavesTheRotationAlone) {
    CharacterParts right = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player, [](CharacterParts& p) {
        p.Body->DirectionOnSpawn = Character::SpawnFacingDirections::Right;
    });
    EXPECT_TRUE(Vector3::Approximately(right.Object->GetTransform().Forward(), Vector3::Right()));
    // InitialFacingDirection only sets the recorded direction. CurrentDirection reports Back while
    // the transform still looks forward, so the two can disagree until something turns the body.
    CharacterParts plain = Scene.MakeCharacter({5, 0, 0}, Character::CharacterTypes::AI, [](CharacterParts& p) {
        p.Body->InitialFacingDirection = Facing::Back;
    });
    EXPECT_EQ(plain.Body->CurrentDirection(), Facing::Back);
    EXPECT_TRUE(Vector3::Approximately(plain.Object->GetTransform().Forward(), Vector3::Forward()));
}

TEST_F(CharacterTest, ADisabledAbilityIsSkippedInEveryPhaseAndInFaceAndReset) {
    ProbeAbility* on = nullptr;
    ProbeAbility* off = nullptr;
    CharacterParts c = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player,
                                           [&](CharacterParts& p) {
                                               on = &p.Object->AddComponent<ProbeAbility>();
                                               off = &p.Object->AddComponent<ProbeAbility>();
                                           }, false);
    // An animator, so the animator phase runs too.
    auto& animator = c.Object->AddComponent<platform::Animator>();
    animator.Controller = platform::AnimatorController::Create();
    // The animator was added after the character had woken, so it has to be assigned by hand.
    // Without this the animator phase would have nothing to drive and its count would stay at 0.
    c.Body->AssignAnimator();
    // Switched off before the first step, so not even one phase call may reach it.
    off->SetEnabled(false);
    Scene.Step(3);
    c.Body->Face(Facing::Left);
    c.Body->Reset();
    EXPECT_EQ(on->Early, 3);
    EXPECT_EQ(on->Process, 3);
    EXPECT_EQ(on->Late, 3);
    EXPECT_EQ(on->LateUpdate, 3);
    EXPECT_EQ(on->Animator, 3);
    EXPECT_EQ(on->Faced, 1);
    EXPECT_EQ(on->Resets, 1);
    // Counters only go up, so a sum of 0 means that every one of them is 0.
    EXPECT_EQ(off->Early + off->Process + off->Late + off->LateUpdate + off->Animator + off->Faced + off->Resets, 0);
    // Switching it back on puts it in the phases again; DisableAbilities switches both off.
    c.Body->EnableAbilities();
    Scene.Step();
    EXPECT_EQ(off->Process, 1);
    c.Body->DisableAbilities();
    Scene.Step();
    // Three frames before, one after EnableAbilities and none after DisableAbilities make 4. The
    // second probe ran only in that one frame, so it stays at 1.
    EXPECT_EQ(on->Process, 4);
    EXPECT_EQ(off->Process, 1);
}

TEST_F(CharacterTest, OnlyAnimatorParametersOfTheRightNameAndTypeAreDriven) {
    Scene.Floor();
    auto controller = platform::AnimatorController::Create();
    // "xSpeed" is deliberately an int where the character drives a float, and "Speed" is left out
    // altogether. That covers both a wrong type and a missing name.
    controller->AddBool("Grounded").AddInt("xSpeed").AddFloat("ySpeed").AddBool("Alive").AddBool("Walking");
    CharacterParts c = Scene.MakeCharacter({0, CharacterScene::RayOffset, 0}, Character::CharacterTypes::Player,
                                           [&](CharacterParts& p) {
                                               auto& animator = p.Object->AddComponent<platform::Animator>();
                                               animator.Controller = controller;
                                           });
    // Capture begins after the character is built, so the count covers only warnings raised while
    // frames run.
    platform::LogCapture log;
    Scene.Step(10);
    auto* animator = c.Object->GetComponent<platform::Animator>();
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_TRUE(animator->GetBool("Alive"));
    // "xSpeed" exists but as an int: it is never set (and never warned about every frame).
    EXPECT_FALSE(c.Body->IsAnimatorParameterRegistered("xSpeed"));
    EXPECT_EQ(animator->GetInteger("xSpeed"), 0);
    EXPECT_TRUE(c.Body->IsAnimatorParameterRegistered("ySpeed"));
    // The movement ability registers its own, when the animator has them.
    EXPECT_TRUE(c.Body->IsAnimatorParameterRegistered("Walking"));
    EXPECT_FALSE(c.Body->IsAnimatorParameterRegistered("Speed"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    c.Movement->SetMove({1, 0, 0});
    Scene.Step(5);
    EXPECT_TRUE(animator->GetBool("Walking"));
}

TEST_F(CharacterTest, FreezeHoldsTheCharacterInTheAirUntilUnFreeze) {
    // There is no floor, so the character falls from the first frames. The assertion on Speed
    // makes sure it is really falling before Freeze, since otherwise a constant height would prove
    // nothing.
    CharacterParts c = Scene.MakeCharacter({0, 10, 0}, Character::CharacterTypes::Player, {}, false);
    Scene.Step(5);
    ASSERT_LT(c.Controller->Speed().y, 0.0f);
    c.Body->Freeze();
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Frozen);
    EXPECT_FALSE(c.Controller->GravityEnabled());
    const float heldAt = c.Object->GetTransform().Position().y;
    Scene.Step(30);
    // The comparison is exact on purpose: even a tiny drift over the 30 frames would mean that
    // gravity or leftover speed still acts.
    EXPECT_EQ(c.Object->GetTransform().Position().y, heldAt);
    // While frozen every frame clears what anyone pushed on it.
    c.Controller->SetForce({5, 5, 5});
    Scene.Step();
    EXPECT_EQ(c.Object->GetTransform().Position().y, heldAt);
    c.Body->UnFreeze();
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Normal);
    EXPECT_TRUE(c.Controller->GravityEnabled());
    // The height must drop again after UnFreeze, which shows that the returned gravity really
    // moves the body and is not just a flag.
    Scene.Step(10);
    EXPECT_LT(c.Object->GetTransform().Position().y, heldAt);
}

TEST_F(CharacterTest, RespawnAtBringsADisabledCharacterBackAndDoesNothingWhileInactive) {
    Scene.Floor();
    CharacterParts c = Scene.MakeCharacter({0, CharacterScene::RayOffset, 0});
    platform::GameObject& spawn = Scene.Create("Spawn");
    spawn.GetTransform().SetPosition({4, 1, 2});
    Scene.Step(3);
    // Disable turns off both the controller and the box, which gives the respawn below something
    // to restore.
    c.Body->Disable();
    EXPECT_FALSE(c.Controller->IsEnabled());
    EXPECT_FALSE(c.Box->IsEnabled());

    // On an inactive object RespawnAt must change nothing: the position stays at the start and the
    // box stays off, even though the spawn point is valid.
    c.Object->SetActive(false);
    c.Body->RespawnAt(spawn.GetTransform(), Facing::Right);
    EXPECT_EQ(c.Object->GetTransform().Position(), Vector3(0, CharacterScene::RayOffset, 0));
    EXPECT_FALSE(c.Box->IsEnabled());

    c.Object->SetActive(true);
    // Freezing first means the respawn also has to bring the condition back to Normal, besides the
    // position, the facing and the collider.
    c.Body->Freeze();
    c.Body->RespawnAt(spawn.GetTransform(), Facing::Right);
    // No frame runs between RespawnAt and this check, so the position is exactly the spawn
    // point's, before gravity can act.
    EXPECT_EQ(c.Object->GetTransform().Position(), Vector3(4, 1, 2));
    EXPECT_TRUE(Vector3::Approximately(c.Object->GetTransform().Forward(), Vector3::Right()));
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Normal);
    EXPECT_TRUE(c.Box->IsEnabled());
}

TEST_F(CharacterTest, ADeadCharacterIsPinnedToGravityAlone) {
    CharacterParts c = Scene.MakeCharacter({0, 10, 0}, Character::CharacterTypes::Player, {}, false);
    Scene.Step(2);
    // Gravity is switched off by hand so that finding it on after one frame can only be the work
    // of the character's dead state.
    c.Controller->GravityActive(false);
    c.Body->ConditionState->ChangeState(Conditions::Dead);
    c.Controller->SetForce({4, 0, 0});
    Scene.Step();
    // The frame's status step cleared the push and switched gravity back on.
    EXPECT_TRUE(c.Controller->GravityEnabled());
    EXPECT_EQ(c.Controller->Speed().x, 0.0f);
    // A downward speed beside a zero x shows that the push is gone while the fall goes on.
    EXPECT_LT(c.Controller->Speed().y, 0.0f);
}

}  // namespace
