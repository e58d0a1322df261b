#pragma once
// The vocabulary of the input manager's virtual buttons: their four states, the button itself (a name, a state
// machine and the three callbacks its triggers call) and the rule that turns an analogue axis into button states.
// Consumers act on ButtonDown, which the input manager keeps for exactly one frame per press.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/StateMachine.h"

namespace GameEngine {

class IMInput {
public:
    // Member numbers are fixed: content and replays name them.
    enum class ButtonStates : int32_t {
        Off = 0,
        ButtonDown = 1,     ///< pressed in this frame; seen by every consumer's update once
        ButtonPressed = 2,  ///< held
        ButtonUp = 3,       ///< released in this frame
    };
    // Which side of an axis counts as pressing it.
    enum class AxisTypes : int32_t {
        Positive = 0,
        Negative = 1,
    };

    // One virtual button. It has no owner object and announces nothing on the bus: buttons change every frame and
    // their readers poll them.
    class IMButton {
    public:
        using ButtonCallback = std::function<void()>;

        IMButton(std::string buttonID, ButtonCallback buttonDown, ButtonCallback buttonPressed, ButtonCallback buttonUp);
        virtual ~IMButton() = default;
        IMButton(const IMButton&) = delete;
        IMButton& operator=(const IMButton&) = delete;

        /// Player identifier, "_" and the button name: "Player1_Pause".
        std::string ButtonID;
        StateMachine<ButtonStates> State;
        ButtonCallback ButtonDownMethod;
        ButtonCallback ButtonPressedMethod;
        ButtonCallback ButtonUpMethod;

        virtual void TriggerButtonDown();
        virtual void TriggerButtonPressed();
        virtual void TriggerButtonUp();
    };

    // The next state of a button driven by the engine's named axis `axisName`: released while the value is below
    // `threshold` (Positive) or above it (Negative). A release gives ButtonUp only after ButtonPressed, so a button
    // held for a single frame goes ButtonDown -> Off.
    static ButtonStates ProcessAxisAsButton(std::string_view axisName, float threshold, ButtonStates currentState,
                                            AxisTypes axisType);
    // The same rule on a value already read.
    static ButtonStates ProcessAxisValueAsButton(float value, float threshold, ButtonStates currentState,
                                                 AxisTypes axisType);
};

}  // namespace GameEngine
