// The quarter-step camera: where each step ends, the curve it follows, reversals in place, dropped repeats, the
// cumulative rotation and the values of its notices; and the shake that goes with it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/camera/CameraShake.h"
#include "game/input/InputManager.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/game/camera/CameraTestRig.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CameraController;
using GameEngine::CameraMovementType;
using platform::Vector3;
using tesmora::test::CameraEventRecorder;
using tesmora::test::CameraTestRig;
using tesmora::test::TestWorld;

// Distance between two angles in degrees, the short way round.
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

class CameraControllerTest : public ::testing::Test {
protected:
    // Started by one frame, at rest.
    CameraTestRig MakeRig(CameraMovementType type = CameraMovementType::AnimationCurve) {
        CameraTestRig rig = CameraTestRig::Make(world, [&](CameraController& c) { c.MovementType = type; });
        world.Step();
        return rig;
    }
    // Frames until the controller comes to rest (a cap keeps a broken step from hanging the test).
    int StepUntilRest(const CameraController& c, int cap = 600) {
        int frames = 0;
        while (c.IsRotating() && frames < cap) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    TestWorld world;
    CameraEventRecorder heard;
};

TEST_F(CameraControllerTest, EachStepEndsExactlyOneStepAwayInEveryMode) {
    struct Case {
        CameraMovementType type;
        int direction;
        float expectedYaw;   // left (−1) adds the step, right (+1) takes it away
    };
    const Case cases[] = {
        {CameraMovementType::AnimationCurve, -1, 90.0f}, {CameraMovementType::AnimationCurve, +1, 270.0f},
        {CameraMovementType::EaseOut, -1, 90.0f},        {CameraMovementType::EaseOut, +1, 270.0f},
        {CameraMovementType::Constant, -1, 90.0f},       {CameraMovementType::Constant, +1, 270.0f},
    };
    for (const Case& c : cases) {
        TestWorld local;
        CameraEventRecorder events;
        CameraTestRig rig = CameraTestRig::Make(local, [&](CameraController& ctl) { ctl.MovementType = c.type; });
        local.Step();
        rig.Controller->Rotate(c.direction);
        EXPECT_TRUE(rig.Controller->IsRotating()) << "the first step runs before Rotate returns";
        EXPECT_FLOAT_EQ(rig.Controller->TargetRotation().y, -static_cast<float>(c.direction) * 90.0f);
        for (int i = 0; i < 200 && rig.Controller->IsRotating(); ++i) local.Step();
        ASSERT_FALSE(rig.Controller->IsRotating());
        EXPECT_LT(AngleGap(rig.Yaw(), c.expectedYaw), 1e-3f) << "mode " << static_cast<int>(c.type);
        EXPECT_EQ(rig.Controller->RotationDirection(), 0);
        EXPECT_EQ(events.Starts(), std::vector<float>{-static_cast<float>(c.direction)});
        ASSERT_EQ(events.Ends().size(), 1u);
        EXPECT_FLOAT_EQ(events.Ends()[0].y, -static_cast<float>(c.direction) * 90.0f);
        for (const platform::Camera* camera : events.Cameras) EXPECT_EQ(camera, rig.Camera);
    }
}

TEST_F(CameraControllerTest, TheCurveModeFollowsTheSmoothStepAndRunsTheFullDuration) {
    CameraTestRig rig = MakeRig();
    rig.Controller->Rotate(-1);
    // The n-th frame after the request places the pivot at progress n·dt: with the default curve 3t² − 2t³.
    for (int n = 1; n <= 45; ++n) {
        world.Step();
        const float expected = 90.0f * Smooth(static_cast<float>(n) * TestWorld::Dt);
        ASSERT_NEAR(rig.Yaw(), expected, 0.05f) << "frame " << n;
    }
    const int frames = 45 + StepUntilRest(*rig.Controller);
    // One second of 1/60 s frames, give or take the rounding of the summed progress.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
}

TEST_F(CameraControllerTest, EaseOutStopsWithinHalfADegreeAndSnapsSoonerThanTheCurve) {
    CameraTestRig curve = MakeRig(CameraMovementType::AnimationCurve);
    TestWorld other;
    CameraTestRig ease = CameraTestRig::Make(other, [](CameraController& c) { c.MovementType = CameraMovementType::EaseOut; });
    other.Step();
    curve.Controller->Rotate(-1);
    ease.Controller->Rotate(-1);
    int curveFrames = StepUntilRest(*curve.Controller);
    int easeFrames = 0;
    while (ease.Controller->IsRotating() && easeFrames < 600) {
        other.Step();
        ++easeFrames;
    }
    // The smooth step is within 0.5 of 90 once 3(1 − t)² < 0.5/90, i.e. a few frames before the end.
    EXPECT_LT(easeFrames, curveFrames);
    EXPECT_FLOAT_EQ(ease.Yaw(), 90.0f);
}

TEST_F(CameraControllerTest, ASecondPressTheSameWayDuringAStepIsDropped) {
    CameraTestRig rig = MakeRig();
    rig.Controller->Rotate(-1);
    world.Step(10);
    rig.Controller->Rotate(-1);
    StepUntilRest(*rig.Controller);
    EXPECT_LT(AngleGap(rig.Yaw(), 90.0f), 1e-3f);
    EXPECT_EQ(heard.Starts(), std::vector<float>{1.0f});
    ASSERT_EQ(heard.Ends().size(), 1u);
    EXPECT_FLOAT_EQ(heard.Ends()[0].y, 90.0f);
}

TEST_F(CameraControllerTest, TheOtherDirectionHalfwayTurnsBackSmoothlyToWhereTheStepBegan) {
    CameraTestRig rig = MakeRig();
    rig.Controller->Rotate(-1);
    world.Step(30);
    const float before = rig.Yaw();   // 45°: the curve is at one half at t = 0.5
    rig.Controller->Rotate(+1);
    world.Step();
    // After the swap the curve is read backwards from the same progress: no jump, at most one frame's motion.
    EXPECT_LT(AngleGap(rig.Yaw(), before), 2.5f);
    EXPECT_FLOAT_EQ(rig.Controller->TargetRotation().y, 0.0f);
    const int back = 1 + StepUntilRest(*rig.Controller);
    // The way back lasts as long as the part already done: progress stood at 31 frames' worth (the request moved
    // at t = 0, then 30 frames), so 31 frames of motion back plus the frame the step ends in, give or take the
    // rounding of the summed progress.
    EXPECT_GE(back, 31);
    EXPECT_LE(back, 33);
    EXPECT_LT(AngleGap(rig.Yaw(), 0.0f), 1e-3f);
    EXPECT_EQ(heard.Starts(), (std::vector<float>{1.0f, -1.0f}));
    ASSERT_EQ(heard.Ends().size(), 1u);
    EXPECT_FLOAT_EQ(heard.Ends()[0].y, 0.0f) << "a reversed step adds nothing to the cumulative rotation";
}

TEST_F(CameraControllerTest, BothButtonsInOneFrameStartThenReverseAndEndAtTheStart) {
    CameraTestRig rig = MakeRig();
    // As HandleInput does when both buttons are down: left first, then right.
    rig.Controller->Rotate(-1);
    rig.Controller->Rotate(+1);
    const int frames = StepUntilRest(*rig.Controller);
    EXPECT_LE(frames, 3);
    EXPECT_LT(AngleGap(rig.Yaw(), 0.0f), 1e-3f);
    EXPECT_EQ(heard.Starts(), (std::vector<float>{1.0f, -1.0f}));
    ASSERT_EQ(heard.Ends().size(), 1u);
    EXPECT_FLOAT_EQ(heard.Ends()[0].y, 0.0f);
}

TEST_F(CameraControllerTest, RepeatedReversalsKeepTheCumulativeRotationAtTheNetSteps) {
    CameraTestRig rig = MakeRig();
    rig.Controller->Rotate(-1);
    world.Step(10);
    rig.Controller->Rotate(+1);
    world.Step(3);
    rig.Controller->Rotate(-1);
    StepUntilRest(*rig.Controller);
    // Forward, back, forward again: one net left step.
    EXPECT_EQ(heard.Starts(), (std::vector<float>{1.0f, -1.0f, 1.0f}));
    ASSERT_EQ(heard.Ends().size(), 1u);
    EXPECT_FLOAT_EQ(heard.Ends()[0].y, 90.0f);
    EXPECT_LT(AngleGap(rig.Yaw(), 90.0f), 1e-3f);
}

TEST_F(CameraControllerTest, FourStepsOneWayMakeAFullTurn) {
    for (int direction : {-1, +1}) {
        TestWorld local;
        CameraEventRecorder events;
        CameraTestRig rig = CameraTestRig::Make(local);
        local.Step();
        for (int step = 0; step < 4; ++step) {
            rig.Controller->Rotate(direction);
            for (int i = 0; i < 200 && rig.Controller->IsRotating(); ++i) local.Step();
        }
        const std::vector<Vector3> ends = events.Ends();
        ASSERT_EQ(ends.size(), 4u);
        for (int step = 0; step < 4; ++step)
            EXPECT_FLOAT_EQ(ends[static_cast<std::size_t>(step)].y, -90.0f * static_cast<float>(direction * (step + 1)));
        EXPECT_FLOAT_EQ(std::fabs(ends.back().y), 360.0f);
        EXPECT_LT(AngleGap(rig.Yaw(), 0.0f), 1e-3f) << "a full turn comes back to the start";
    }
}

TEST_F(CameraControllerTest, AZeroDurationFinishesTheStepInOneFrame) {
    CameraTestRig rig = CameraTestRig::Make(world, [](CameraController& c) { c.RotationDuration = 0.0f; });
    world.Step();
    rig.Controller->Rotate(+1);
    EXPECT_LE(StepUntilRest(*rig.Controller), 1);
    EXPECT_LT(AngleGap(rig.Yaw(), 270.0f), 1e-3f);
}

TEST_F(CameraControllerTest, AStepAboutAnotherAxisTurnsThatAxis) {
    CameraTestRig rig = CameraTestRig::Make(world, [](CameraController& c) { c.RotationAmount = {0.0f, 0.0f, 30.0f}; });
    world.Step();
    rig.Controller->Rotate(-1);
    StepUntilRest(*rig.Controller);
    const Vector3 angles = rig.Pivot->GetTransform().LocalEulerAngles();
    EXPECT_LT(AngleGap(angles.z, 30.0f), 1e-3f);
    EXPECT_LT(AngleGap(angles.y, 0.0f), 1e-3f);
    ASSERT_EQ(heard.Ends().size(), 1u);
    EXPECT_FLOAT_EQ(heard.Ends()[0].z, 30.0f);
}

// The camera and the input manager in one level, driven by the default keys: Q and E turn, W walks "up".
class CameraInputHandOver : public tesmora::test::InputManagerTest {
protected:
    void SetUp() override {
        MakeManager([](GameEngine::InputManager& m) { m.SmoothMovement = false; });
        rig = CameraTestRig::Make(*world);
        Step();
    }
    // Presses and releases the key, then lets the step finish.
    void Turn(platform::KeyCode key) {
        Press(key);
        Release(key);
        for (int i = 0; i < 200 && rig.Controller->IsRotating(); ++i) Step();
    }
    // The camera's forward flattened onto the ground: where "up" should walk.
    Vector3 AwayFromCamera() const {
        Vector3 f = rig.Camera->GetTransform().Forward();
        f.y = 0.0f;
        return f.Normalized();
    }
    Vector3 CameraRight() const {
        Vector3 r = rig.Camera->GetTransform().Right();
        r.y = 0.0f;
        return r.Normalized();
    }

    CameraTestRig rig;
};

TEST_F(CameraInputHandOver, AfterEachRealTurnUpWalksAwayFromTheCameraAndRightWalksToItsRight) {
    GameEngine::InputManager& input = *GameEngine::InputManager::TryGetInstance();
    // Yaw 0, 90, 180 and 270: the whole quarter-turn table of the movement mapping, reached by turning left.
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        EXPECT_LT(AngleGap(input.CurrentCameraRotation().y, 90.0f * static_cast<float>(turns)), 1e-3f);
        Press(platform::KeyCode::W);
        EXPECT_LT(Vector3::Distance(input.PrimaryMovement(), AwayFromCamera()), 1e-4f);
        Release(platform::KeyCode::W);
        Press(platform::KeyCode::D);
        EXPECT_LT(Vector3::Distance(input.PrimaryMovement(), CameraRight()), 1e-4f);
        Release(platform::KeyCode::D);
        Turn(platform::KeyCode::Q);
    }
    EXPECT_LT(AngleGap(input.CurrentCameraRotation().y, 0.0f), 1e-3f);
}

TEST_F(CameraInputHandOver, TheOldMappingHoldsWhileUpStaysDownThroughATurn) {
    GameEngine::InputManager& input = *GameEngine::InputManager::TryGetInstance();
    const Vector3 before = AwayFromCamera();
    Press(platform::KeyCode::W);
    Turn(platform::KeyCode::E);
    Step(5);
    // Still the way the camera faced when the key went down, though the camera now faces another way.
    EXPECT_LT(Vector3::Distance(input.PrimaryMovement(), before), 1e-4f);
    EXPECT_GT(Vector3::Distance(AwayFromCamera(), before), 1.0f);
    Release(platform::KeyCode::W);
    Press(platform::KeyCode::W);
    EXPECT_LT(Vector3::Distance(input.PrimaryMovement(), AwayFromCamera()), 1e-4f);
    EXPECT_LT(AngleGap(input.CurrentCameraRotation().y, 270.0f), 1e-3f);
}

TEST_F(CameraInputHandOver, WithRotationInputOffTheButtonsDoNothingButTheRotationIsStillHandedOver) {
    GameEngine::InputManager& input = *GameEngine::InputManager::TryGetInstance();
    rig.Controller->RotationInputEnabled = false;
    Turn(platform::KeyCode::Q);
    EXPECT_FALSE(rig.Controller->IsRotating());
    EXPECT_LT(AngleGap(rig.Yaw(), 0.0f), 1e-3f);
    // A turn by other means still reaches the movement mapping.
    rig.Pivot->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    Step(2);
    EXPECT_LT(AngleGap(input.CurrentCameraRotation().y, 180.0f), 1e-3f);
}

TEST(CameraShake, ShakesWithinItsRadiusThenRestsAtTheStartPosition) {
    TestWorld world;
    auto& shake = world.CreateWith<GameEngine::CameraShake>("Shaken");
    shake.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    shake.OnEnable();   // takes the new position as the one to come back to
    shake.ShakeDuration = 0.25f;
    shake.ShakeAmount = 0.5f;
    world.Step();
    shake.StartShaking();
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        world.Step();
        const float off = Vector3::Distance(shake.GetTransform().LocalPosition(), {1.0f, 2.0f, 3.0f});
        EXPECT_LE(off, 0.5f + 1e-5f);
        moved = moved || off > 0.0f;
    }
    EXPECT_TRUE(moved);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.ShakeDuration, 0.0f);
    EXPECT_EQ(shake.GetTransform().LocalPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST(CameraShake, WithNoDurationLeftTheNextFrameRestoresAndStops) {
    TestWorld world;
    auto& shake = world.CreateWith<GameEngine::CameraShake>("Shaken");
    world.Step();
    shake.GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});   // moved by something else after enabling
    shake.StartShaking();
    world.Step();
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.GetTransform().LocalPosition(), Vector3::Zero());
}

}  // namespace
