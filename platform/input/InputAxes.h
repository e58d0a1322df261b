#pragma once
// The engine's own named axes and buttons, a fixed table over the keyboard and the pads for when no action map is
// in use: "Player1_Horizontal" (D/A, Right/Left, left stick, d-pad), "Player1_Vertical" (W/S, Up/Down, left stick,
// d-pad), "Player1_SecondaryHorizontal"/"_SecondaryVertical" (right stick), "Player1_ShootAxis" (right trigger),
// "Player1_SecondaryShootAxis" (left trigger, read negative), and the buttons "Player1_Pause" (Escape, Start),
// "Player1_Interact" (Space, Enter, A), "Player1_RotateCameraLeft" (Q, LB), "Player1_RotateCameraRight" (E, RB).
// Every pad counts. An unknown name reads 0 / false, silently: readers poll every frame.

#include <array>
#include <string_view>

namespace platform {

class InputSystem;

struct InputAxesSettings {
    float Sensitivity = 3.0f;     ///< 1/s: how fast a smoothed axis follows its input; 3 reaches full in 1/3 s
    float Gravity = 3.0f;         ///< 1/s: how fast a smoothed axis falls back to 0 once released
    bool Snap = true;             ///< a smoothed axis jumps to 0 when its input turns the other way
    float ButtonThreshold = 0.5f; ///< |value| at which an axis counts as a held button
};

class InputAxes {
public:
    static constexpr int EntryCount = 10;

    explicit InputAxes(InputSystem& devices);

    // The current engine's table (0 / false without an engine).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Smoothed value, -1..1, following the raw value at Sensitivity/Gravity (real time, so menus move while paused).
    float Axis(std::string_view name) const;
    // The input as it is: keys give -1, 0 or 1; sticks and triggers their dead-zoned value. The strongest of the
    // keyboard and the pads wins; opposite keys cancel.
    float AxisRaw(std::string_view name) const;
    // |raw| at or above the button threshold; down/up: it became so, or stopped being so, this frame.
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    bool Exists(std::string_view name) const { return Find(name) >= 0; }

    InputAxesSettings Settings;

    // Called by the input system once the devices are up to date.
    void Update();

private:
    struct State {
        float Raw = 0.0f;
        float Smoothed = 0.0f;
        bool Held = false;
        bool Down = false;
        bool Up = false;
    };
    static int Find(std::string_view name);
    float ReadRaw(int entry) const;

    InputSystem& _devices;
    std::array<State, EntryCount> _states{};
};

}  // namespace platform
