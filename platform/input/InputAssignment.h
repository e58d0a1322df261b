#pragma once
// Listens for the next key or pad element the player presses and binds it to an action in a given map: the
// remapping menus' "press a new key". It gives up after a time-out (real time by default, since menus run while
// the game is paused), lets the caller refuse elements (a table of permitted keys, the cancel key), and replaces
// an old binding in place. A key already bound to another action in the map is reported with the new binding;
// the caller decides what to do about it. Every element pressed while listening is swallowed until released, so
// the press that makes a binding (or cancels) never also reaches the game or the menu.
// Listening objects are polled by the current engine's action-mapping service in the input step.

#include <functional>
#include <string>
#include <vector>

#include "platform/input/ActionElementMap.h"
#include "platform/input/ControllerMap.h"

namespace platform {

// The element pressed while listening.
struct InputElementCandidate {
    ControllerType Controller = ControllerType::Keyboard;
    int ControllerId = 0;                    ///< pad slot for pads; 0 otherwise
    ElementType Type = ElementType::Button;
    int ElementIndex = 0;
    KeyCode Key = KeyCode::None;
    AxisRange Range = AxisRange::Positive;   ///< axes: the half pushed, or Full for a whole-axis target
    float Value = 1.0f;                      ///< axes: where the axis was when it was taken

    // As ActionElementMap::ElementIdentifierName: "Space", "Button 0", "Axis 4".
    std::string IdentifierName() const;
    // The element as a binding without an action, to look it up in a map (ControllerMap::ElementMapsForElement):
    // "is this key the cancel key of the UI map", "is it taken by a forbidden action".
    ActionElementMap ToElementMap() const;
};

struct InputAssignmentTarget {
    int ActionId = -1;
    ControllerMap* Map = nullptr;
    AxisRange ActionRange = AxisRange::Positive;   ///< the direction being bound; Full for a whole axis
    int ReplaceElementMapId = -1;                  ///< the binding to put the new one in place of; -1 to add one
};

struct InputMappedInfo {
    ControllerMap* Map = nullptr;
    ActionElementMap ElementMap;                   ///< the new binding as it is in the map
    int ReplacedElementMapId = -1;                 ///< the id of the binding replaced, or -1 when one was added
    std::vector<ActionElementMap> Conflicts;       ///< other bindings of the same element in the map
};

enum class InputAssignmentEnd { Mapped, TimedOut, Stopped };

struct InputAssignmentOptions {
    float TimeoutSeconds = 5.0f;                   ///< s until listening gives up; 0 or less waits for ever
    bool UseRealTime = true;                       ///< true: real time (runs while paused); false: game time
    bool AllowButtonsOnFullAxisActions = false;    ///< false: a whole-axis target takes only axes
    float AxisThreshold = 0.7f;                    ///< pad axis deflection (dead-zoned) that counts as a press
};

class InputMapping;

class InputAssignment {
public:
    InputAssignment();
    ~InputAssignment();
    InputAssignment(const InputAssignment&) = delete;
    InputAssignment& operator=(const InputAssignment&) = delete;

    InputAssignmentOptions Options;
    // Asked for each pressed element; false refuses it and listening goes on. May call Stop().
    std::function<bool(const InputElementCandidate&)> ElementFilter;
    std::function<void(const InputMappedInfo&)> OnMapped;
    std::function<void()> OnTimedOut;
    // Last, whatever ended the listening: a binding, the time-out or Stop().
    std::function<void(InputAssignmentEnd)> OnStopped;

    // Starts listening for the target's map (keyboard keys for a keyboard map, pad buttons and axes of any pad for
    // a joystick map, mouse buttons for a mouse map). False and one log line when the target is unusable (no
    // map, an action the service does not know, a custom controller map); a running listening is stopped first.
    bool Start(const InputAssignmentTarget& target);
    void Stop();
    bool IsListening() const { return _listening; }
    // Seconds left before the time-out (0 when not listening).
    float TimeRemaining() const;
    void RemoveAllListeners();

private:
    friend class InputMapping;
    struct AxisMove {
        int Pad;
        int Axis;
        float Previous;   ///< dead-zoned value last frame
        float Current;
    };
    struct Pressed {
        std::vector<InputElementCandidate> Buttons;   ///< keys, mouse and pad buttons gone down this frame, in order
        std::vector<AxisMove> Axes;                   ///< pad axes that moved this frame
    };
    // The input step of the action-mapping service; elements shown to this assignment go to `swallow`.
    void Poll(InputMapping& service, const Pressed& pressed, std::vector<InputElementCandidate>& swallow);
    static std::vector<InputAssignment*>& Listening();
    double Now() const;
    void Finish(InputAssignmentEnd end);
    void Accept(InputMapping& service, ControllerMap& map, const InputElementCandidate& c);

    InputAssignmentTarget _target;
    ControllerMapKey _mapKey;
    bool _listening = false;
    double _startTime = 0.0;
};

}  // namespace platform
