/*
 * Paints console boxes and a log panel through a Dear ImGui context of its own, using the draw
 * list directly and no ImGui windows. Initialize creates the context, the fonts and the two
 * backends; Draw runs one whole ImGui frame when there is something to show, and Shutdown undoes
 * the setup. Each of them makes the overlay's context current for its work and puts the caller's
 * back afterwards. Text of both kinds ends in DrawRichText, which depends on LoadFonts having set
 * _regular.
 */
#include "platform/backends/imgui/ImGuiOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string>

#include "platform/backends/gl/GlFontLookup.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

Color LevelColor(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return {1.0f, 0.85f, 0.35f, 1.0f};
        case LogLevel::Error: return {1.0f, 0.42f, 0.38f, 1.0f};
        case LogLevel::Info: break;
    }
    return {0.88f, 0.9f, 0.92f, 1.0f};
}

// Latin with the extended letters of Turkish (ğ, ş, ı, İ) and the replacement mark.
const ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0xFFFD, 0xFFFD, 0};

}  // namespace

ImGuiOverlay::~ImGuiOverlay() { Shutdown(); }

bool ImGuiOverlay::Initialize(SDL_Window* window) {
    if (_context) return true;
    if (!window || !SDL_GL_GetCurrentContext()) {
        Log::Error("debug overlay: no window with a GL context to draw in; the overlay stays off");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is written to disk, and it never takes the pointer or the cursor from the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    LoadFonts();
    _sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
    _glBackend = _sdlBackend && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!_glBackend) {
        Log::Error("debug overlay: the GL 3.3 drawing of the overlay could not start; the overlay stays off");
        Shutdown();
        // Shutdown finds the overlay's own context current and leaves none, so the caller's is set
        // again here.
        ImGui::SetCurrentContext(previous);
        return false;
    }
    ImGui::SetCurrentContext(previous);
    return true;
}

// Expects the overlay's context to be current. Fonts are rasterised at twice the log size, 30
// pixels for the default 15, which leaves detail for larger console text. kGlyphRanges has to stay
// alive after this returns, because the atlas keeps the pointer until it is built.
void ImGuiOverlay::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    const GlFontFace regular = GlFontLookup::FindFace("DejaVu Sans Mono");
    if (!regular.File.empty())
        _regular = io.Fonts->AddFontFromFileTTF(regular.File.c_str(), 2.0f * _settings.LogFontSize, nullptr,
                                                kGlyphRanges);
    const GlFontFace bold = GlFontLookup::FindFace("DejaVu Sans Mono:Bold");
    // A face that only claims bold (MissingBold) is no better than striking the regular one twice.
    if (_regular && !bold.File.empty() && !bold.MissingBold)
        _bold = io.Fonts->AddFontFromFileTTF(bold.File.c_str(), 2.0f * _settings.LogFontSize, nullptr, kGlyphRanges);
    // The built-in font comes last, after the bold test, so it is never paired with a bold face of
    // another design.
    if (!_regular) _regular = io.Fonts->AddFontDefault();
}

// Undoes Initialize in reverse, and also serves a start that failed half-way, closing just the
// backends whose flags are set. They go before the context because their shutdown works on the
// current one. A second call returns at once, as _context is null by then.
void ImGuiOverlay::Shutdown() {
    if (!_context) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    if (_glBackend) ImGui_ImplOpenGL3_Shutdown();
    if (_sdlBackend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
    ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
    _context = nullptr;
    _regular = _bold = nullptr;
    _glBackend = _sdlBackend = false;
}

// Splits each run at its newlines and moves a pen that carries over from run to run, so a colour
// change in mid-line goes on where the last letters ended.
int ImGuiOverlay::DrawRichText(ImDrawList& list, std::string_view text, float x, float y, float fontSize,
                               float lineHeight, Color baseColor) {
    RichText::Parse(text, _runs);
    float penX = x, penY = y;
    int lines = text.empty() ? 0 : 1;
    for (const RichTextRun& run : _runs) {
        const ImU32 color = ToImColor(run.HasColor ? Color(run.Color.r, run.Color.g, run.Color.b,
                                                          run.Color.a * baseColor.a)
                                                    : baseColor);
        ImFont* font = run.Bold && _bold ? _bold : _regular;
        std::string_view rest = run.Text;
        while (!rest.empty()) {
            const size_t feed = rest.find('\n');
            const std::string_view piece = rest.substr(0, feed);
            if (!piece.empty()) {
                const char* begin = piece.data();
                const char* end = begin + piece.size();
                list.AddText(font, fontSize, ImVec2(penX, penY), color, begin, end);
                // No bold face: the same letters a pixel to the right read as bold.
                if (run.Bold && !_bold) list.AddText(font, fontSize, ImVec2(penX + 1.0f, penY), color, begin, end);
                penX += font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, begin, end).x;
            }
            if (feed == std::string_view::npos) break;
            rest = rest.substr(feed + 1);
            penX = x;
            penY += lineHeight;
            if (!rest.empty()) ++lines;
        }
    }
    return lines;
}

// Boxes come in framebuffer pixels, while the draw list works in points: at a pixelScale of 2, x =
// 100 becomes 50. A scale of 0 or less counts as 1.
void ImGuiOverlay::DrawConsoleBox(ImDrawList& list, const DebugConsoleBox& box, float pixelScale) {
    const float s = pixelScale > 0.0f ? 1.0f / pixelScale : 1.0f;
    const ImVec2 min(box.Box.x * s, box.Box.y * s);
    const ImVec2 max((box.Box.x + box.Box.width) * s, (box.Box.y + box.Box.height) * s);
    list.AddRectFilled(min, max, ToImColor({0.1f, 0.1f, 0.12f, _settings.BackgroundAlpha}), 3.0f);
    // The font size at which one letter of the monospaced face is exactly a character cell wide.
    const float advance = _regular->CalcTextSizeA(_regular->FontSize, FLT_MAX, 0.0f, "M").x;
    // Width grows in proportion to size: for a 9 pixel cell at scale 1, a face advancing 18 at
    // size 30 gives 9 * 30 / 18 = 15.
    const float fontSize = advance > 0.0f ? static_cast<float>(box.CharacterWidth) * s * _regular->FontSize / advance
                                          : static_cast<float>(box.FontSize) * s;
    const float lineHeight = static_cast<float>(box.CharacterHeight) * s;
    // The letters sit in the middle of their line.
    const float lead = std::max(0.0f, (lineHeight - fontSize) * 0.5f);
    DrawRichText(list, box.Text, min.x + box.Padding * s, min.y + box.Padding * s + lead, fontSize, lineHeight,
                 Color::White());
}

void ImGuiOverlay::DrawLogPanel(ImDrawList& list, const DebugOverlay& overlay, const LogTail& tail, float width,
                                float height) {
    const float fontSize = _settings.LogFontSize;
    const float lineHeight = fontSize * 1.25f;
    // The floor of three lines matters for low windows: with the default settings it is 56.25 and
    // wins below a height of 187.5.
    const float panelHeight = std::max(lineHeight * 3.0f, height * _settings.LogPanelHeight);
    const ImVec2 min(0.0f, height - panelHeight), max(width, height);
    list.AddRectFilled(min, max, ToImColor({0.05f, 0.06f, 0.08f, _settings.BackgroundAlpha}));
    const float pad = 8.0f;
    float y = min.y + pad;
    const std::string_view rate = overlay.FrameRateText();
    // The header: what this is, how to close it, and the frame rate when a counter runs.
    char header[96];
    std::snprintf(header, sizeof header, "console  (F1 closes)%s%.*s%s", rate.empty() ? "" : "   ",
                  static_cast<int>(rate.size()), rate.data(), rate.empty() ? "" : " fps");
    DrawRichText(list, header, pad, y, fontSize, lineHeight, {0.55f, 0.8f, 1.0f, 1.0f});
    y += lineHeight * 1.3f;

    // At height 720 with the defaults, about 175.6 points remain under the header, and 175.6 /
    // 18.75 gives 9 whole lines.
    const int fits = std::max(1, static_cast<int>((max.y - y - pad) / lineHeight));
    int index = 0;
    // Number of held lines to skip so that the last ones fit: 12 held and 9 fitting skip 3. With
    // fewer held than fit it is negative and none is skipped.
    const int first = static_cast<int>(std::min<uint64_t>(tail.Written(), LogTail::MaxLines)) - fits;
    tail.ForEachLine([&](LogLevel level, std::string_view text) {
        if (index++ < first) return;
        DrawRichText(list, text, pad, y, fontSize, lineHeight, LevelColor(level));
        y += lineHeight;
    });
}

// Returns before any ImGui call when there is nothing to show, so an idle overlay starts no frame.
// A null tail turns off the panel but not the boxes.
void ImGuiOverlay::Draw(const DebugOverlay& overlay, const LogTail* tail) {
    if (!_context) return;
    const bool panel = overlay.Open() && tail;
    if (!panel && overlay.ConsoleBoxes().empty()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    // Both backends go before ImGui::NewFrame, which needs the display size and time step that the
    // SDL one writes to io.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Two draws within one tick of the counter would give a zero step, which the library refuses.
    io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float pixelScale = io.DisplayFramebufferScale.x;
    // The panel goes in first, so boxes that overlap it are drawn on top.
    if (panel) DrawLogPanel(list, overlay, *tail, io.DisplaySize.x, io.DisplaySize.y);
    for (const DebugConsoleBox& box : overlay.ConsoleBoxes()) DrawConsoleBox(list, box, pixelScale);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

}  // namespace platform
