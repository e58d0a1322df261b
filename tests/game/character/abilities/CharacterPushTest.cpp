/*
 * Drives characters against blocks in a stepped scene and checks when a push takes hold, what it
 * moves and when it ends. A scripted force, or walking input in the first test, gives the pusher
 * its speed; the push ability then turns contact into a movement state and a push force, which the
 * tests read next to the block's position. Apart from the randomised detection check at the end, a
 * test steps ten frames so that everything has settled before it applies the force. Tests with
 * several cases build a fresh scene for each, so no contact or speed carries over.
 */
#include "game/character/abilities/CharacterPush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/character/abilities/CharacterPushable.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/CharacterControllerPhysicsVolume.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterPush;
using GameEngine::CharacterPushable;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using tesmora::test::Shove;
using Movement = GameEngine::CharacterStates::MovementStates;

class CharacterPushTest : public ::testing::Test {
protected:
    // A character with a scripted shove ahead of its push ability (the walking ability's place).
    CharacterParts Pusher(Vector3 feet, Character::CharacterTypes type = Character::CharacterTypes::Player,
                          std::function<void(CharacterParts&)> configure = {}, std::string name = "Pusher") {
        return Scene.MakeCharacter(
            feet, type,
            [&](CharacterParts& p) {
                p.Object->AddComponent<Shove>();
                p.Object->AddComponent<CharacterPush>();
                // Runs after both components exist, so a test can change them or add more. The
                // default is an empty function, which tests as false and is skipped.
                if (configure) configure(p);
            },
            false, std::move(name));
    }
    // Dereferences the lookup directly, so the character must have been built with this component;
    // a block from MakeBlock does not qualify. The same precondition holds for the push accessor
    // below.
    static Shove& ShoveOf(const CharacterParts& p) { return *p.Object->GetComponent<Shove>(); }
    static CharacterPush& PushOf(const CharacterParts& p) { return *p.Object->GetComponent<CharacterPush>(); }
    static float X(const CharacterParts& p) { return p.Object->GetTransform().Position().x; }

    LifeScene Scene;
};

TEST_F(CharacterPushTest, ThePlayerPushesABlockAlongTheFloorAndOffTheEdgeWhereItFallsAndLands) {
    // The upper floor ends at x = 6; a lower floor lies 3 below it.
    Scene.Box("Upper", {-4, -0.5f, 0}, {20, 1, 10});
    // Boxes are given by centre and full size. The upper one spans x from -14 to 6 with its top at
    // y = 0; this one spans 6 to 34 with its top at -3, so it begins exactly under the edge and
    // catches the block wherever it comes down.
    Scene.Box("Lower", {20, -3.5f, 0}, {28, 1, 10});
    CharacterParts player = Scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::Player,
                                                [](CharacterParts& p) { p.Object->AddComponent<CharacterPush>(); });
    // The block is 1 wide, so its left face starts at x = 2.0 while the player's right face is at
    // 0.5. The player has to walk up to it before any push can begin.
    CharacterParts block = Scene.MakeBlock({2.5f, 0.05f, 0});
    Scene.Step(10);
    LifeScene::StartLevel();
    player.Movement->SetMove({1, 0, 0});

    bool pushed = false, slid = false;
    ASSERT_TRUE(Scene.StepUntil(
        [&] {
            // Pushing and sliding are passing states that may be over by the time the wait ends,
            // so both flags latch: once true they stay true. The wait itself ends on the block's
            // fall, or fails after 600 frames.
            pushed = pushed || player.Body->MovementState->CurrentState() == Movement::Pushing;
            slid = slid || block.Body->MovementState->CurrentState() == Movement::Walking;
            return block.Body->MovementState->CurrentState() == Movement::Falling;
        },
        600));
    EXPECT_TRUE(pushed);
    EXPECT_TRUE(slid);
    // It left the floor only once all of it was past the edge.
    EXPECT_GT(X(block) - 0.5f, 6.0f - 0.05f);
    // Without this the player would go on walking towards the edge behind the block while the
    // landing is being checked.
    player.Movement->SetMove({0, 0, 0});

    ASSERT_TRUE(Scene.StepUntil([&] { return block.Controller->State().JustGotGrounded; }, 240));
    // A settled character's feet rest RayOffset above the surface, hence the lower floor's top at
    // -3 plus that gap.
    EXPECT_NEAR(block.Feet(), -3.0f + LifeScene::RayOffset, 1e-3f);
    // The block's ability hears of the landing in the next frame's process phase.
    Scene.Step();
    EXPECT_EQ(block.Body->MovementState->CurrentState(), Movement::Idle);
    // Landed, the block stays where it is.
    const float landedX = X(block);
    Scene.Step(30);
    EXPECT_TRUE(block.Controller->State().IsCollidingBelow);
    EXPECT_NEAR(X(block), landedX, 1e-4f);
}

// The push counts only above MinimumPushSpeed (0.05) along the push axis.
TEST_F(CharacterPushTest, PushesOnlyAboveTheMinimumPushSpeed) {
    struct Case {
        float Speed;
        bool Pushes;
    };
    // The two speeds lie just on either side of the 0.05 threshold, with everything else equal, so
    // only the threshold can explain a different outcome.
    for (const Case& c : {Case{0.04f, false}, Case{0.06f, true}}) {
        SCOPED_TRACE(c.Speed);
        LifeScene scene;
        scene.Floor();
        CharacterParts pusher = scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::Player,
                                                    [](CharacterParts& p) {
                                                        p.Object->AddComponent<Shove>();
                                                        p.Object->AddComponent<CharacterPush>();
                                                    },
                                                    false);
        // Its left face 0.1 from the pusher's right face: inside the 0.2 detection rays.
        CharacterParts block = scene.MakeBlock({1.1f, 0.05f, 0});
        scene.Step(10);
        const float start = X(block);
        ShoveOf(pusher).Force = {c.Speed, 0, 0};
        bool pushing = false;
        for (int i = 0; i < 60; ++i) {
            scene.Step();
            // Latched over the whole run, so a single frame of pushing is enough to fail the 0.04
            // case.
            pushing = pushing || pusher.Body->MovementState->CurrentState() == Movement::Pushing;
        }
        EXPECT_EQ(pushing, c.Pushes);
        // At 0.06 units/s the pusher itself would cover only 0.06 in these 60 frames (one second),
        // so a block that moved more than 0.1 was driven by the push and not merely carried along
        // at the pusher's speed. The slow case demands exact equality: not even a tiny drift is
        // accepted.
        if (c.Pushes) EXPECT_GT(X(block), start + 0.1f);
        else EXPECT_EQ(X(block), start);
    }
}

TEST_F(CharacterPushTest, InTheAirNothingIsPushedWhenPushingNeedsGround) {
    Scene.Floor();
    // Hovering 0.3 above the floor without gravity: the lateral rays reach the block, the feet touch nothing.
    CharacterParts pusher =
        Pusher({0, 0.3f, 0}, Character::CharacterTypes::Player, [](CharacterParts& p) { p.Controller->DefaultParameters.Gravity = 0.0f; });
    CharacterParts block = Scene.MakeBlock({1.1f, 0.05f, 0});
    Scene.Step(10);
    // Guards the premise: with ground under the pusher, the checks below would say nothing about
    // pushing in the air.
    ASSERT_FALSE(pusher.Controller->State().IsCollidingBelow);
    const float start = X(block);
    ShoveOf(pusher).Force = {1.0f, 0, 0};
    for (int i = 0; i < 60; ++i) {
        Scene.Step();
        // Checked on every frame and not just at the end, since a brief push could start and stop
        // in between.
        EXPECT_NE(pusher.Body->MovementState->CurrentState(), Movement::Pushing);
        EXPECT_EQ(PushOf(pusher).PhysicsPushForce(), 0.0f);
    }
    // Shows that the pusher did reach the block, so the missing push comes from the lack of ground
    // and not from a lack of contact.
    EXPECT_TRUE(pusher.Controller->State().IsCollidingRight);
    EXPECT_EQ(X(block), start);
}

TEST_F(CharacterPushTest, ABlockPushableByThePlayerOnlyIsNeverPushedByAnAICharacter) {
    struct Case {
        Character::CharacterTypes PushableBy;
        bool Moves;
    };
    // An AI character pushes in both cases. The second is the control: the same layout and force
    // do move the block once its flags admit the pusher, so the first case cannot pass just
    // because the push was too weak or too far away.
    for (const Case& c : {Case{Character::CharacterTypes::Player, false}, Case{CharacterPushable::AnyCharacter, true}}) {
        SCOPED_TRACE(static_cast<int>(c.PushableBy));
        LifeScene scene;
        scene.Floor();
        CharacterParts ai = scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::AI, [](CharacterParts& p) {
            p.Object->AddComponent<Shove>();
            p.Object->AddComponent<CharacterPush>();
        }, false);
        CharacterParts block = scene.MakeBlock({1.1f, 0.05f, 0},
                                               [&](CharacterParts& p) { LifeScene::Pushable(p).PushableBy = c.PushableBy; });
        scene.Step(10);
        const float start = X(block);
        ai.Object->GetComponent<Shove>()->Force = {2.0f, 0, 0};
        scene.Step(60);
        EXPECT_EQ(X(block) > start + 0.5f, c.Moves);
        if (!c.Moves) {
            EXPECT_EQ(X(block), start);
            EXPECT_NE(ai.Body->MovementState->CurrentState(), Movement::Pushing);
        }
    }
}

// The push state lives with each pusher. A physics volume's parameter record is shared by every character
// inside it: a push written there would make everybody inside push, and stay after the pusher left.
TEST_F(CharacterPushTest, PushingInsideAPhysicsVolumeLeaksToNobodyElseInside) {
    Scene.Floor();
    platform::GameObject& zone = Scene.Create("Volume");
    zone.SetLayer(LifeScene::Layer("Triggers"));
    zone.GetTransform().SetPosition({0, 2, 0});
    auto& trigger = zone.AddComponent<platform::BoxCollider>();
    trigger.SetTrigger(true);
    // Centred at y = 2 and 4 high, the trigger reaches from the floor to y = 4 and 20 to each
    // side, so both pairs, at z = 0 and z = 6, stand inside it.
    trigger.SetSize({40, 4, 40});
    auto& volume = zone.AddComponent<GameEngine::CharacterControllerPhysicsVolume>();

    CharacterParts pusher = Pusher({0, 0.05f, 0});
    CharacterParts pushed = Scene.MakeBlock({1.1f, 0.05f, 0}, {}, "Pushed");
    // Another character inside, pressing against a block of its own without any push ability: it pushes with
    // what its parameters say, which inside the volume is the volume's record.
    CharacterParts leaner = Scene.MakeCharacter({0, 0.05f, 6}, Character::CharacterTypes::AI,
                                                [](CharacterParts& p) { p.Object->AddComponent<Shove>(); }, false,
                                                "Leaner");
    CharacterParts leanedOn = Scene.MakeBlock({1.1f, 0.05f, 6}, {}, "LeanedOn");
    Scene.Step(10);
    // Compares addresses, not values: both controllers must be reading the very same record, or a
    // push leaking through it could not show up in this test.
    ASSERT_EQ(&pusher.Controller->Parameters(), &volume.ControllerParameters);
    ASSERT_EQ(&leaner.Controller->Parameters(), &volume.ControllerParameters);

    const float pushedStart = X(pushed);
    const float leanedStart = X(leanedOn);
    ShoveOf(pusher).Force = {2.0f, 0, 0};
    leaner.Object->GetComponent<Shove>()->Force = {2.0f, 0, 0};
    Scene.Step(60);

    EXPECT_GT(X(pushed), pushedStart + 0.5f);
    // The leaner presses with the same force for the same time as the pusher. Its block must not
    // move at all, because the shared record still holds a push force of 0.
    EXPECT_EQ(X(leanedOn), leanedStart);
    EXPECT_EQ(volume.ControllerParameters.PhysicsPushForce, 0.0f);
    EXPECT_TRUE(volume.ControllerParameters.PhysicsInteraction);
    // The pusher's own defaults must stay untouched too; otherwise the push would come back once
    // the character leaves the volume and falls back on them.
    EXPECT_EQ(pusher.Controller->DefaultParameters.PhysicsPushForce, 0.0f);
}

TEST_F(CharacterPushTest, StopsPushingWhenTheBlockIsLostAndDrivesThePushingParameter) {
    auto animator = platform::AnimatorController::Create();
    animator->AddBool("Pushing");
    Scene.Floor();
    CharacterParts pusher = Pusher({0, 0.05f, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
        p.Object->AddComponent<platform::Animator>().Controller = animator;
    });
    CharacterParts block = Scene.MakeBlock({1.1f, 0.05f, 0});
    Scene.Step(10);
    ShoveOf(pusher).Force = {2.0f, 0, 0};
    ASSERT_TRUE(Scene.StepUntil([&] { return pusher.Body->MovementState->CurrentState() == Movement::Pushing; }, 30));
    // The animator parameter is read one frame after the state change, here and again after the
    // turn back, so the test does not require both to change within the same frame.
    Scene.Step();
    // While pushing, the ability reports its configured PushForce; once the block is lost, it
    // reports 0.
    EXPECT_EQ(PushOf(pusher).PhysicsPushForce(), PushOf(pusher).PushForce);
    EXPECT_TRUE(PushOf(pusher).CollidingPushable() == &LifeScene::Pushable(block));
    EXPECT_TRUE(pusher.Object->GetComponent<platform::Animator>()->GetBool("Pushing"));

    // Turning back loses the block: the push ends, the state goes back to Idle.
    ShoveOf(pusher).Force = {-2.0f, 0, 0};
    ASSERT_TRUE(Scene.StepUntil([&] { return pusher.Body->MovementState->CurrentState() == Movement::Idle; }, 30));
    EXPECT_EQ(PushOf(pusher).PhysicsPushForce(), 0.0f);
    Scene.Step();
    EXPECT_FALSE(pusher.Object->GetComponent<platform::Animator>()->GetBool("Pushing"));
}

// The detection skips grids whose hits could not change its answer. Checked against every grid cast in full
// (the controller's movement-direction casts) on the same frame, for pushers wandering among blocks, walls and
// blocks only AI may push.
class CheckedPush : public CharacterPush {
public:
    // Frames counts the comparisons made, Met those where the full casts found a block this
    // character may push, and Disagreements those where the ability answered differently, at most
    // one per call.
    int Frames = 0, Met = 0, Disagreements = 0;
    void ProcessAbility() override {
        // Must run first: it fills the detection fields compared below, and the full casts then
        // look at the same frame.
        CharacterPush::ProcessAbility();
        GameEngine::CharacterControllerAbility* controller = _controller.Get();
        if (!controller) return;
        const Vector3 speed = controller->Speed();
        const Character::CharacterTypes kind = _character->CharacterType;
        bool pushable = false, enough = false;
        CharacterPushable* last = nullptr;
        controller->CastRaysToMovementDirection(
            DetectionRaycastLength, platform::Color::Yellow(), controller->PlatformMask,
            [&](platform::RaycastHit& hit, Direction direction) {
                if (!hit.Collider) return;
                auto* p = hit.Collider->GetGameObject().GetComponent<CharacterPushable>();
                if (p && p->CanBePushedBy(kind)) {
                    pushable = true;
                    // Overwritten by each further match, so the last one in cast order wins. Any
                    // grid skipping in the ability has to preserve that choice, not just find some
                    // pushable block.
                    last = p;
                }
                // Any collider counts here, even a wall or a block this character may not push.
                // With a speed of (2, 0, 0.03), a hit along x is enough, while a hit along z alone
                // stays under 0.05.
                if (std::fabs(SpeedAlong(direction, speed)) > MinimumPushSpeed) enough = true;
            });
        ++Frames;
        Met += pushable ? 1 : 0;
        // The block pointer is compared only when the full casts found one; otherwise there is no
        // reference to hold it against.
        if (pushable != _collidingWithPushable || enough != _collidingWithEnoughSpeed ||
            (pushable && last != _collidingPushable.Get()))
            ++Disagreements;
    }
};

TEST(CharacterPushDetection, SkippingGridsNeverChangesWhatTheFullGridsFind) {
    LifeScene scene;
    scene.Floor();
    // The fixed seed gives the same layout and forces on every run, so a disagreement can be
    // reproduced. Adding or removing a draw shifts all the later ones.
    platform::Random random(99);
    for (int i = 0; i < 40; ++i) {
        const Vector3 spot{random.Range(-5.0f, 5.0f), 0.05f, random.Range(-5.0f, 5.0f)};
        // Of the 40 spots, 14 become walls, 13 blocks open to any character and 13 blocks for AI
        // only. The pushers are of the Player kind, so the last group yields hits that must not
        // count as pushable.
        if (i % 3 == 0) {
            scene.Box("Wall", spot + Vector3(0, 0.5f, 0), {random.Range(0.3f, 2.0f), 1.0f, random.Range(0.3f, 2.0f)});
        } else {
            scene.MakeBlock(spot, [&](CharacterParts& p) {
                if (i % 3 == 2) LifeScene::Pushable(p).PushableBy = Character::CharacterTypes::AI;
            });
        }
    }
    std::vector<CharacterParts> pushers;
    for (int i = 0; i < 6; ++i)
        pushers.push_back(scene.MakeCharacter({random.Range(-4.0f, 4.0f), 0.05f, random.Range(-4.0f, 4.0f)},
                                              Character::CharacterTypes::Player, [](CharacterParts& p) {
                                                  p.Object->AddComponent<Shove>();
                                                  // In the air too, so the up and down grids are checked as well.
                                                  p.Object->AddComponent<CheckedPush>().PushWhenGroundedOnly = false;
                                              }, false, "Pusher"));
    for (int frame = 0; frame < 600; ++frame) {
        // A new direction every half second, 20 in all. Since 90 is a multiple of 30, the hop can
        // sit inside this branch; it happens 7 times, on frames 0 to 540.
        if (frame % 30 == 0)
            for (CharacterParts& p : pushers) {
                p.Object->GetComponent<Shove>()->Force = {random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)};
                if (frame % 90 == 0) p.Controller->SetAxisYForce(6.0f);   // a hop
            }
        scene.Step();
    }
    int frames = 0, met = 0;
    for (const CharacterParts& p : pushers) {
        const CheckedPush& checked = *p.Object->GetComponent<CheckedPush>();
        EXPECT_EQ(checked.Disagreements, 0) << p.Object->Name();
        frames += checked.Frames;
        met += checked.Met;
    }
    // Exactly one comparison per pusher and frame. A missing controller returns early without
    // counting, so this total rules out zero disagreements reached by not comparing.
    EXPECT_EQ(frames, 6 * 600);
    EXPECT_GT(met, 50) << "the pushers must meet blocks often enough for the check to mean something";
}

}  // namespace
