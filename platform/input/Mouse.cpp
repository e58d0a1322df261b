/*
 * Keeps the pointer, wheel and button state that game code reads during a frame. Input is folded
 * in through the private calls, and BeginFrame must run ahead of a frame's events, since it wipes
 * what they accumulate. Current falls back to a shared idle instance, so callers always get a
 * valid reference.
 */
#include "platform/input/Mouse.h"

#include <array>

#include "platform/input/InputSystem.h"

namespace platform {

namespace {
constexpr std::array<std::string_view, Mouse::ButtonCount> Names = {"Left", "Right", "Middle", "Back", "Forward"};
}

Mouse& Mouse::Current() {
    if (InputSystem* input = InputSystem::Current()) return input->GetMouse();
    static Mouse idle;
    return idle;
}

std::optional<MouseButton> Mouse::ButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name || (name.size() == 1 && name[0] == static_cast<char>('0' + i)))
            return static_cast<MouseButton>(i);
    return std::nullopt;
}

std::string_view Mouse::ButtonName(MouseButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < Names.size() ? Names[i] : std::string_view();
}

void Mouse::BeginFrame() {
    _delta = Vector2::Zero();
    _wheel = Vector2::Zero();
    // Down and Up last one frame, while Held survives until Release.
    for (auto& b : _buttons) b &= static_cast<uint8_t>(Held);
}

void Mouse::MoveTo(Vector2 position) {
    // Several moves in one frame add up: 0 to 3 to 5 gives a delta of 5.
    _delta += position - _position;
    _position = position;
}

bool Mouse::Press(int button) {
    if (button < 0 || button >= ButtonCount) return false;
    auto& b = _buttons[static_cast<std::size_t>(button)];
    if (b & Held) return false;
    b |= Held | Down;
    return true;
}

bool Mouse::Release(int button) {
    if (button < 0 || button >= ButtonCount) return false;
    auto& b = _buttons[static_cast<std::size_t>(button)];
    if (!(b & Held)) return false;
    // Down is kept, so a click within one frame reports both edges.
    b = static_cast<uint8_t>((b & ~Held) | Up);
    return true;
}

void Mouse::ReleaseAll() {
    for (int i = 0; i < ButtonCount; ++i) Release(i);
}

}  // namespace platform
