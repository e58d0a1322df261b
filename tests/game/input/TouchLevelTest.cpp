// The first level on a touch screen, fingers fed in process: the level screen's stick walks the player, and while
// that thumb stays on it a second finger swipes across the open screen and turns the camera; the drag on the
// stick itself is never taken for a swipe (its group is a refused area of the bridge).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/input/GETouchJoystick.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/support/ShippedContent.h"

namespace {

using platform::InputEvent;
using platform::Vector2;
using platform::Vector3;

class TouchLevelTest : public tesmora::test::InputManagerTest {
protected:
    void SetUp() override {
        Input().GetTouches().SetSupported(true);
        ASSERT_TRUE(platform::SceneManager::LoadScene("Level_f_001"));
        Step(160);   // the level has started: LevelStart comes in frame 152
        player = platform::GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        platform::GameObject* knob = platform::GameObject::Find("Joystick Knob");
        ASSERT_NE(knob, nullptr) << "the touch overlay is not shown";
        stick = knob->GetComponent<GameEngine::GETouchJoystick>();
        ASSERT_NE(stick, nullptr);
        knobCentre = knob->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        std::vector<GameEngine::CameraController*> cameras = world->Engine().FindObjectsOfType<GameEngine::CameraController>();
        ASSERT_EQ(cameras.size(), 1u);
        camera = cameras[0];
    }
    float Yaw() const { return camera->GetGameObject().GetTransform().EulerAngles().y; }

    tesmora::test::ShippedContent content;
    platform::GameObject* player = nullptr;
    GameEngine::GETouchJoystick* stick = nullptr;
    GameEngine::CameraController* camera = nullptr;
    Vector2 knobCentre;
};

TEST_F(TouchLevelTest, OneThumbWalksWhileAnotherFingerSwipesTheCameraRound) {
    const float yaw = Yaw();
    StepWith(InputEvent::TouchBegin(0, knobCentre));
    StepWith(InputEvent::TouchMove(0, knobCentre + Vector2(0, 60)));
    const Vector3 start = player->GetTransform().Position();
    Step(30);
    EXPECT_GT(player->GetTransform().Position().z - start.z, 0.5f) << "up on the stick walks forward";
    EXPECT_GT(stick->Value().y, 0.5f);
    EXPECT_FALSE(camera->IsRotating()) << "the drag on the stick is no swipe";

    StepWith(InputEvent::TouchBegin(1, {300, 400}));
    StepWith(InputEvent::TouchMove(1, {420, 400}));
    StepWith(InputEvent::TouchMove(1, {500, 400}));
    StepWith(InputEvent::TouchEnd(1, {500, 400}));
    Step(60);
    // A quarter turn; the stick was held all the while, so its value stands and the player still walks.
    const float turned = std::fmod(std::fabs(Yaw() - yaw) + 360.0f, 360.0f);
    EXPECT_NEAR(std::fmin(turned, 360.0f - turned), 90.0f, 1.0f);
    EXPECT_GT(stick->Value().y, 0.5f);
    const Vector3 walking = player->GetTransform().Position();
    Step(10);
    EXPECT_GT((player->GetTransform().Position() - walking).Magnitude(), 0.1f);
    StepWith(InputEvent::TouchEnd(0, knobCentre + Vector2(0, 60)));
    EXPECT_EQ(stick->Value(), Vector2(0, 0));
}

}  // namespace
