#pragma once
// The size and pixel density of the game's drawing surface. The window backend sets it when the window opens or
// is resized; headless runs and tests keep the default (1280 x 720 at 96 dpi) or set their own. The game asks for
// another size or full screen through SetResolution with the flag: the size is taken at once (so headless runs see
// it) and the window backend picks the request up on its next frame.

#include <vector>

namespace platform {

// One mode of the display: a size in pixels and its refresh rate (0 when the display does not say).
struct DisplayMode {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 96.0f;

    static int Width();
    static int Height();
    static float Dpi();
    // Width over height, as cameras use when their aspect is not set.
    static float Aspect();

    // Sizes below one pixel are refused with a warning; the size stays as it was.
    static void SetResolution(int width, int height);
    // A non-positive or NaN density is refused with a warning.
    static void SetDpi(float dpi);
    // Full screen and the display's refresh rate (0 while unknown: headless runs, a display that does not say).
    static bool FullScreen();
    static int RefreshRate();
    // The window reports its refresh rate; a negative one is taken as unknown.
    static void SetRefreshRate(int hertz);
    // The game's request for a window size and mode; a size below 1 pixel is refused as above (nothing requested).
    static void SetResolution(int width, int height, bool fullScreen);
    // Only the mode; the size stays.
    static void SetFullScreen(bool fullScreen);
    // The window backend takes the last request once: true (with its size and mode) when one came since.
    static bool TakeModeRequest(int& width, int& height, bool& fullScreen);

    // The display the window is on: its size and its own modes, largest first. Headless runs see a display of
    // 1920 x 1080 of unknown refresh rate with that one mode; the window backend sets the real one.
    static int DisplayWidth();
    static int DisplayHeight();
    static const std::vector<DisplayMode>& DisplayModes();
    static void SetDisplay(int width, int height, std::vector<DisplayMode> modes);

    // Back to the defaults (tests that changed the size call this).
    static void Reset();
};

}  // namespace platform
