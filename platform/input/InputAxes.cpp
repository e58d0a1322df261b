/*
 * Turns the keyboard and the pads into a fixed set of named values. Once per frame Update reads
 * each table row through ReadRaw, moves the smoothed value towards the result and works out the
 * held, down and up flags. The readers only look up a name and return what that Update stored, so
 * they agree with each other throughout a frame. Row and state share one index, and the static
 * readers forward to the current engine's instance.
 */
#include "platform/input/InputAxes.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"

namespace platform {

namespace {

// Absence needs a value below zero, since 0 is a real element in both enums: LeftX and A.
constexpr int NoAxis = -1;
constexpr int NoButton = -1;

struct Entry {
    std::string_view Name;
    std::array<KeyCode, 3> Positive;
    std::array<KeyCode, 3> Negative;
    int PadAxis;
    // Multiplies the axis value; the 0 in rows without an axis is never used, because PadAxis is
    // tested first.
    float AxisSign;
    int PadPositive;   // a pad button read as +1 (d-pad, face and shoulder buttons)
    int PadNegative;
};

constexpr KeyCode None = KeyCode::None;
constexpr int Button(GamepadButton b) { return static_cast<int>(b); }
constexpr int Axis(GamepadAxis a) { return static_cast<int>(a); }

// The array size comes from EntryCount, which also sizes the states. Too many rows fail to
// compile, but too few leave blank rows at the end, so change both together.
constexpr std::array<Entry, InputAxes::EntryCount> Table = {{
    {"Player1_Horizontal", {KeyCode::D, KeyCode::RightArrow, None}, {KeyCode::A, KeyCode::LeftArrow, None},
     Axis(GamepadAxis::LeftX), 1.0f, Button(GamepadButton::DpadRight), Button(GamepadButton::DpadLeft)},
    {"Player1_Vertical", {KeyCode::W, KeyCode::UpArrow, None}, {KeyCode::S, KeyCode::DownArrow, None},
     Axis(GamepadAxis::LeftY), 1.0f, Button(GamepadButton::DpadUp), Button(GamepadButton::DpadDown)},
    {"Player1_SecondaryHorizontal", {None, None, None}, {None, None, None}, Axis(GamepadAxis::RightX), 1.0f, NoButton,
     NoButton},
    {"Player1_SecondaryVertical", {None, None, None}, {None, None, None}, Axis(GamepadAxis::RightY), 1.0f, NoButton,
     NoButton},
    {"Player1_ShootAxis", {None, None, None}, {None, None, None}, Axis(GamepadAxis::RightTrigger), 1.0f, NoButton,
     NoButton},
    // Read negative so that one threshold test tells the two trigger axes apart.
    {"Player1_SecondaryShootAxis", {None, None, None}, {None, None, None}, Axis(GamepadAxis::LeftTrigger), -1.0f,
     NoButton, NoButton},
    {"Player1_Pause", {KeyCode::Escape, None, None}, {None, None, None}, NoAxis, 0.0f, Button(GamepadButton::Start),
     NoButton},
    {"Player1_Interact", {KeyCode::Space, KeyCode::Enter, KeyCode::KeypadEnter}, {None, None, None}, NoAxis, 0.0f,
     Button(GamepadButton::A), NoButton},
    {"Player1_RotateCameraLeft", {KeyCode::Q, None, None}, {None, None, None}, NoAxis, 0.0f,
     Button(GamepadButton::LeftShoulder), NoButton},
    {"Player1_RotateCameraRight", {KeyCode::E, None, None}, {None, None, None}, NoAxis, 0.0f,
     Button(GamepadButton::RightShoulder), NoButton},
}};

bool AnyHeld(const Keyboard& k, const std::array<KeyCode, 3>& keys) {
    for (KeyCode key : keys)
        if (key != KeyCode::None && k.GetKey(key)) return true;
    return false;
}

InputSystem* CurrentDevices() { return InputSystem::Current(); }

}  // namespace

InputAxes::InputAxes(InputSystem& devices) : _devices(devices) {}

int InputAxes::Find(std::string_view name) {
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].Name == name) return static_cast<int>(i);
    return -1;
}

// The index is not checked; it has to be a valid table row, as it is in Update's loop.
float InputAxes::ReadRaw(int index) const {
    const Entry& e = Table[static_cast<std::size_t>(index)];
    const Keyboard& keyboard = _devices.GetKeyboard();
    // Each side counts once however many of its keys are down: D with Right gives 1, and D with A
    // gives 0.
    float best = (AnyHeld(keyboard, e.Positive) ? 1.0f : 0.0f) - (AnyHeld(keyboard, e.Negative) ? 1.0f : 0.0f);
    const Gamepads& pads = _devices.GetGamepads();
    for (int i = 0; i < Gamepads::MaxPads; ++i) {
        const Gamepad& pad = pads.Pad(i);
        if (!pad.Connected()) continue;
        float v = 0.0f;
        if (e.PadAxis != NoAxis) v += pad.GetAxis(static_cast<GamepadAxis>(e.PadAxis)) * e.AxisSign;
        if (e.PadPositive != NoButton && pad.GetButton(static_cast<GamepadButton>(e.PadPositive))) v += 1.0f;
        if (e.PadNegative != NoButton && pad.GetButton(static_cast<GamepadButton>(e.PadNegative))) v -= 1.0f;
        // Stick and d-pad of one pad add up before the limit: a stick at 0.6 with d-pad right
        // gives 1.6, cut to 1, while d-pad left gives -0.4.
        v = std::clamp(v, -1.0f, 1.0f);
        // Compares strength without sign. A tie keeps the earlier source, so the keyboard wins
        // over an equal pad and a lower slot over a higher one.
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

// Must run once per frame: a second run would clear Down and Up before anyone had read them.
void InputAxes::Update() {
    const float dt = Time::UnscaledDeltaTime();
    for (int i = 0; i < EntryCount; ++i) {
        State& s = _states[static_cast<std::size_t>(i)];
        s.Raw = ReadRaw(i);
        // A negative product means opposite signs. With the smoothed value at 0.8 and the input at
        // -1, it restarts from 0 instead of first sinking through 0.8.
        if (Settings.Snap && s.Raw * s.Smoothed < 0.0f) s.Smoothed = 0.0f;
        // Gravity applies whenever the input is no stronger than the smoothed value, so also when
        // a stick is only eased back from 1 to 0.4.
        const float rate = std::abs(s.Raw) > std::abs(s.Smoothed) ? Settings.Sensitivity : Settings.Gravity;
        // From rest with raw 1, Sensitivity 3 and a 0.1 s frame, one step reaches 0.3.
        s.Smoothed = Mathf::MoveTowards(s.Smoothed, s.Raw, rate * dt);
        // Uses the raw value, so buttons do not lag behind the smoothing, and its size, so a
        // trigger read as -0.6 is held at a threshold of 0.5.
        const bool held = std::abs(s.Raw) >= Settings.ButtonThreshold;
        // Both edges compare with last frame's Held, so they have to be set before Held is
        // overwritten.
        s.Down = held && !s.Held;
        s.Up = !held && s.Held;
        s.Held = held;
    }
}

float InputAxes::Axis(std::string_view name) const {
    // Find gives -1 for an unknown name, which must be caught before the cast would turn it into a
    // huge index.
    const int i = Find(name);
    return i < 0 ? 0.0f : _states[static_cast<std::size_t>(i)].Smoothed;
}

float InputAxes::AxisRaw(std::string_view name) const {
    const int i = Find(name);
    return i < 0 ? 0.0f : _states[static_cast<std::size_t>(i)].Raw;
}

bool InputAxes::Button(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 && _states[static_cast<std::size_t>(i)].Held;
}

bool InputAxes::ButtonDown(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 && _states[static_cast<std::size_t>(i)].Down;
}

bool InputAxes::ButtonUp(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 && _states[static_cast<std::size_t>(i)].Up;
}

// The static readers ask for the engine on each call and keep no pointer, so they stay usable
// before one starts and after it ends.
float InputAxes::GetAxis(std::string_view name) {
    InputSystem* d = CurrentDevices();
    return d ? d->Axes().Axis(name) : 0.0f;
}
float InputAxes::GetAxisRaw(std::string_view name) {
    InputSystem* d = CurrentDevices();
    return d ? d->Axes().AxisRaw(name) : 0.0f;
}
bool InputAxes::GetButton(std::string_view name) {
    InputSystem* d = CurrentDevices();
    return d && d->Axes().Button(name);
}
bool InputAxes::GetButtonDown(std::string_view name) {
    InputSystem* d = CurrentDevices();
    return d && d->Axes().ButtonDown(name);
}
bool InputAxes::GetButtonUp(std::string_view name) {
    InputSystem* d = CurrentDevices();
    return d && d->Axes().ButtonUp(name);
}

}  // namespace platform
