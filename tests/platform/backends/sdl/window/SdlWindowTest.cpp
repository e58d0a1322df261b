// The SDL window: its sizes in points and pixels, the event pump's delivery to every handler in order, and
// the quit request that ends a run.

#include "platform/backends/sdl/window/SdlWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/backends/sdl/window/WindowTestSupport.h"

using namespace platform;

TEST(SdlWindow, SizesAgreeInPointsAndPixels) {
    // The shared window is only handed to the requirement check. The test opens a window of its
    // own, so its sizes and closing leave the shared one alone.
    SdlWindow* shared = tesmora::test::TestWindow();
    TESMORA_REQUIRE_TEST_WINDOW(shared);
    SdlWindow window;
    SdlWindowSettings settings;
    settings.Width = 256;
    settings.Height = 160;
    settings.Hidden = true;
    ASSERT_TRUE(window.Open(settings));
    EXPECT_EQ(window.WindowWidth(), 256);
    EXPECT_EQ(window.WindowHeight(), 160);
    // The drawable is the window times the pixel scale (1 on the virtual display, 2 on a typical high-DPI one).
    EXPECT_GE(window.PixelScale(), 1.0f);
    // Adding 0.5 before the cast rounds to the nearest pixel: a scale of 1.5 gives 384.5, cut to
    // 384.
    EXPECT_EQ(window.DrawableWidth(), static_cast<int>(256 * window.PixelScale() + 0.5f));
    // Compares the aspect ratios in whole numbers by cross-multiplying, with no division to round.
    // At scale 2 both sides are 320 * 256 = 512 * 160 = 81920.
    EXPECT_EQ(window.DrawableHeight() * 256, window.DrawableWidth() * 160);
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.DrawableWidth(), 0);
}

TEST(SdlWindow, PumpHandsEveryEventToEveryHandlerInOrderAndStopsOnQuit) {
    SdlWindow* shared = tesmora::test::TestWindow();
    TESMORA_REQUIRE_TEST_WINDOW(shared);
    SdlWindow window;
    SdlWindowSettings settings;
    settings.Width = 128;
    settings.Height = 128;
    settings.Hidden = true;
    ASSERT_TRUE(window.Open(settings));
    // A type of its own lets the handlers skip the events the window itself causes. SDL returns
    // the value -1 as unsigned when no types are left.
    const Uint32 custom = SDL_RegisterEvents(1);
    ASSERT_NE(custom, static_cast<Uint32>(-1));
    std::vector<std::string> seen;
    window.AddEventHandler([&](const SDL_Event& e) {
        if (e.type == custom) seen.push_back("first " + std::to_string(e.user.code));
    });
    window.AddEventHandler([&](const SDL_Event& e) {
        if (e.type == custom) seen.push_back("second " + std::to_string(e.user.code));
    });
    window.AddEventHandler(nullptr);   // ignored, not called

    for (int code : {1, 2}) {
        SDL_Event e{};
        e.type = custom;
        e.user.code = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    EXPECT_TRUE(window.PumpEvents());
    // Delivery goes event by event: both handlers see event 1 before either sees event 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2"}));
    EXPECT_FALSE(window.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The quit both ends this pump with false and sets a flag that can still be read afterwards.
    EXPECT_FALSE(window.PumpEvents());
    EXPECT_TRUE(window.QuitRequested());
    // Opening again starts a new run.
    ASSERT_TRUE(window.Open(settings));
    EXPECT_FALSE(window.QuitRequested());
}

TEST(SdlWindow, ANewModeResizesTheWindowAndTellsTheHandlers) {
    SdlWindow* shared = tesmora::test::TestWindow();
    TESMORA_REQUIRE_TEST_WINDOW(shared);
    SdlWindow window;
    SdlWindowSettings settings;
    settings.Width = 320;
    settings.Height = 200;
    settings.Hidden = true;
    ASSERT_TRUE(window.Open(settings));
    bool resized = false;
    window.AddEventHandler([&](const SDL_Event& e) {
        // Uses |= so that a later event of another kind cannot reset the flag.
        resized |= e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    });
    window.SetMode(400, 300, false);
    // A window system may deliver the resize late, so this polls up to 20 times with 5 ms pauses,
    // about 100 ms in all, and stops early once the event arrives.
    for (int i = 0; i < 20 && !resized; ++i) {
        window.PumpEvents();
        SDL_Delay(5);
    }
    EXPECT_EQ(window.WindowWidth(), 400);
    EXPECT_EQ(window.WindowHeight(), 300);
    EXPECT_TRUE(resized) << "the run learns the new drawable size from the event, as for a resize by the player";
    // Zero is allowed, since SDL reports a refresh rate of 0 when the display does not state one.
    EXPECT_GE(window.RefreshRate(), 0);
    window.Close();
}
