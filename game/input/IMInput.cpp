/*
 * Calls a virtual button's callbacks and works out its next state from an axis value and the state
 * before it. The axis rule stores nothing: the caller passes in its last result and keeps the new
 * one for the next frame.
 */
#include "game/input/IMInput.h"

#include <utility>

#include "platform/input/InputAxes.h"

namespace GameEngine {

IMInput::IMButton::IMButton(std::string buttonID, ButtonCallback buttonDown, ButtonCallback buttonPressed,
                            ButtonCallback buttonUp)
    : ButtonID(std::move(buttonID)),
      State(platform::Ref<platform::GameObject>(), false),
      ButtonDownMethod(std::move(buttonDown)),
      ButtonPressedMethod(std::move(buttonPressed)),
      ButtonUpMethod(std::move(buttonUp)) {}

void IMInput::IMButton::TriggerButtonDown() {
    // Calling an empty std::function throws, so a button may leave out any of its three callbacks.
    if (ButtonDownMethod) ButtonDownMethod();
}

void IMInput::IMButton::TriggerButtonPressed() {
    if (ButtonPressedMethod) ButtonPressedMethod();
}

void IMInput::IMButton::TriggerButtonUp() {
    if (ButtonUpMethod) ButtonUpMethod();
}

IMInput::ButtonStates IMInput::ProcessAxisAsButton(std::string_view axisName, float threshold,
                                                   ButtonStates currentState, AxisTypes axisType) {
    return ProcessAxisValueAsButton(platform::InputAxes::GetAxis(axisName), threshold, currentState, axisType);
}

IMInput::ButtonStates IMInput::ProcessAxisValueAsButton(float value, float threshold, ButtonStates currentState,
                                                        AxisTypes axisType) {
    // A value equal to the threshold counts as pressed for both axis types.
    const bool released = axisType == AxisTypes::Positive ? value < threshold : value > threshold;
    if (released) return currentState == ButtonStates::ButtonPressed ? ButtonStates::ButtonUp : ButtonStates::Off;
    // With Positive and a threshold of 0.5, the values 0.7, 0.7, 0.2, 0.2 starting from Off give
    // ButtonDown, ButtonPressed, ButtonUp, Off.
    return currentState == ButtonStates::Off ? ButtonStates::ButtonDown : ButtonStates::ButtonPressed;
}

}  // namespace GameEngine
