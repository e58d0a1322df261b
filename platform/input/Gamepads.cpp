/*
 * Keeps a fixed row of pad slots and turns connect and disconnect events into notices. Both events
 * find their slot, ignore one that is already in the wanted state, bring the pad to rest and set
 * its flag before telling the listeners, who therefore see the final state. Removing a listener
 * only empties its callback; the entry leaves the list when a notice ends.
 */
#include "platform/input/Gamepads.h"

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace platform {

Gamepads::Gamepads() {
    for (int i = 0; i < MaxPads; ++i) {
        _pads[static_cast<std::size_t>(i)]._index = i;
        // The pads point into this object's own settings, so a change there reaches all slots at
        // once; a copied set would still point at the old one.
        _pads[static_cast<std::size_t>(i)]._settings = &_settings;
    }
}

Gamepads& Gamepads::Current() {
    if (InputSystem* input = InputSystem::Current()) return input->GetGamepads();
    // Separate from an engine's set: listeners and settings put on it do not carry over once an
    // engine runs.
    static Gamepads idle;
    return idle;
}

const Gamepad& Gamepads::Pad(int index) const {
    // Its Index() is 0, like that of the first slot, so the index does not tell the two apart.
    static const Gamepad none;
    return index >= 0 && index < MaxPads ? _pads[static_cast<std::size_t>(index)] : none;
}

int Gamepads::ConnectedCount() const {
    return static_cast<int>(std::count_if(_pads.begin(), _pads.end(), [](const Gamepad& p) { return p._connected; }));
}

std::vector<int> Gamepads::ConnectedIndices() const {
    std::vector<int> out;
    for (const auto& p : _pads)
        if (p._connected) out.push_back(p._index);
    return out;
}

int Gamepads::AddConnectionListener(ConnectionListener listener) {
    const int token = _nextToken++;
    _listeners.push_back({token, std::move(listener)});
    return token;
}

void Gamepads::RemoveConnectionListener(int token) {
    for (auto& l : _listeners)
        if (l.Token == token) l.Call = nullptr;   // erased after the current notice, so removal during one is safe
}

void Gamepads::BeginFrame() {
    for (auto& p : _pads) p.BeginFrame();
}

void Gamepads::Connect(int index, std::string name) {
    Gamepad* pad = Slot(index);
    if (!pad || pad->_connected) return;
    pad->_connected = true;
    pad->_name = name.empty() ? "Gamepad " + std::to_string(index) : std::move(name);
    pad->Rest();
    Notify(*pad, true);
}

void Gamepads::Disconnect(int index) {
    Gamepad* pad = Slot(index);
    if (!pad || !pad->_connected) return;
    pad->Rest();
    pad->_connected = false;
    Notify(*pad, false);
}

void Gamepads::Notify(const Gamepad& pad, bool connected) {
    // Index loop: a listener may add another one; new listeners hear the next notice.
    const std::size_t n = _listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!_listeners[i].Call) continue;
        // The copy also matters when a listener adds another, since the vector may then move its
        // entries.
        auto call = _listeners[i].Call;   // keep it alive if it removes itself
        call(pad, connected);
    }
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Listener& l) { return !l.Call; }),
                     _listeners.end());
}

}  // namespace platform
