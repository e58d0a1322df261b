// The on-screen stick: its value and knob for a drag, clamped to its range and held to its enabled axes, the way
// back on release, the inert stick without a camera, and the dynamic stick centred where the finger lands.

#include "game/input/GETouchJoystick.h"

#include <gtest/gtest.h>

#include "game/input/GETouchButton.h"
#include "game/input/KelTouchDynamicJoystick.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/input/TouchControlScene.h"

namespace {

using GameEngine::GETouchJoystick;
using GameEngine::KelTouchDynamicJoystick;
using platform::Vector2;

class GETouchJoystickTest : public tesmora::test::TouchControlTest {
protected:
    GETouchJoystickTest() { camera = &world.CreateWith<platform::Camera>("Camera"); }

    // A 100 x 100 stick centred on (150, 150).
    template <class J = GETouchJoystick>
    J& MakeStick(float maxRange, bool horizontal = true, bool withCamera = true) {
        J& stick = MakeControl<J>("Stick", {100, 100, 100, 100}, [&](J& j) {
            j.MaxRange = maxRange;
            j.HorizontalAxisEnabled = horizontal;
            if (withCamera) j.TargetCamera = camera;
        });
        world.Step();   // started
        return stick;
    }
    static Vector2 Centre(const GETouchJoystick& j) {
        return j.GetComponent<platform::RectTransform>()->GetCanvasRect().Center();
    }

    platform::Camera* camera = nullptr;
};

TEST_F(GETouchJoystickTest, ADragGivesTheValueAndKnobOfTheOffsetClampedToTheRange) {
    struct Case {
        Vector2 drag;   // from the neutral point, canvas units
        bool horizontal;
        Vector2 value, knob;
    };
    const Case cases[] = {
        {{3, 0}, true, {1, 0}, {1.5f, 0}},         // twice the range: full value, knob stops at the range
        {{0, 0.75f}, true, {0, 0.5f}, {0, 0.75f}},  // half the range: half the value
        {{-0.3f, 0}, true, {-0.2f, 0}, {-0.3f, 0}},
        {{1, 1}, false, {0, 1.0f / 1.5f}, {0, 1}},  // without x the knob keeps to the vertical line
    };
    for (const Case& c : cases) {
        GETouchJoystick& stick = MakeStick(1.5f, c.horizontal);
        const Vector2 neutral = Centre(stick);
        stick.OnDrag(At(neutral + c.drag));
        EXPECT_NEAR(stick.Value().x, c.value.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick.Value().y, c.value.y, 1e-5f) << c.drag.x << "," << c.drag.y;
        const Vector2 knob = Centre(stick) - neutral;
        EXPECT_NEAR(knob.x, c.knob.x, 1e-4f);
        EXPECT_NEAR(knob.y, c.knob.y, 1e-4f);
        stick.GetGameObject().SetActive(false);
    }
}

TEST_F(GETouchJoystickTest, AFingerDraggingTheStickSendsItsValueEveryFrameAndLettingGoReturnsIt) {
    GETouchJoystick& stick = MakeStick(50.0f);
    Vector2 last(9, 9);
    int sent = 0;
    stick.JoystickValue.AddListener([&](Vector2 v) {
        last = v;
        ++sent;
    });
    FingerDown(0, {150, 150});
    FingerMove(0, {180, 150});
    FingerMove(0, {250, 140});
    EXPECT_NEAR(last.x, 100.0f / std::sqrt(100.0f * 100.0f + 10.0f * 10.0f), 1e-3f);   // the length is clamped
    EXPECT_LT(last.y, 0.0f);
    EXPECT_LT(stick.GetComponent<platform::OpacityGroup>()->Alpha, 1.0f);
    FingerUp(0, {250, 140});
    world.Step();
    EXPECT_EQ(last, Vector2(0, 0));   // still sent, as zero
    EXPECT_EQ(Centre(stick), Vector2(150, 150));
    EXPECT_GE(sent, 5);
}

TEST_F(GETouchJoystickTest, WithoutACameraItReportsOnceAndIgnoresDrags) {
    platform::LogCapture log;
    GETouchJoystick& stick = MakeStick(1.5f, true, false);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, GETouchJoystick::MissingCameraMessage));
    EXPECT_FALSE(stick.Initialized());
    stick.OnDrag(At({200, 150}));
    stick.OnEndDrag(At({200, 150}));
    EXPECT_EQ(stick.Value(), Vector2(0, 0));
    EXPECT_EQ(Centre(stick), Vector2(150, 150));
}

TEST_F(GETouchJoystickTest, UseMainCameraTakesTheTaggedCamera) {
    camera->GetGameObject().SetTag(platform::Camera::MainCameraTag);
    GETouchJoystick& stick = MakeControl<GETouchJoystick>("Stick", {100, 100, 100, 100}, [](GETouchJoystick& j) {
        j.UseMainCamera = true;
    });
    world.Step();
    EXPECT_TRUE(stick.Initialized());
}

TEST_F(GETouchJoystickTest, TheDynamicStickIsCentredWhereTheFingerLandsAndCanGoBack) {
    auto& stick = MakeStick<KelTouchDynamicJoystick>(20.0f);
    stick.RestorePosition = true;
    FingerDown(0, {120, 170});
    EXPECT_EQ(stick.NeutralPosition(), Vector2(120, 170));
    EXPECT_EQ(Centre(stick), Vector2(120, 170));
    FingerMove(0, {140, 170});
    EXPECT_NEAR(stick.Value().x, 1.0f, 1e-5f);   // 20 units right of where it landed: the whole range
    FingerUp(0, {140, 170});
    EXPECT_EQ(Centre(stick), Vector2(150, 150));
}

TEST_F(GETouchJoystickTest, TheDynamicStickMakesItsKnobImage) {
    auto& stick = MakeControl<KelTouchDynamicJoystick>("Stick", {100, 100, 100, 100}, [&](KelTouchDynamicJoystick& j) {
        j.TargetCamera = camera;
        j.JoystickKnobImage = "GUI/Touch/JoystickKnob.png";
    });
    world.Step();
    const auto& children = stick.GetGameObject().GetTransform().Children();
    ASSERT_EQ(children.size(), 1u);
    const platform::GameObject& knob = children[0]->GetGameObject();
    EXPECT_EQ(knob.Name(), KelTouchDynamicJoystick::KnobName);
    ASSERT_NE(knob.GetComponent<platform::Image>(), nullptr);
    EXPECT_EQ(knob.GetComponent<platform::Image>()->Sprite, "GUI/Touch/JoystickKnob.png");
    EXPECT_FALSE(knob.GetComponent<platform::Image>()->RaycastTarget);
}

}  // namespace

namespace {

// Two thumbs at once: one holds the stick, the other presses and lets go of a button beside it; each finger
// keeps what it pressed, so neither disturbs the other.
TEST_F(GETouchJoystickTest, AStickAndAButtonHeldByTwoFingersWorkTogether) {
    GETouchJoystick& stick = MakeStick(40.0f);
    auto& button = MakeControl<GameEngine::GETouchButton>("Button", {400, 100, 100, 100});
    tesmora::test::Counter pressed, released;
    pressed.Listen(button.ButtonPressedFirstTime);
    released.Listen(button.ButtonReleased);
    FingerDown(0, {150, 150});
    FingerMove(0, {200, 150});
    EXPECT_NEAR(stick.Value().x, 1.0f, 1e-5f);
    FingerDown(1, {450, 150});
    EXPECT_EQ(pressed.Count, 1);
    EXPECT_NEAR(stick.Value().x, 1.0f, 1e-5f);
    FingerMove(0, {150, 190});   // the thumb on the stick turns up while the other stays on the button
    EXPECT_NEAR(stick.Value().y, 1.0f, 1e-5f);
    EXPECT_EQ(released.Count, 0);
    FingerUp(1, {450, 150});
    EXPECT_EQ(released.Count, 1);
    EXPECT_NEAR(stick.Value().y, 1.0f, 1e-5f);   // the stick is still held
    FingerUp(0, {150, 190});
    EXPECT_EQ(stick.Value(), Vector2(0, 0));
}

}  // namespace
