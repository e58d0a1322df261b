// A finger through the real window: on the virtual display SDL turns the X pointer (driven by xdotool) into
// touches, the input backend takes them as one finger, and the level's on-screen joystick walks the player.
// Several fingers at once are tested in process (tests/game/input/), as no X pointer makes a second one.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends/sdl/input/SdlInputBackend.h"
#include "platform/backends/sdl/window/SdlWindow.h"
#include "platform/input/InputSystem.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/backends/sdl/window/WindowTestSupport.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

bool HaveXdotool() { return std::system("command -v xdotool > /dev/null 2>&1") == 0; }

class SdlWindowTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read by SDL whenever it changes, so it holds for the pointer from here on.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
        window = std::make_unique<SdlWindow>();
        SdlWindowSettings settings;
        settings.Width = 1024;
        settings.Height = 640;
        settings.VSync = false;
        settings.Title = "Tesmora touch test";
        if (!window->Open(settings)) window.reset();
        TESMORA_REQUIRE_TEST_WINDOW(window.get());
        if (!HaveXdotool()) {
            if (tesmora::test::WindowRequired()) FAIL() << "xdotool is missing: scripts/install-deps --window";
            GTEST_SKIP() << "xdotool is missing";
        }
        Screen::SetResolution(window->DrawableWidth(), window->DrawableHeight());
        SdlInputSettings inputSettings;
        inputSettings.EnablePads = false;
        inputSettings.AcceptMouseMadeTouches = true;
        ASSERT_TRUE(input.Init(inputSettings));
        input.SetWindowSize(window->WindowWidth(), window->WindowHeight(), window->DrawableWidth(),
                            window->DrawableHeight());
        world.Engine().GetSystem<InputSystem>().GetTouches().SetSupported(true);
    }
    void TearDown() override {
        input.Shutdown();
        window.reset();
        Screen::Reset();
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    }

    // Frames of the game, each taking what the X server sent the window, as the window loop does.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) input.HandleEvent(event);
            world.Step();
        }
    }
    // Frames until the window has taken what the server sent: on a loaded machine the events can lag behind the
    // fixed delay below, and a test that reads the game before they arrive proves nothing.
    template <typename Condition>
    bool StepUntil(Condition done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            SDL_Delay(5);
            Step(1);
        }
        return done();
    }
    // The pointer at a point of the screen given in the game's pixels (origin bottom left).
    void Xdotool(const std::string& action, Vector2 pixels = {}) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(window->Handle(), &left, &top);
        const float scale = window->PixelScale();
        const int x = left + static_cast<int>(pixels.x / scale);
        const int y = top + static_cast<int>((static_cast<float>(window->DrawableHeight()) - pixels.y) / scale);
        const std::string command = action == "move" ? "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)
                                                     : "xdotool " + action + " 1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Delay(30);   // the server's events reach the window's queue
    }

    tesmora::test::ShippedContent content;
    tesmora::test::TestWorld world;
    std::unique_ptr<SdlWindow> window;
    SdlInputBackend input;
};

float Walked(Vector3 from, Vector3 to) { return Vector2(to.x - from.x, to.z - from.z).Magnitude(); }

TEST_F(SdlWindowTouchTest, AFingerOnTheJoystickWalksThePlayer) {
    ASSERT_TRUE(SceneManager::LoadScene("Level_f_001"));
    Step(240);   // the level starts and the player appears
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    GameObject* knob = GameObject::Find("Joystick Knob");
    ASSERT_NE(knob, nullptr) << "the touch overlay is not shown";
    const Vector2 centre = knob->GetComponent<RectTransform>()->GetScreenRect().Center();

    Xdotool("move", centre);
    Step(10);
    const Vector3 still = player->GetTransform().Position();
    Step(30);
    EXPECT_LT(Walked(still, player->GetTransform().Position()), 0.01f) << "the player walks with no finger down";

    Xdotool("mousedown");
    ASSERT_TRUE(StepUntil([&] { return input.ActiveFingerCount() == 1; })) << "the finger never came down";
    const Vector3 start = player->GetTransform().Position();
    for (int i = 1; i <= 4; ++i) {   // the finger slides right in steps, as a thumb does
        Xdotool("move", centre + Vector2(20.0f * static_cast<float>(i), 0.0f));
        Step(2);
    }
    RectTransform* knobRect = knob->GetComponent<RectTransform>();
    EXPECT_TRUE(StepUntil([&] { return knobRect->GetScreenRect().Center().x > centre.x + 30.0f; }))
        << "the knob never followed the finger";
    EXPECT_EQ(input.ActiveFingerCount(), 1);
    Step(60);
    EXPECT_GT(Walked(start, player->GetTransform().Position()), 1.0f) << "a second of the stick held right";
    Xdotool("mouseup");
    EXPECT_TRUE(StepUntil([&] { return input.ActiveFingerCount() == 0; })) << "the finger never lifted";
    const Vector3 stopped = player->GetTransform().Position();
    Step(30);
    EXPECT_LT(Walked(stopped, player->GetTransform().Position()), 0.3f) << "the player goes on after the finger lifted";
}

}  // namespace
