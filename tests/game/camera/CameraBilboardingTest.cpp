// Billboards turn with the camera on their chosen axes and keep their start rotation on the others.

#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/CameraBilboarding.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CameraBilboarding;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::TestWorld;

// The gap between two angles in degrees, the short way round, from 0 to 180. For 350 and 10 the
// difference of 340 is over 180 and becomes 20, so an angle read back as 359.999 still counts as
// close to 0.
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

class CameraBilboardingTest : public ::testing::Test {
protected:
    // The sign is tilted before a test adds CameraBilboarding, so the tilt is part of the start
    // rotation. The camera carries the MainCamera tag because the first test leaves
    // CameraToBilboard unset.
    CameraBilboardingTest() {
        platform::GameObject& view = world.Create("Main Camera");
        view.SetTag("MainCamera");
        camera = &view.AddComponent<platform::Camera>();
        sign = &world.Create("Sign");
        sign->GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));   // tilted back a little
    }
    TestWorld world;
    platform::Camera* camera = nullptr;
    platform::GameObject* sign = nullptr;
};

TEST_F(CameraBilboardingTest, OnlyTheVerticalAxisTurnsWithTheCameraAndTheTiltStays) {
    auto& board = sign->AddComponent<CameraBilboarding>();
    board.AxisX = false;
    board.AxisZ = false;
    camera->GetTransform().SetRotation(Quaternion::Euler(30, 90, 0));
    world.Step();
    const Vector3 angles = sign->GetTransform().EulerAngles();
    // The camera's 90 about y is taken over, while its pitch of 30 is ignored and the sign keeps
    // its own 20.
    EXPECT_LT(AngleGap(angles.y, 90.0f), 1e-3f);
    EXPECT_LT(AngleGap(angles.x, 20.0f), 1e-3f);
    EXPECT_LT(AngleGap(angles.z, 0.0f), 1e-3f);
}

TEST_F(CameraBilboardingTest, AllAxesTakeTheCamerasRotationOnTopOfTheStart) {
    auto& board = sign->AddComponent<CameraBilboarding>();
    board.CameraToBilboard = camera;
    const Quaternion start = sign->GetTransform().Rotation();
    camera->GetTransform().SetRotation(Quaternion::Euler(10, 135, 5));
    world.Step();
    // The order matters: the start rotation applies first and the camera's turns the result.
    // Swapping the factors gives another direction.
    const Vector3 want = (camera->GetTransform().Rotation() * start) * Vector3::Forward();
    EXPECT_LT(Vector3::Distance(sign->GetTransform().Forward(), want), 1e-4f);
}

}  // namespace
