/*
 * Turns a touch on one arrow into a stream of axis values. A press moves the state from Off to
 * ButtonDown, and LateUpdate makes that ButtonPressed, from which point Update sends AxisValue.
 * The release sends 0 and stays in ButtonUp until LateUpdate returns it to Off, where a new press
 * is accepted.
 */
#include "game/input/GETouchAxis.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void GETouchAxis::Awake() {
    platform::OpacityGroup* group = GetComponent<platform::OpacityGroup>();
    if (!group) {
        platform::Log::Error("GETouchAxis on '" + GetGameObject().Name() +
                             "': the object has no OpacityGroup; the arrow works but does not show its press");
    } else {
        _canvasGroup = group;
        // Read before ResetButton runs, because that writes this value back to the group.
        _initialOpacity = group->Alpha;
    }
    ResetButton();
}

void GETouchAxis::OnEnable() { ResetButton(); }

void GETouchAxis::ResetButton() {
    _currentState = ButtonStates::Off;
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = _initialOpacity;
}

void GETouchAxis::OnPointerPressed() {
    if (_currentState != ButtonStates::Off) return;
    _currentState = ButtonStates::ButtonDown;
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = PressedOpacity;
    AxisPressedFirstTime.Invoke(this);
}

void GETouchAxis::OnPointerReleased() {
    if (_currentState != ButtonStates::ButtonDown && _currentState != ButtonStates::ButtonPressed) return;
    _currentState = ButtonStates::ButtonUp;
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = _initialOpacity;
    Send(0.0f);
    AxisReleased.Invoke(this);
}

void GETouchAxis::Send(float value) {
    // Stored before the invoke, because handlers bound to AxisPressed read it back through
    // SentValue.
    _sentValue = value;
    AxisPressed.Invoke(this, value);
}

void GETouchAxis::Update() {
    if (_currentState == ButtonStates::ButtonPressed) Send(AxisValue);
}

void GETouchAxis::LateUpdate() {
    // A press let go before this runs goes ButtonDown, ButtonUp, Off: AxisValue is not sent for
    // it, but the 0 is.
    if (_currentState == ButtonStates::ButtonDown) _currentState = ButtonStates::ButtonPressed;
    if (_currentState == ButtonStates::ButtonUp) _currentState = ButtonStates::Off;
}

}  // namespace GameEngine
