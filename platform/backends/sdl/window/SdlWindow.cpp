/*
 * Owns one SDL window and its OpenGL context. Open creates both and makes the context current;
 * after that a frame loop calls PumpEvents, draws and calls SwapBuffers, until PumpEvents returns
 * false. Events are not interpreted here beyond quit and close requests: each one goes to the
 * registered handlers in the order they were added. Without an open window, size queries return 0
 * and SetMode, ReportDisplay, MakeCurrent and SwapBuffers do nothing.
 */
#include "platform/backends/sdl/window/SdlWindow.h"

#include <epoxy/gl.h>

#include <utility>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace platform {

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const SdlWindowSettings& settings) {
    Close();
    // Video starts once per process and stays up until exit: shutting it down unloads the GL driver, and a
    // driver unloaded mid-process cannot be reopened cheaply and leaves its own allocations behind unreachable.
    static bool videoStarted = false;
    // The flag is set only after success, so a failed start is tried again by the next Open.
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Window: no video device: ") + SDL_GetError());
            return false;
        }
        videoStarted = true;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.Width, settings.Height, flags);
    if (!_window) {
        Log::Error(std::string("Window: cannot open a GL 3.3 window: ") + SDL_GetError());
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    SetVSync(settings.VSync);
    _quit = false;
    // glGetString needs a current context, so this line has to stay after SDL_GL_MakeCurrent.
    Log::Info("Window: " + std::to_string(DrawableWidth()) + "x" + std::to_string(DrawableHeight()) +
              " pixels, OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

// The wish is remembered in _vsync so that SetMode can apply it again.
void SdlWindow::SetVSync(bool on) {
    _vsync = on;
    // Adaptive sync first where the driver has it; a refusal is not an error, the frame just is not capped.
    if (on) {
        // An interval of -1 asks for adaptive sync, where a late frame is shown at once; if it is
        // refused, 1 asks for plain sync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void SdlWindow::SetMode(int width, int height, bool fullScreen) {
    if (!_window) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain full-screen bit, so a non-zero result
    // covers either kind of full screen.
    const bool wasFull = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (wasFull != fullScreen && SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Window: full screen could not be switched: ") + SDL_GetError());
    // Full screen covers the display; the size is the window's for when the player leaves it.
    if (!fullScreen && (width != WindowWidth() || height != WindowHeight())) {
        // Width and height are in points, like WindowWidth, and not in drawable pixels.
        SDL_SetWindowSize(_window, width, height);
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Some drivers forget the swap interval when the surface changes.
    SetVSync(_vsync);
}

// Returns 0 when there is no window, the query fails or the display states no rate.
int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    if (!_window || SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// Reports the desktop size and modes of the display the window is on. Modes that cannot be read
// are left out, and an unknown refresh rate is passed as 0.
void SdlWindow::ReportDisplay() const {
    if (!_window) return;
    const int display = SDL_GetWindowDisplayIndex(_window);
    SDL_DisplayMode desktop;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0) return;
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 0});
    }
    Screen::SetDisplay(desktop.w, desktop.h, std::move(modes));
}

// The context goes before the window it was created for. Clearing both pointers lets Close run
// again, as it does when the destructor follows an explicit Close.
void SdlWindow::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
}

// Empty handlers are refused because calling an empty std::function throws.
void SdlWindow::AddEventHandler(EventHandler handler) {
    if (handler) _handlers.push_back(std::move(handler));
}

// Drains the whole queue, so handlers also receive the quit event and what follows it. Once set,
// _quit stays set until the next successful Open.
bool SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _quit = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
        for (const auto& handler : _handlers) handler(event);
    }
    return !_quit;
}

void SdlWindow::MakeCurrent() {
    if (_window && _context) SDL_GL_MakeCurrent(_window, _context);
}

void SdlWindow::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

int SdlWindow::DrawableWidth() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int SdlWindow::DrawableHeight() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

int SdlWindow::WindowWidth() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int SdlWindow::WindowHeight() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return h;
}

// Drawable pixels per point of width: 2400 pixels across 1600 points give 1.5. A closed window has
// width 0 and gives 1, avoiding the division.
float SdlWindow::PixelScale() const {
    const int points = WindowWidth();
    return points > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(points) : 1.0f;
}

}  // namespace platform
