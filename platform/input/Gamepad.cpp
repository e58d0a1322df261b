/*
 * Holds one pad's buttons and axes and applies dead zones when they are read, so the stored axes
 * stay unscaled. Each button is a set of bits: Held lasts from press to release, while Down and Up
 * mark changes since the last BeginFrame. BeginFrame therefore has to run before the frame's input
 * is fed, or it would wipe the new edges.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Indexed by the enum's numeric value, so the order here must match GamepadButton; the axis names
// depend on GamepadAxis in the same way.
constexpr std::array<std::string_view, Gamepad::ButtonCount> ButtonNames = {
    "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Guide", "LS", "RS", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::array<std::string_view, Gamepad::AxisCount> AxisNames = {"LeftX", "LeftY", "RightX", "RightY", "LT", "RT"};

const GamepadSettings& DefaultSettings() {
    static const GamepadSettings settings;
    return settings;
}

// Maps [deadZone, 1] onto [0, 1]; below the dead zone is 0.
float Rescale(float magnitude, float deadZone) {
    // The negated test also sends a NaN magnitude to 0.
    if (!(magnitude > deadZone)) return 0.0f;
    if (deadZone >= 1.0f) return 0.0f;
    // With a dead zone of 0.2, a magnitude of 0.6 gives 0.4 / 0.8 = 0.5, so output rises from 0 at
    // the edge without a jump.
    return std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
}
}  // namespace

std::string_view Gamepad::ButtonName(GamepadButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < ButtonNames.size() ? ButtonNames[i] : std::string_view();
}

std::string_view Gamepad::AxisName(GamepadAxis a) {
    const auto i = static_cast<std::size_t>(a);
    return i < AxisNames.size() ? AxisNames[i] : std::string_view();
}

std::optional<GamepadButton> Gamepad::ButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < ButtonNames.size(); ++i)
        if (ButtonNames[i] == name) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::optional<GamepadAxis> Gamepad::AxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < AxisNames.size(); ++i)
        if (AxisNames[i] == name) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

float Gamepad::GetAxisRaw(GamepadAxis axis) const {
    const auto i = static_cast<std::size_t>(axis);
    return i < _axes.size() ? _axes[i] : 0.0f;
}

Vector2 Gamepad::GetStick(bool right) const {
    const GamepadSettings& s = _settings ? *_settings : DefaultSettings();
    Vector2 raw = right ? Vector2(_axes[2], _axes[3]) : Vector2(_axes[0], _axes[1]);
    const float magnitude = raw.Magnitude();
    // The dead zone applies to the stick's length, which keeps its direction. Raw (0.3, 0.4) has
    // length 0.5; with a dead zone of 0.2 that scales to 0.375, a factor of 0.75, giving (0.225,
    // 0.3).
    const float scaled = Rescale(magnitude, s.StickDeadZone);
    if (scaled == 0.0f) return Vector2::Zero();
    Vector2 out = raw * (scaled / magnitude);
    // A square stick gate reaches corners beyond radius 1; each component stays within its axis range.
    out.x = std::clamp(out.x, -1.0f, 1.0f);
    out.y = std::clamp(out.y, -1.0f, 1.0f);
    return out;
}

float Gamepad::GetAxis(GamepadAxis axis) const {
    switch (axis) {
        // Each component depends on both axes of its stick: a small x inside the dead zone still
        // counts when y is far out.
        case GamepadAxis::LeftX: return GetStick(false).x;
        case GamepadAxis::LeftY: return GetStick(false).y;
        case GamepadAxis::RightX: return GetStick(true).x;
        case GamepadAxis::RightY: return GetStick(true).y;
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger: {
            const GamepadSettings& s = _settings ? *_settings : DefaultSettings();
            return Rescale(GetAxisRaw(axis), s.TriggerDeadZone);
        }
    }
    return 0.0f;
}

void Gamepad::BeginFrame() {
    for (auto& b : _buttons) b &= static_cast<uint8_t>(Held);
}

bool Gamepad::Press(int button) {
    if (!_connected || button < 0 || button >= ButtonCount) return false;
    auto& b = _buttons[static_cast<std::size_t>(button)];
    // A repeated press while held makes no second Down edge.
    if (b & Held) return false;
    b |= Held | Down;
    return true;
}

bool Gamepad::Release(int button) {
    // There is no connection test here, unlike in Press, so Rest can let go of buttons on a pad
    // already marked disconnected.
    if (button < 0 || button >= ButtonCount) return false;
    auto& b = _buttons[static_cast<std::size_t>(button)];
    if (!(b & Held)) return false;
    // Down is left set, so a press and release within one frame shows both edges.
    b = static_cast<uint8_t>((b & ~Held) | Up);
    return true;
}

void Gamepad::SetAxis(int axis, float value) {
    if (!_connected || axis < 0 || axis >= AxisCount) return;
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(value)) value = 0.0f;
    const float low = IsTrigger(static_cast<GamepadAxis>(axis)) ? 0.0f : -1.0f;
    _axes[static_cast<std::size_t>(axis)] = std::clamp(value, low, 1.0f);
}

void Gamepad::Rest() {
    // Going through Release gives each held button its Up edge, which plain clearing would lose.
    for (int i = 0; i < ButtonCount; ++i) Release(i);
    _axes.fill(0.0f);
}

}  // namespace platform
