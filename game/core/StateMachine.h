#pragma once
// Holds the current and previous value of an enumeration and, when TriggerEvents is set, announces each change
// on the bus as a StateChangeEvent<T>. No transition table: any value may follow any other; callers decide.

#include <utility>

#include "game/core/EventManager.h"
#include "game/core/IStateMachine.h"
#include "game/core/StateChangeEvent.h"
#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

template <class T>
class StateMachine : public IStateMachine {
public:
    // The object the machine belongs to; copied into every announcement.
    platform::Ref<platform::GameObject> Target;

    StateMachine(platform::Ref<platform::GameObject> target, bool triggerEvents)
        : Target(std::move(target)), _triggerEvents(triggerEvents) {}

    bool TriggerEvents() const override { return _triggerEvents; }
    void SetTriggerEvents(bool triggerEvents) override { _triggerEvents = triggerEvents; }

    T CurrentState() const { return _currentState; }
    T PreviousState() const { return _previousState; }

    // Setting the value it already holds is not a change: nothing moves and nothing is announced.
    virtual void ChangeState(T newState) {
        if (newState == _currentState) return;
        _previousState = _currentState;
        _currentState = newState;
        Announce();
    }

    // Goes back one step; both states then hold the same value. Announced even when nothing changed, because
    // listeners treat a restore as a notice in its own right.
    virtual void RestorePreviousState() {
        _currentState = _previousState;
        Announce();
    }

private:
    void Announce() {
        if (_triggerEvents) EventManager::TriggerEvent(StateChangeEvent<T>(*this));
    }

    bool _triggerEvents;
    T _currentState{};
    T _previousState{};
};

}  // namespace GameEngine
