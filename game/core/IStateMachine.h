#pragma once
// What every state machine offers whatever its state type: switching its bus announcements on and off.

namespace GameEngine {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    virtual bool TriggerEvents() const = 0;
    virtual void SetTriggerEvents(bool triggerEvents) = 0;
};

}  // namespace GameEngine
