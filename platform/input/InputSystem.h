#pragma once
// The input service of an engine: owns the keyboard, mouse, game pads and touches, and the engine's fixed named
// axes. Devices never change in the middle of a frame: fed events wait in a queue and are applied in frame step 2,
// in the order fed. A release fed in the same frame as its press (or a press in the same frame as its release)
// waits for the next frame, so every press is held for at least one frame and "down" and "up" are each seen in
// exactly one frame; later events of that device wait with it, keeping their order.

#include <functional>
#include <utility>
#include <vector>

#include "platform/input/Gamepads.h"
#include "platform/input/InputAxes.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touches.h"
#include "platform/object/Engine.h"

namespace platform {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The current engine's input system (created on first use), or nullptr when no engine runs.
    static InputSystem* Current();
    // Feeds the current engine; false (and nothing happens) when no engine runs.
    static bool Send(const InputEvent& event);

    // Queues an event for the next frame's input step.
    void Feed(const InputEvent& event);
    // Events fed and not yet applied (including those held over from the last frame).
    int PendingCount() const { return static_cast<int>(_queue.size() + _heldOver.size()); }

    // Sees every event as it is fed (a recorder writes them down with the frame they will be applied in).
    void SetFeedObserver(std::function<void(const InputEvent&)> observer) { _feedObserver = std::move(observer); }

    Keyboard& GetKeyboard() { return _keyboard; }
    Mouse& GetMouse() { return _mouse; }
    Gamepads& GetGamepads() { return _gamepads; }
    Touches& GetTouches() { return _touches; }
    InputAxes& Axes() { return _axes; }

    // Frames whose input step has run.
    uint64_t InputFrames() const { return _frames; }

    void OnInput() override;

private:
    struct DeviceId {
        int Kind;
        int Id;
        bool operator==(const DeviceId&) const = default;
    };
    static DeviceId DeviceOf(const InputEvent& e);
    bool MustWait(const InputEvent& e) const;
    void Apply(const InputEvent& e);

    Keyboard _keyboard;
    Mouse _mouse;
    Gamepads _gamepads;
    Touches _touches;
    InputAxes _axes;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _heldOver;
    std::vector<InputEvent> _scratch;
    std::vector<DeviceId> _waiting;
    std::vector<std::pair<int, bool>> _padChanges;   // (slot, connected) applied this frame
    std::function<void(const InputEvent&)> _feedObserver;
    uint64_t _frames = 0;
};

}  // namespace platform
