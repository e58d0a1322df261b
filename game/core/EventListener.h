#pragma once
// What a component implements to hear one record type on the bus; a component that hears several types
// implements it once per type. The bus calls OnKelEvent with its own copy of the record.

#include "game/core/EventListenerBase.h"

namespace GameEngine {

template <class T>
class EventListener : public virtual EventListenerBase {
public:
    virtual void OnKelEvent(T eventType) = 0;
};

}  // namespace GameEngine
