#pragma once
// The keyboard of the current engine, by physical key: held, went down this frame, went up this frame. A press is
// seen as "down" in exactly one frame and "up" in exactly one frame; the input system applies fed key events at
// the start of a frame (frame step 2), so every reader in that frame sees the same state.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/KeyboardLayout.h"

namespace platform {

class Keyboard {
public:
    // The current engine's keyboard; an idle one (nothing held) when no engine runs.
    static Keyboard& Current();

    bool GetKey(KeyCode key) const { return Has(key, Held); }
    bool GetKeyDown(KeyCode key) const { return Has(key, Down); }
    bool GetKeyUp(KeyCode key) const { return Has(key, Up); }
    bool AnyKey() const { return _heldCount > 0; }
    bool AnyKeyDown() const { return !_downOrder.empty(); }
    // Keys that went down this frame, in the order they were pressed.
    const std::vector<KeyCode>& KeysDownThisFrame() const { return _downOrder; }

    // The text printed on the key for the current layout ("Esc", "Left Shift", or "Q" for the A key on a French
    // keyboard).
    std::string_view DisplayName(KeyCode key) const { return _layout.Label(key); }
    const KeyboardLayout& Layout() const { return _layout; }
    void SetLayout(KeyboardLayout layout) { _layout = std::move(layout); }

private:
    friend class InputSystem;
    enum Flag : uint8_t { Held = 1, Down = 2, Up = 4 };

    bool Has(KeyCode key, Flag flag) const {
        const auto i = static_cast<std::size_t>(key);
        return i < _state.size() && (_state[i] & flag) != 0;
    }
    void BeginFrame();
    // False when nothing changed (a repeat of a held key, a release of a key not held, an invalid code).
    bool Press(KeyCode key);
    bool Release(KeyCode key);
    void ReleaseAll();

    std::array<uint8_t, KeyCodeLimit> _state{};
    std::vector<KeyCode> _downOrder;
    std::vector<KeyCode> _changed;   // keys whose down/up flags need clearing next frame
    int _heldCount = 0;
    KeyboardLayout _layout;
};

}  // namespace platform
