#pragma once

// The game window: an SDL window with an OpenGL 3.3 core context, and the event pump that hands every SDL event
// to the device backends that asked for them. Closing the window (or a quit request) ends the run.

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SdlWindowSettings {
    /// Window width in screen points (the drawable may be larger on high-DPI screens).
    int Width = 1280;
    /// Window height in screen points.
    int Height = 720;
    /// Desktop fullscreen instead of a window.
    bool Fullscreen = false;
    /// Wait for the display's vertical sync when presenting a frame.
    bool VSync = true;
    /// Keep the window hidden (screenshots and tests under a virtual display).
    bool Hidden = false;
    /// Window title.
    std::string Title = "Tesmora";
};

class SdlWindow {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its GL context; false (with one error line) when no display or no GL 3.3 exists.
    bool Open(const SdlWindowSettings& settings);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // Every polled event goes to every handler, in the order they were added.
    void AddEventHandler(EventHandler handler);
    // Polls all pending events; returns false once the player closed the window or asked to quit.
    bool PumpEvents();
    bool QuitRequested() const { return _quit; }

    // Makes this window's GL context the one GL calls go to (after another window took it).
    void MakeCurrent();
    // Shows the frame just drawn.
    void SwapBuffers();

    // Size of the GL drawable in pixels and of the window in screen points.
    int DrawableWidth() const;
    int DrawableHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    // Pixels per screen point (2 on a typical high-DPI screen), the scale for the UI.
    float PixelScale() const;

    // A window of width x height screen points, or desktop full screen; the resize event follows as for the player's.
    void SetMode(int width, int height, bool fullScreen);
    void SetVSync(bool on);
    // The display's refresh rate in hertz; 0 when it does not say.
    int RefreshRate() const;
    // Tells the screen which display the window is on: its desktop size and its modes.
    void ReportDisplay() const;

    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _quit = false;
    bool _vsync = true;
    std::vector<EventHandler> _handlers;
};

}  // namespace platform
