#pragma once
// One game pad in the standard pad layout: four face buttons, shoulders, Back/Start/Guide, stick clicks, the d-pad;
// two sticks (x right, y up, -1..1) and two triggers (0..1). Reads of the sticks and triggers go through dead zones
// so a worn stick resting at 0.1 does not walk the character; the raw values stay readable.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace platform {

// The numbers are the pad element indices used by the action maps ("Button 0" is A).
enum class GamepadButton : uint8_t {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 6,
    Start = 7,
    Guide = 8,
    LeftStick = 9,
    RightStick = 10,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14,
};

// "Axis 4" is the left trigger, "Axis 5" the right one.
enum class GamepadAxis : uint8_t { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, LeftTrigger = 4, RightTrigger = 5 };

struct GamepadSettings {
    float StickDeadZone = 0.2f;     ///< stick deflection (0..1, radial) read as rest; 0 passes every tremor, 1 kills the stick
    float TriggerDeadZone = 0.1f;   ///< trigger travel (0..1) read as released; the rest is stretched back to 0..1
};

class Gamepad {
public:
    static constexpr int ButtonCount = 15;
    static constexpr int AxisCount = 6;

    int Index() const { return _index; }
    bool Connected() const { return _connected; }
    const std::string& Name() const { return _name; }

    bool GetButton(GamepadButton b) const { return Has(b, Held); }
    bool GetButtonDown(GamepadButton b) const { return Has(b, Down); }
    bool GetButtonUp(GamepadButton b) const { return Has(b, Up); }
    // Dead zones applied: a stick inside its radial dead zone reads (0, 0) and outside it is rescaled so that the
    // edge of the dead zone is 0 and full deflection is 1, keeping its direction.
    float GetAxis(GamepadAxis axis) const;
    Vector2 GetStick(bool right) const;
    // As fed, clamped to the axis's range.
    float GetAxisRaw(GamepadAxis axis) const;

    // Names used in replays and map files: "A" "B" "X" "Y" "LB" "RB" "Back" "Start" "Guide" "LS" "RS" "DpadUp"
    // "DpadDown" "DpadLeft" "DpadRight"; axes "LeftX" "LeftY" "RightX" "RightY" "LT" "RT".
    static std::string_view ButtonName(GamepadButton b);
    static std::string_view AxisName(GamepadAxis a);
    static std::optional<GamepadButton> ButtonFromName(std::string_view name);
    static std::optional<GamepadAxis> AxisFromName(std::string_view name);
    static bool IsTrigger(GamepadAxis a) { return a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger; }

private:
    friend class Gamepads;
    friend class InputSystem;
    enum Flag : uint8_t { Held = 1, Down = 2, Up = 4 };

    bool Has(GamepadButton b, Flag f) const {
        const auto i = static_cast<std::size_t>(b);
        return i < _buttons.size() && (_buttons[i] & f) != 0;
    }
    void BeginFrame();
    bool Press(int button);
    bool Release(int button);
    void SetAxis(int axis, float value);
    // Releases everything and centres the axes (disconnect, focus loss).
    void Rest();

    int _index = 0;
    bool _connected = false;
    std::string _name;
    std::array<uint8_t, ButtonCount> _buttons{};
    std::array<float, AxisCount> _axes{};
    const GamepadSettings* _settings = nullptr;
};

}  // namespace platform
