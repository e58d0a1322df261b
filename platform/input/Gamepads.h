#pragma once
// The game pads of the current engine, by slot index (0 = the first pad plugged in), with connect and disconnect
// notices. A pad that is unplugged releases everything it held in that frame, so no button or stick stays stuck.

#include <array>
#include <functional>
#include <vector>

#include "platform/input/Gamepad.h"

namespace platform {

class Gamepads {
public:
    static constexpr int MaxPads = 8;
    using ConnectionListener = std::function<void(const Gamepad& pad, bool connected)>;

    Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // The current engine's pads; an empty set when no engine runs.
    static Gamepads& Current();

    // The pad in slot `index`; an unconnected, idle pad for any index out of range.
    const Gamepad& Pad(int index) const;
    int ConnectedCount() const;
    // Slots of the connected pads, lowest first.
    std::vector<int> ConnectedIndices() const;
    bool AnyConnected() const { return ConnectedCount() > 0; }

    GamepadSettings& Settings() { return _settings; }
    const GamepadSettings& Settings() const { return _settings; }

    // Heard when a pad connects or disconnects, in the frame the input system applies it, in the order added.
    // The token removes the listener; a listener may remove itself while being called.
    int AddConnectionListener(ConnectionListener listener);
    void RemoveConnectionListener(int token);

private:
    friend class InputSystem;
    struct Listener {
        int Token;
        ConnectionListener Call;
    };

    Gamepad* Slot(int index) { return index >= 0 && index < MaxPads ? &_pads[static_cast<std::size_t>(index)] : nullptr; }
    void BeginFrame();
    void Connect(int index, std::string name);
    void Disconnect(int index);
    void Notify(const Gamepad& pad, bool connected);

    std::array<Gamepad, MaxPads> _pads;
    GamepadSettings _settings;
    std::vector<Listener> _listeners;
    int _nextToken = 1;
};

}  // namespace platform
