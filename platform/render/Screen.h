#pragma once
// The size and pixel density of the game's drawing surface. The window backend sets it when the window opens or
// is resized; headless runs and tests keep the default (1280 x 720 at 96 dpi) or set their own.

namespace platform {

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
    // Back to the defaults (tests that changed the size call this).
    static void Reset();
};

}  // namespace platform
