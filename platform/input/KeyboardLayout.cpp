/*
 * Stores one label per key code, filled from the US labels in KeyTable and then replaceable key by
 * key through SetLabel.
 */
#include "platform/input/KeyboardLayout.h"

#include "platform/input/KeyTable.h"

namespace platform {

KeyboardLayout::KeyboardLayout() {
    for (const auto& e : KeyTable::Entries) _labels[static_cast<std::size_t>(e.Key)] = std::string(e.UsLabel);
}

const KeyboardLayout& KeyboardLayout::UsQwerty() {
    static const KeyboardLayout layout;
    return layout;
}

std::string_view KeyboardLayout::Label(KeyCode key) const {
    const auto index = static_cast<std::size_t>(key);
    if (index >= _labels.size() || !KeyCodes::IsValid(key)) return {};
    // An empty label, which SetLabel accepts, shows the identifier name instead, such as
    // "LeftShift" rather than "Left Shift".
    if (_labels[index].empty()) return KeyCodes::Name(key);
    return _labels[index];
}

void KeyboardLayout::SetLabel(KeyCode key, std::string label) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= _labels.size() || !KeyCodes::IsValid(key)) return;
    _labels[index] = std::move(label);
}

}  // namespace platform
