#pragma once
// What each physical key is called on the player's keyboard: a US keyboard names the key left of "S" "A", a
// French one "Q". The window backend fills a layout from the system's keyboard map; without one the US names hold.
// Identifier names (KeyCodes::Name) never change with the layout: only the texts shown to the player do.

#include <array>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace platform {

class KeyboardLayout {
public:
    // The US layout: "A", "1", "Space", "Left Shift", "Keypad 7", "-", ...
    KeyboardLayout();
    static const KeyboardLayout& UsQwerty();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The label of the key on this layout; the identifier name for a key the layout does not name; empty for
    // None and invalid codes.
    std::string_view Label(KeyCode key) const;
    // Renames one key (an empty label goes back to the identifier name). Invalid codes are ignored.
    void SetLabel(KeyCode key, std::string label);

private:
    std::string _name = "US";
    std::array<std::string, KeyCodeLimit> _labels;
};

}  // namespace platform
