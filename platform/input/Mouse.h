#pragma once
// The mouse of the current engine: pointer position in window pixels (origin bottom left, y up, as touches),
// movement and wheel of this frame, buttons held/down/up, and the cursor flags the window backend applies.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/Vector2.h"

namespace platform {

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2, Back = 3, Forward = 4 };

class Mouse {
public:
    static constexpr int ButtonCount = 5;

    // The current engine's mouse; an idle one when no engine runs.
    static Mouse& Current();

    Vector2 Position() const { return _position; }
    // Pixels moved since the last frame.
    Vector2 Delta() const { return _delta; }
    // Wheel notches turned this frame: y > 0 away from the player, x > 0 to the right.
    Vector2 Wheel() const { return _wheel; }

    bool GetButton(MouseButton b) const { return Has(b, Held); }
    bool GetButtonDown(MouseButton b) const { return Has(b, Down); }
    bool GetButtonUp(MouseButton b) const { return Has(b, Up); }

    // Whether the pointer is drawn, and whether it is held in the window (relative motion only). Defaults: visible,
    // free.
    bool CursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool visible) { _cursorVisible = visible; }
    bool CursorLocked() const { return _cursorLocked; }
    void SetCursorLocked(bool locked) { _cursorLocked = locked; }

    // "Left", "Right", "Middle", "Back", "Forward", or the button number ("0".."4").
    static std::optional<MouseButton> ButtonFromName(std::string_view name);
    static std::string_view ButtonName(MouseButton b);

private:
    friend class InputSystem;
    enum Flag : uint8_t { Held = 1, Down = 2, Up = 4 };

    bool Has(MouseButton b, Flag f) const {
        const auto i = static_cast<std::size_t>(b);
        return i < _buttons.size() && (_buttons[i] & f) != 0;
    }
    void BeginFrame();
    void MoveTo(Vector2 position);
    void Scroll(Vector2 notches) { _wheel += notches; }
    bool Press(int button);
    bool Release(int button);
    void ReleaseAll();

    Vector2 _position;
    Vector2 _delta;
    Vector2 _wheel;
    std::array<uint8_t, ButtonCount> _buttons{};
    bool _cursorVisible = true;
    bool _cursorLocked = false;
};

}  // namespace platform
