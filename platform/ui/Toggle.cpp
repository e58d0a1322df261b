/*
 * Keeps an on/off state in step with its check mark and its group. State changes run through Set,
 * and _registeredIn records the group that lists this toggle, which Group may not match while it
 * is disabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) {
        ShowCheckmark();
        return;
    }
    _isOn = on;
    ShowCheckmark();
    // The state is already stored, and the others go off through Set with false, which does not
    // call TurnedOn, so this call does not bounce back. Their notices come before this one's, even
    // when this one is quiet.
    if (ToggleGroup* g = _registeredIn.Get(); g && on) g->TurnedOn(*this);
    if (notify) OnValueChanged.Invoke(this, on);
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = Checkmark.Get()) g->SetEnabled(_isOn);
}

void Toggle::Flip() {
    if (!IsInteractable()) return;
    // The last toggle of a group that must keep one on stays on.
    if (const ToggleGroup* g = _registeredIn.Get(); g && _isOn && !g->AllowSwitchOff) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    if (event.Button == MouseButton::Left) Flip();
}

void Toggle::SetGroup(ToggleGroup* group) {
    Group.Reset(group);
    if (ToggleGroup* old = _registeredIn.Get()) old->Unregister(*this);
    _registeredIn.Reset();
    // A disabled toggle only stores Group; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        _registeredIn.Reset(group);
        group->Register(*this);
        if (_isOn) group->TurnedOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
    if (ToggleGroup* g = Group.Get()) {
        _registeredIn.Reset(g);
        g->Register(*this);
        // Two toggles authored on: the one enabled last wins.
        if (_isOn) g->TurnedOn(*this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _registeredIn.Get()) g->Unregister(*this);
    _registeredIn.Reset();
    Selectable::OnDisable();
}

}  // namespace platform
