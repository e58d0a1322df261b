// The player's procedural animation: each state has its own pose (the feet swing in opposition while walking, the
// body leans into a push and stretches in a fall, idling only breathes), poses ease into each other, the stride
// follows the distance walked, and only the model's parts move.

#include "game/character/abilities/CharacterModelAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CharacterModelAnimator;
using States = CharacterModelAnimator::MovementStates;
using platform::Vector3;

TEST(CharacterModelAnimatorPoses, EachStateHasItsOwnPose) {
    const CharacterModelAnimator animator;
    const float quarter = 0.25f;   // a quarter stride: the feet at their widest
    const auto idle = animator.PoseFor(States::Idle, quarter, 0.4f, 0.0f);
    const auto walk = animator.PoseFor(States::Walking, quarter, 0.4f, 0.0f);
    const auto push = animator.PoseFor(States::Pushing, quarter, 0.4f, 0.0f);
    const auto fall = animator.PoseFor(States::Falling, quarter, 0.4f, 6.0f);

    EXPECT_EQ(idle.LeftFootForward, 0.0f) << "idling keeps the feet still";
    EXPECT_NEAR(idle.BodyStretch, 1.0f, 0.02f) << "only a breath";
    EXPECT_NEAR(walk.LeftFootForward, animator.FootSwing, 1e-4f);
    EXPECT_NEAR(walk.RightFootForward, -animator.FootSwing, 1e-4f) << "the feet swing in opposition";
    EXPECT_NEAR(walk.BodyLift, animator.BobHeight, 1e-4f) << "the hop is highest mid-step";
    EXPECT_NEAR(animator.PoseFor(States::Walking, 0.5f, 0.4f, 0.0f).BodyLift, 0.0f, 1e-4f) << "and down as a foot lands";
    EXPECT_FLOAT_EQ(push.BodyLean, animator.PushLean);
    EXPECT_GT(push.BodyLean, walk.BodyLean + 10.0f) << "a push leans in further than a walk";
    EXPECT_GT(fall.BodyStretch, 1.05f);
    EXPECT_GT(fall.ScarfRaise, walk.ScarfRaise) << "the scarf streams up in a fall";
    EXPECT_GT(animator.PoseFor(States::Falling, 0.0f, 0.0f, 12.0f).BodyStretch, fall.BodyStretch - 1e-6f)
        << "a faster fall stretches at least as much";
    // A path follower walks; a jump is drawn as a fall.
    EXPECT_EQ(animator.PoseFor(States::FollowingPath, quarter, 0.4f, 0.0f).LeftFootForward, walk.LeftFootForward);
    EXPECT_EQ(animator.PoseFor(States::Jumping, quarter, 0.4f, 6.0f).BodyStretch, fall.BodyStretch);
}

class CharacterModelAnimatorTest : public ::testing::Test {
protected:
    CharacterModelAnimatorTest() {
        root = &world.Create("Player");
        body = &Part("Body", {0, 0.6f, 0});
        head = &Part("Head", {0, 1.5f, 0});
        left = &Part("Left Foot", {-0.2f, 0.1f, 0});
        right = &Part("Right Foot", {0.2f, 0.1f, 0});
        {
            platform::Engine::CreationBatch batch(world.Engine());
            animator = &root->AddComponent<CharacterModelAnimator>();
            animator->Body = platform::Ref<platform::GameObject>(*body);
            animator->Head = platform::Ref<platform::GameObject>(*head);
            animator->LeftFoot = platform::Ref<platform::GameObject>(*left);
            animator->RightFoot = platform::Ref<platform::GameObject>(*right);
        }
        world.Step(1);   // Start takes the rest placements
    }
    platform::GameObject& Part(const char* name, Vector3 at) {
        platform::GameObject& o = world.Create(name);
        o.GetTransform().SetParent(&root->GetTransform(), false);
        o.GetTransform().SetLocalPosition(at);
        return o;
    }
    // Runs `seconds` of animation in one state at one speed, a frame at a time.
    void Run(States state, Vector3 speed, float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) animator->Animate(state, speed, 1.0f / 60.0f);
    }

    tesmora::test::TestWorld world;
    platform::GameObject* root = nullptr;
    platform::GameObject *body = nullptr, *head = nullptr, *left = nullptr, *right = nullptr;
    CharacterModelAnimator* animator = nullptr;
};

TEST_F(CharacterModelAnimatorTest, TheStrideFollowsTheDistanceWalkedOnTheGround) {
    Run(States::Walking, {3.3f, -9.0f, 0}, 1.0f);
    // 3.3 units at 1.1 a stride; the fall speed does not walk.
    EXPECT_NEAR(animator->Stride(), 3.0f, 0.06f);
    Run(States::Idle, {0, 0, 0}, 1.0f);
    EXPECT_NEAR(animator->Stride(), 3.0f, 0.06f) << "standing still does not stride";
}

TEST_F(CharacterModelAnimatorTest, PosesEaseInAndThePartsMoveWithThem) {
    animator->Animate(States::Pushing, {0, 0, 0.5f}, 1.0f / 60.0f);
    const float first = animator->CurrentPose().BodyLean;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, animator->PushLean * 0.5f) << "a pose is eased into, not snapped to";
    Run(States::Pushing, {0, 0, 0.5f}, 1.5f);
    EXPECT_NEAR(animator->CurrentPose().BodyLean, animator->PushLean, 0.5f);
    // Leaning forward tips the body's top towards +Z (the way the character faces) and the head goes with it.
    const Vector3 up = body->GetTransform().LocalRotation() * Vector3::Up();
    EXPECT_GT(up.z, 0.2f);
    EXPECT_GT(head->GetTransform().LocalPosition().z, 0.3f);
    EXPECT_LT(head->GetTransform().LocalPosition().y, 1.5f);

    // Back to idle: the lean and the head come home.
    Run(States::Idle, {0, 0, 0}, 2.0f);
    EXPECT_NEAR(animator->CurrentPose().BodyLean, 0.0f, 0.2f);
    EXPECT_NEAR(head->GetTransform().LocalPosition().z, 0.0f, 0.02f);
    EXPECT_NEAR(left->GetTransform().LocalPosition().z, 0.0f, 0.01f);
    EXPECT_NEAR(left->GetTransform().LocalPosition().x, -0.2f, 1e-5f) << "feet keep their sides";
}

TEST_F(CharacterModelAnimatorTest, OnlyThePartsMoveNeverTheCharacterItself) {
    root->GetTransform().SetPosition({4, 1, -2});
    Run(States::Walking, {0, 0, 3}, 0.7f);
    Run(States::Falling, {0, -10, 0}, 0.5f);
    EXPECT_EQ(root->GetTransform().Position(), Vector3(4, 1, -2));
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3::One());
    EXPECT_GT(body->GetTransform().LocalScale().y, 1.05f) << "the fall stretches the body";
}

TEST_F(CharacterModelAnimatorTest, ANonPositiveFrameTimeChangesNothing) {
    Run(States::Walking, {0, 0, 3}, 0.3f);
    const auto before = animator->CurrentPose();
    const Vector3 foot = left->GetTransform().LocalPosition();
    for (float dt : {0.0f, -0.1f, std::nanf("")}) animator->Animate(States::Falling, {0, -10, 0}, dt);
    EXPECT_EQ(animator->CurrentPose().BodyStretch, before.BodyStretch);
    EXPECT_EQ(left->GetTransform().LocalPosition(), foot);
}

}  // namespace
