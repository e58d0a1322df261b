#pragma once
// Announced on the bus by a StateMachine<T> when its state changes: whose machine it was, and the states as they
// stood when the record was built. Each T has its own record type, so listeners hear only the machines they want.

#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

template <class T>
class StateMachine;

template <class T>
struct StateChangeEvent {
    platform::Ref<platform::GameObject> Target;
    // The machine lives as long as its owner (a character or a button); do not keep this past the delivery.
    StateMachine<T>* TargetStateMachine;
    T NewState;
    T PreviousState;

    explicit StateChangeEvent(StateMachine<T>& stateMachine)
        : Target(stateMachine.Target),
          TargetStateMachine(&stateMachine),
          NewState(stateMachine.CurrentState()),
          PreviousState(stateMachine.PreviousState()) {}
};

}  // namespace GameEngine
