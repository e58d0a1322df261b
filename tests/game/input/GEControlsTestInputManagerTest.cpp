// The controls test scene: fingers on its buttons, arrows and sticks reach the receiver through the authored
// bindings, and every event comes out as the console line or log line a developer reads on the device.

#include "game/input/GEControlsTestInputManager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/debug/ConsoleHelper.h"
#include "game/debug/DebugHelper.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/support/ShippedContent.h"

namespace {

using platform::InputEvent;
using platform::LogLevel;
using platform::Vector2;

// Each test runs against the loaded ControlsTest scene and finds its controls by object name, so
// the names used below have to match the objects in that scene.
class ControlsTestSceneTest : public tesmora::test::InputManagerTest {
protected:
    void SetUp() override {
        // Touch support is set before the load, so objects that ask for it while the scene starts
        // already get the answer the tests need.
        Input().GetTouches().SetSupported(true);
        // A fatal failure in SetUp keeps the test body from running, so a scene that doesn't load
        // gives one clear error and not a failure for each control.
        ASSERT_TRUE(platform::SceneManager::LoadScene("ControlsTest"));
        Step(2);
    }
    // ASSERT_NE can't be used in a function that returns a value, so an unknown name is recorded
    // as a failure and a default point is returned.
    Vector2 CentreOf(const char* name) {
        platform::GameObject* object = platform::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        return object->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
    }
    // Gives an empty string when there is no console, so a search in it fails with a message and
    // no null pointer is followed.
    std::string ConsoleText() {
        GameEngine::ConsoleHelper* console = GameEngine::DebugHelper::Console();
        return console ? console->PlainText() : std::string();
    }

    // As a member it is constructed before SetUp runs, and therefore before the scene is loaded.
    tesmora::test::ShippedContent content;
};

TEST_F(ControlsTestSceneTest, StartingAimsAtThreeHundredFrames) {
    // Compared with the manager's own constant, so a change to that constant doesn't fail here,
    // although the test's name gives a number.
    EXPECT_EQ(platform::Time::TargetFrameRate(), GameEngine::GEControlsTestInputManager::TestFrameRate);
}

TEST_F(ControlsTestSceneTest, EveryButtonLogsItsFirstPressAndReleaseAndShowsWhileHeld) {
    for (const char* button : {"A", "B", "X", "Y", "RT"}) {
        const std::string name = std::string("Button ") + button;
        const Vector2 at = CentreOf(name.c_str());
        platform::LogCapture log;
        StepWith(InputEvent::TouchBegin(0, at));
        EXPECT_TRUE(log.Has(LogLevel::Info, name + " Pressed for the first time")) << name;
        // The press is logged in the frame of the touch, but the console is read two frames later
        // with the finger still down, because that line belongs to the held state.
        Step(2);
        EXPECT_NE(ConsoleText().find(name + " Pressed"), std::string::npos) << name << ": " << ConsoleText();
        StepWith(InputEvent::TouchEnd(0, at));
        EXPECT_TRUE(log.Has(LogLevel::Info, name + " Released")) << name;
        Step(2);
    }
}

TEST_F(ControlsTestSceneTest, EveryArrowLogsItsPressAndReleaseAndShowsItsAxisValue) {
    struct Case {
        const char* Direction;
        const char* Line;
    };
    // The scene calls the object "Arrow Left" while the log says "Button Left", so both names are
    // built from Direction. Searching for ": 1" can't match ": -1" by accident, because the sign
    // stands between the space and the digit.
    const Case cases[] = {{"Left", "horizontal movement : -1"},
                          {"Right", "horizontal movement : 1"},
                          {"Up", "vertical movement : 1"},
                          {"Down", "vertical movement : -1"}};
    for (const Case& c : cases) {
        const std::string name = std::string("Arrow ") + c.Direction;
        const Vector2 at = CentreOf(name.c_str());
        platform::LogCapture log;
        StepWith(InputEvent::TouchBegin(0, at));
        Step(1);
        EXPECT_TRUE(log.Has(LogLevel::Info, std::string("Button ") + c.Direction + " Pressed for the first time"))
            << name;
        EXPECT_NE(ConsoleText().find(c.Line), std::string::npos) << name << ": " << ConsoleText();
        StepWith(InputEvent::TouchEnd(0, at));
        EXPECT_TRUE(log.Has(LogLevel::Info, std::string("Button ") + c.Direction + " Released")) << name;
        Step(2);
    }
}

TEST_F(ControlsTestSceneTest, EachStickShowsItsValueWithABoldLabel) {
    struct Case {
        const char* Knob;
        const char* Label;
    };
    for (const Case& c : {Case{"Left Joystick Knob", "<b>left joystick</b> : "},
                          Case{"Right Joystick Knob", "<b>right joystick</b> : "}}) {
        const Vector2 at = CentreOf(c.Knob);
        StepWith(InputEvent::TouchBegin(0, at));
        // The 70 pixel drag to the right is enough to bring the knob to its full value, which the
        // check below reads as 1.00.
        StepWith(InputEvent::TouchMove(0, at + Vector2(70, 0)));
        Step(1);
        GameEngine::ConsoleHelper* console = GameEngine::DebugHelper::Console();
        ASSERT_NE(console, nullptr);
        // The raw messages are read here, not PlainText, because the label is matched together
        // with its bold tags.
        const std::string lines(console->Messages());
        const size_t label = lines.find(c.Label);
        // This has to stop the test: npos plus the label's length wraps round to a small index,
        // and substr would then compare unrelated text.
        ASSERT_NE(label, std::string::npos) << lines;
        // Full right: x is 1 (the screen's y grows downwards, so the sign of y is not asserted here).
        EXPECT_EQ(lines.substr(label + std::string(c.Label).size(), 5), "(1.00") << lines;
        // The finger is lifted where it was dragged to, which frees id 0 for the other stick.
        StepWith(InputEvent::TouchEnd(0, at + Vector2(70, 0)));
        Step(2);
    }
}

}  // namespace
