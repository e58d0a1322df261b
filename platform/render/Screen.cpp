/*
 * Holds the surface size, density, window mode and display modes in file-level variables that the
 * static methods share without a lock. A game request writes the new size and mode at once and
 * raises a flag, which TakeModeRequest lowers when it hands the values over. The two-argument
 * SetResolution leaves that flag alone, so a size reported by the window does not come back to it
 * as a request.
 */
#include "platform/render/Screen.h"

#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

namespace {
int g_width = Screen::DefaultWidth;
int g_height = Screen::DefaultHeight;
float g_dpi = Screen::DefaultDpi;
bool g_fullScreen = false;
int g_refreshRate = 0;
bool g_modeRequested = false;
constexpr DisplayMode HeadlessDisplay{1920, 1080, 0};
int g_displayWidth = HeadlessDisplay.Width;
int g_displayHeight = HeadlessDisplay.Height;
std::vector<DisplayMode>& Modes() {
    static std::vector<DisplayMode> modes{HeadlessDisplay};
    return modes;
}
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }
// Cast before dividing: 1280 / 720 in integers would give 1, not 1.78. The setters refuse heights
// below 1, so the divisor is never zero.
float Screen::Aspect() { return static_cast<float>(g_width) / static_cast<float>(g_height); }

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused; expected at least 1 x 1 pixels");
        return;
    }
    g_width = width;
    g_height = height;
}

bool Screen::FullScreen() { return g_fullScreen; }
int Screen::RefreshRate() { return g_refreshRate; }
void Screen::SetRefreshRate(int hertz) { g_refreshRate = hertz > 0 ? hertz : 0; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        SetResolution(width, height);  // the same warning
        return;
    }
    g_width = width;
    g_height = height;
    g_fullScreen = fullScreen;
    // A second request before the first is taken overwrites it; only the last size and mode are
    // handed over.
    g_modeRequested = true;
}

void Screen::SetFullScreen(bool fullScreen) { SetResolution(g_width, g_height, fullScreen); }

bool Screen::TakeModeRequest(int& width, int& height, bool& fullScreen) {
    // The three outputs stay untouched when nothing was requested.
    if (!g_modeRequested) return false;
    g_modeRequested = false;
    width = g_width;
    height = g_height;
    fullScreen = g_fullScreen;
    return true;
}

int Screen::DisplayWidth() { return g_displayWidth; }
int Screen::DisplayHeight() { return g_displayHeight; }
const std::vector<DisplayMode>& Screen::DisplayModes() { return Modes(); }

void Screen::SetDisplay(int width, int height, std::vector<DisplayMode> modes) {
    if (width < 1 || height < 1) return;  // a display that says nothing keeps the one known before
    g_displayWidth = width;
    g_displayHeight = height;
    std::erase_if(modes, [](const DisplayMode& m) { return m.Width < 1 || m.Height < 1; });
    // Keeps the list from ever being empty: 2560 x 1440 with no usable modes becomes one 2560 x
    // 1440 mode of unknown rate.
    if (modes.empty()) modes.push_back({width, height, 0});
    Modes() = std::move(modes);
}

void Screen::SetDpi(float dpi) {
    // Written as a negation because every comparison with NaN is false; `dpi <= 0` would let NaN
    // through.
    if (!(dpi > 0.0f)) {
        Log::Warning("Screen: dpi " + std::to_string(dpi) + " refused; expected a positive density");
        return;
    }
    g_dpi = dpi;
}

void Screen::Reset() {
    g_width = DefaultWidth;
    g_height = DefaultHeight;
    g_dpi = DefaultDpi;
    g_fullScreen = false;
    g_refreshRate = 0;
    // Drops a request nobody took, so it cannot show up after the reset.
    g_modeRequested = false;
    g_displayWidth = HeadlessDisplay.Width;
    g_displayHeight = HeadlessDisplay.Height;
    Modes() = {HeadlessDisplay};
}

}  // namespace platform
