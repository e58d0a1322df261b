/*
 * Keeps one byte of flags per key. Press and Release set them and note the key in _changed, so
 * BeginFrame needs to touch only those keys.
 */
#include "platform/input/Keyboard.h"

#include "platform/input/InputSystem.h"

namespace platform {

Keyboard& Keyboard::Current() {
    if (InputSystem* input = InputSystem::Current()) return input->GetKeyboard();
    static Keyboard idle;
    return idle;
}

void Keyboard::BeginFrame() {
    // Only Held survives: a fresh press is 1 | 2 = 3 and becomes 1, a release is 4 and becomes 0.
    for (KeyCode key : _changed) _state[static_cast<std::size_t>(key)] &= static_cast<uint8_t>(Held);
    _changed.clear();
    _downOrder.clear();
}

bool Keyboard::Press(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // Key repeat stops at the Held test, so Down is not set again.
    if (i >= _state.size() || !KeyCodes::IsValid(key) || (_state[i] & Held)) return false;
    _state[i] |= Held | Down;
    ++_heldCount;
    _downOrder.push_back(key);
    _changed.push_back(key);
    return true;
}

bool Keyboard::Release(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    if (i >= _state.size() || !(_state[i] & Held)) return false;
    _state[i] = static_cast<uint8_t>((_state[i] & ~Held) | Up);
    --_heldCount;
    _changed.push_back(key);
    return true;
}

void Keyboard::ReleaseAll() {
    for (KeyCode key : KeyCodes::All()) Release(key);
}

}  // namespace platform
