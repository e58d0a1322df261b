#pragma once
// What the debug overlay shows this frame, as the game hands it over in the GUI pass: the on-screen console boxes
// (pixel rectangles from the top-left, with their rich-text lines), the frame rate text, and whether the player
// has the console open. The window draws it after the frame; headless runs keep it for tests. Texts are copied
// into buffers reserved once, so the GUI pass allocates nothing and nothing here points into a destroyed object.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/math/Rect.h"
#include "platform/object/Engine.h"

namespace platform {

struct DebugConsoleBox {
    Rect Box;                   ///< pixels; x and y are the top-left corner, y counted down from the top
    float Padding = 10.0f;      ///< pixels between the box's edge and its text
    int FontSize = 10;          ///< nominal size of the text
    int CharacterWidth = 6;     ///< pixels per character
    int CharacterHeight = 16;   ///< pixels per line
    std::string_view Text;      ///< the lines, each ended by a line feed; may hold <b> and <color> tags
};

class DebugOverlay : public EngineSystem {
public:
    /// The key that opens and closes the console and switches the debug drawings with it. F1 is bound by no map
    /// and no remapping menu may take it.
    static constexpr KeyCode ToggleKey = KeyCode::F1;
    static constexpr size_t MaxBoxes = 8;
    /// Bytes of console text one frame can show; the rest of a longer text is cut at a letter boundary.
    static constexpr size_t TextCapacity = 32 * 1024;

    DebugOverlay();

    // The current engine's overlay, created on first use; nullptr when no engine runs.
    static DebugOverlay* Current();
    // The current engine's overlay without creating it.
    static DebugOverlay* Existing();

    // Opening the console switches the debug drawings on; closing it switches them off.
    void SetOpen(bool open);
    bool Open() const { return _open; }
    void Toggle() { SetOpen(!_open); }

    // Called in the GUI pass; false once MaxBoxes boxes were added this frame.
    bool AddConsoleBox(const DebugConsoleBox& box);
    std::span<const DebugConsoleBox> ConsoleBoxes() const { return {_boxes.data(), _boxCount}; }

    // The frame counter's text ("60"); copied.
    void SetFrameRateText(std::string_view text);
    std::string_view FrameRateText() const { return {_frameRate.data(), _frameRateLength}; }

    // Frame step 2: the toggle key, then the last frame's boxes are forgotten (each frame's GUI pass adds its own).
    void OnInput() override;

private:
    std::array<DebugConsoleBox, MaxBoxes> _boxes{};
    size_t _boxCount = 0;
    std::string _text;   // every box's text of this frame, one after the other; reserved to TextCapacity
    std::array<char, 16> _frameRate{};
    size_t _frameRateLength = 0;
    bool _open = false;
};

}  // namespace platform
