#pragma once
// What the window tests share: a small window with a GL 3.3 context opened once per test program, and the rule
// for running without a display (skipped locally, a failure where TESMORA_REQUIRE_WINDOW is set, as in CI).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/backends/sdl/window/SdlWindow.h"

namespace tesmora::test {

inline bool WindowRequired() {
    const char* v = std::getenv("TESMORA_REQUIRE_WINDOW");
    return v && *v && std::string(v) != "0";
}

// The shared test window, or nullptr when none can be opened.
inline platform::SdlWindow* TestWindow(int width = 320, int height = 240) {
    static std::unique_ptr<platform::SdlWindow> window;
    static bool tried = false;
    if (!tried) {
        tried = true;
        window = std::make_unique<platform::SdlWindow>();
        platform::SdlWindowSettings settings;
        settings.Width = width;
        settings.Height = height;
        settings.VSync = false;
        settings.Title = "Tesmora tests";
        if (!window->Open(settings)) window.reset();
    }
    // Another test may have opened (and closed) a window of its own, taking the GL context with it.
    if (window) window->MakeCurrent();
    return window.get();
}

}  // namespace tesmora::test

// Skips (or fails where a window is required) when no GL window exists.
#define TESMORA_REQUIRE_TEST_WINDOW(window)                                                            \
    do {                                                                                             \
        if (!(window)) {                                                                             \
            if (::tesmora::test::WindowRequired()) FAIL() << "no GL 3.3 window: run under xvfb-run -a"; \
            GTEST_SKIP() << "no display for a GL window (run under xvfb-run -a)";                    \
        }                                                                                            \
    } while (0)
