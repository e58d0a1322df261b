#pragma once
// Draws the debug overlay of the window build with Dear ImGui over the finished frame: the on-screen console
// boxes the game asked for in its GUI pass (always), and, while the console is open (F1), a panel with the last
// log lines and the frame rate. Rich-text tags are drawn as colour and bold runs (bold in the bold face of the
// monospaced font, or struck twice a pixel apart without one; italics upright), never shown as tags. A thin
// backend: what to show is in platform::DebugOverlay and platform::LogTail, where headless tests see it.

#include <SDL2/SDL.h>

#include <string_view>
#include <vector>

#include "platform/debug/DebugOverlay.h"
#include "platform/debug/LogTail.h"
#include "platform/math/Color.h"
#include "platform/ui/RichText.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace platform {

struct ImGuiOverlaySettings {
    /// Pixels of the monospaced font the panel's log lines are drawn at.
    float LogFontSize = 15.0f;
    /// Share of the drawable's height the log panel takes at the bottom of the screen.
    float LogPanelHeight = 0.3f;
    /// Opacity of the boxes' and the panel's dark background (0 clear, 1 opaque).
    float BackgroundAlpha = 0.65f;
};

class ImGuiOverlay {
public:
    explicit ImGuiOverlay(ImGuiOverlaySettings settings = {}) : _settings(settings) {}
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Needs the window's GL 3.3 context current. False (with an error line) when the overlay cannot draw; the
    // game runs on without it.
    bool Initialize(SDL_Window* window);
    bool IsInitialized() const { return _context != nullptr; }
    // Whether the fonts came from the machine (DejaVu Sans Mono and its bold) rather than the built-in one.
    bool HasBoldFace() const { return _bold != nullptr; }

    // Draws over the frame drawn so far, into the default framebuffer; `tail` may be null.
    void Draw(const DebugOverlay& overlay, const LogTail* tail);

private:
    void Shutdown();
    void LoadFonts();
    void DrawConsoleBox(ImDrawList& list, const DebugConsoleBox& box, float pixelScale);
    void DrawLogPanel(ImDrawList& list, const DebugOverlay& overlay, const LogTail& tail, float width, float height);
    // Draws rich text from `x`, `y` (points), one line per `lineHeight`; returns the lines drawn.
    int DrawRichText(ImDrawList& list, std::string_view text, float x, float y, float fontSize, float lineHeight,
                     Color baseColor);

    ImGuiOverlaySettings _settings;
    ImGuiContext* _context = nullptr;
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
    bool _sdlBackend = false;
    bool _glBackend = false;
    std::vector<RichTextRun> _runs;   // reused: parsing a steady console allocates nothing
};

}  // namespace platform
