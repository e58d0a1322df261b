#pragma once
// One change reported by a device: a key or button pressed or released, a pointer or stick moved, a pad plugged in,
// a finger touching. The window backend, replays and tests all speak in these; the input system queues them and
// applies them at the start of the next frame.

#include <cstdint>
#include <string>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Mouse.h"
#include "platform/math/Vector2.h"

namespace platform {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,          ///< Position: where the pointer is now
    MouseButtonDown,    ///< Code: the button
    MouseButtonUp,
    MouseWheel,         ///< Position: notches turned (x right, y away from the player)
    PadConnected,       ///< Device: slot; Name: the pad's name
    PadDisconnected,
    PadButtonDown,      ///< Device: slot; Code: the button
    PadButtonUp,
    PadAxis,            ///< Device: slot; Code: the axis; Value: its new position
    TouchBegan,         ///< Device: touch id; Position
    TouchMoved,
    TouchEnded,         ///< Position when HasPosition, else where the touch last was
    TouchCanceled,
    FocusLost,          ///< the window lost the keyboard: everything held is released
};

struct InputEvent {
    InputEventType Type = InputEventType::KeyDown;
    KeyCode Key = KeyCode::None;
    int Device = 0;
    int Code = 0;
    float Value = 0.0f;
    Vector2 Position;
    bool HasPosition = false;
    std::string Name;

    static InputEvent KeyPress(KeyCode key) { return Make(InputEventType::KeyDown, key); }
    static InputEvent KeyRelease(KeyCode key) { return Make(InputEventType::KeyUp, key); }
    static InputEvent MouseMoveTo(Vector2 position);
    static InputEvent MousePress(MouseButton b) { return Coded(InputEventType::MouseButtonDown, 0, static_cast<int>(b)); }
    static InputEvent MouseRelease(MouseButton b) { return Coded(InputEventType::MouseButtonUp, 0, static_cast<int>(b)); }
    static InputEvent MouseScroll(Vector2 notches);
    static InputEvent PadConnect(int pad, std::string name = {});
    static InputEvent PadDisconnect(int pad) { return Coded(InputEventType::PadDisconnected, pad, 0); }
    static InputEvent PadPress(int pad, GamepadButton b) { return Coded(InputEventType::PadButtonDown, pad, static_cast<int>(b)); }
    static InputEvent PadRelease(int pad, GamepadButton b) { return Coded(InputEventType::PadButtonUp, pad, static_cast<int>(b)); }
    static InputEvent PadMoveAxis(int pad, GamepadAxis axis, float value);
    static InputEvent TouchBegin(int id, Vector2 position) { return Touched(InputEventType::TouchBegan, id, position); }
    static InputEvent TouchMove(int id, Vector2 position) { return Touched(InputEventType::TouchMoved, id, position); }
    static InputEvent TouchEnd(int id, Vector2 position) { return Touched(InputEventType::TouchEnded, id, position); }
    static InputEvent TouchEnd(int id) { return Coded(InputEventType::TouchEnded, id, 0); }
    static InputEvent TouchCancel(int id) { return Coded(InputEventType::TouchCanceled, id, 0); }
    static InputEvent LoseFocus() { return Coded(InputEventType::FocusLost, 0, 0); }

    bool operator==(const InputEvent&) const = default;

private:
    static InputEvent Make(InputEventType type, KeyCode key) {
        InputEvent e;
        e.Type = type;
        e.Key = key;
        return e;
    }
    static InputEvent Coded(InputEventType type, int device, int code) {
        InputEvent e;
        e.Type = type;
        e.Device = device;
        e.Code = code;
        return e;
    }
    static InputEvent Touched(InputEventType type, int id, Vector2 position) {
        InputEvent e = Coded(type, id, 0);
        e.Position = position;
        e.HasPosition = true;
        return e;
    }
};

inline InputEvent InputEvent::MouseMoveTo(Vector2 position) {
    InputEvent e = Coded(InputEventType::MouseMove, 0, 0);
    e.Position = position;
    e.HasPosition = true;
    return e;
}

inline InputEvent InputEvent::MouseScroll(Vector2 notches) {
    InputEvent e = Coded(InputEventType::MouseWheel, 0, 0);
    e.Position = notches;
    return e;
}

inline InputEvent InputEvent::PadConnect(int pad, std::string name) {
    InputEvent e = Coded(InputEventType::PadConnected, pad, 0);
    e.Name = std::move(name);
    return e;
}

inline InputEvent InputEvent::PadMoveAxis(int pad, GamepadAxis axis, float value) {
    InputEvent e = Coded(InputEventType::PadAxis, pad, static_cast<int>(axis));
    e.Value = value;
    return e;
}

}  // namespace platform
