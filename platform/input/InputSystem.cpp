/*
 * Turns fed input events into device state that holds still for a frame. Feed only queues an event
 * and tells the observer; OnInput later starts a new frame on the devices, puts the held-over
 * events ahead of the queue and tests each one with MustWait. Those that may go in reach the
 * devices through Apply; the rest return to _heldOver for the next run. _waiting and _padChanges
 * carry what happened to a device within one run, so both are cleared before the first event. The
 * axes and then the action maps are updated last, from the finished device state.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/InputMapping.h"

namespace platform {

namespace {
// Keeps the ids of different devices apart in DeviceId: pad 0 and touch 0 share the number but not
// the kind, so one of them waiting does not hold up the other.
enum DeviceKind { KeyboardDevice, MouseDevice, PadDevice, TouchDevice, WindowDevice };
}

InputSystem::InputSystem() : _axes(*this) {}
InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetSystem<InputSystem>() : nullptr;
}

bool InputSystem::Send(const InputEvent& event) {
    InputSystem* input = Current();
    if (!input) return false;
    input->Feed(event);
    return true;
}

void InputSystem::Feed(const InputEvent& event) {
    // The observer runs after the event is queued, so PendingCount already includes it, while the
    // devices have not changed yet.
    _queue.push_back(event);
    if (_feedObserver) _feedObserver(event);
}

InputSystem::DeviceId InputSystem::DeviceOf(const InputEvent& e) {
    switch (e.Type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: return {KeyboardDevice, 0};
        case InputEventType::MouseMove:
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
        case InputEventType::MouseWheel: return {MouseDevice, 0};
        case InputEventType::PadConnected:
        case InputEventType::PadDisconnected:
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
        case InputEventType::PadAxis: return {PadDevice, e.Device};
        case InputEventType::TouchBegan:
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled: return {TouchDevice, e.Device};
        case InputEventType::FocusLost: return {WindowDevice, 0};
    }
    return {WindowDevice, 0};
}

bool InputSystem::MustWait(const InputEvent& e) const {
    // Once one event of a device waits, its later ones must wait too, even when they would not
    // clash themselves; otherwise they would overtake it.
    if (std::find(_waiting.begin(), _waiting.end(), DeviceOf(e)) != _waiting.end()) return true;
    auto padChanged = [&](bool connected) {
        return std::find(_padChanges.begin(), _padChanges.end(), std::make_pair(e.Device, connected)) != _padChanges.end();
    };
    const Gamepad& pad = _gamepads.Pad(e.Device);
    const auto padButton = static_cast<GamepadButton>(e.Code);
    const auto mouseButton = static_cast<MouseButton>(e.Code);
    switch (e.Type) {
        // A press waits if the same key went up this frame, and a release waits if it went down.
        // Take down A, up A, down B in one run: A goes down, its release waits because GetKeyDown
        // is true, and B waits because the keyboard is now in _waiting. The next run clears the
        // down flag and applies both.
        case InputEventType::KeyDown: return _keyboard.GetKeyUp(e.Key);
        case InputEventType::KeyUp: return _keyboard.GetKeyDown(e.Key);
        case InputEventType::MouseButtonDown: return _mouse.GetButtonUp(mouseButton);
        case InputEventType::MouseButtonUp: return _mouse.GetButtonDown(mouseButton);
        case InputEventType::PadConnected: return padChanged(false);
        case InputEventType::PadDisconnected: return padChanged(true);
        case InputEventType::PadButtonDown: return pad.GetButtonUp(padButton);
        case InputEventType::PadButtonUp: return pad.GetButtonDown(padButton);
        case InputEventType::TouchBegan: {
            const Touch* t = _touches.Find(e.Device);
            return t && (t->Phase == TouchPhase::Ended || t->Phase == TouchPhase::Canceled);
        }
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled: {
            const Touch* t = _touches.Find(e.Device);
            return t && t->Phase == TouchPhase::Began;
        }
        default: return false;
    }
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.Type) {
        case InputEventType::KeyDown: _keyboard.Press(e.Key); break;
        case InputEventType::KeyUp: _keyboard.Release(e.Key); break;
        case InputEventType::MouseMove: _mouse.MoveTo(e.Position); break;
        case InputEventType::MouseButtonDown: _mouse.Press(e.Code); break;
        case InputEventType::MouseButtonUp: _mouse.Release(e.Code); break;
        case InputEventType::MouseWheel: _mouse.Scroll(e.Position); break;
        case InputEventType::PadConnected:
            // A repeated connect changes nothing and leaves no entry in _padChanges, so it does
            // not by itself make a later disconnect wait.
            if (!_gamepads.Pad(e.Device).Connected() && e.Device >= 0 && e.Device < Gamepads::MaxPads) {
                _padChanges.emplace_back(e.Device, true);
                _gamepads.Connect(e.Device, e.Name);
            }
            break;
        case InputEventType::PadDisconnected:
            if (_gamepads.Pad(e.Device).Connected()) {
                _padChanges.emplace_back(e.Device, false);
                _gamepads.Disconnect(e.Device);
            }
            break;
        case InputEventType::PadButtonDown:
            if (Gamepad* pad = _gamepads.Slot(e.Device)) pad->Press(e.Code);
            break;
        case InputEventType::PadButtonUp:
            if (Gamepad* pad = _gamepads.Slot(e.Device)) pad->Release(e.Code);
            break;
        case InputEventType::PadAxis:
            if (Gamepad* pad = _gamepads.Slot(e.Device)) pad->SetAxis(e.Code, e.Value);
            break;
        case InputEventType::TouchBegan: _touches.Begin(e.Device, e.Position); break;
        case InputEventType::TouchMoved: _touches.Move(e.Device, e.Position); break;
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            _touches.End(e.Device, e.HasPosition ? &e.Position : nullptr, e.Type == InputEventType::TouchCanceled);
            break;
        // Releases held keys and buttons, since the matching up events may go to another window.
        // Touches are left alone.
        case InputEventType::FocusLost:
            _keyboard.ReleaseAll();
            _mouse.ReleaseAll();
            for (int i = 0; i < Gamepads::MaxPads; ++i)
                if (Gamepad* pad = _gamepads.Slot(i); pad && pad->Connected())
                    for (int b = 0; b < Gamepad::ButtonCount; ++b) pad->Release(b);
            break;
    }
}

void InputSystem::OnInput() {
    ++_frames;
    // Last frame's down and up flags have to go before any event is tested, because MustWait reads
    // them as changes of this frame.
    _keyboard.BeginFrame();
    _mouse.BeginFrame();
    _gamepads.BeginFrame();
    _touches.BeginFrame();
    _padChanges.clear();
    _waiting.clear();

    // Held-over events go first: they were fed before anything in the queue.
    _scratch.clear();
    // After the swap _heldOver is empty, so the loop can refill it while it walks _scratch.
    _scratch.swap(_heldOver);
    _scratch.insert(_scratch.end(), _queue.begin(), _queue.end());
    _queue.clear();
    for (const InputEvent& e : _scratch) {
        if (MustWait(e)) {
            _heldOver.push_back(e);
            if (std::find(_waiting.begin(), _waiting.end(), DeviceOf(e)) == _waiting.end()) _waiting.push_back(DeviceOf(e));
            continue;
        }
        Apply(e);
    }
    _scratch.clear();

    _axes.Update();
    // The action maps read the devices as they are now; they are updated here rather than by their own input step so
    // that the order never depends on which system was created first.
    if (Engine* engine = Engine::Current())
        if (InputMapping* mapping = engine->FindSystem<InputMapping>()) mapping->Update(*this);
}

}  // namespace platform
