#pragma once
// Base of the per-level managers (level, GUI, input, characters): one instance per loaded level, reached
// through Instance(), dying with its scene. The copy created last wins; no copy is destroyed.
// A manager derives as `class LevelManager : public Singleton<LevelManager>` and calls Singleton::Awake first.

#include "game/core/SingletonAccess.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace GameEngine {

template <class T>
class Singleton : public platform::Component {
public:
    // The instance, found in the loaded scenes or created on a new object when there is none. Never none, so
    // code that only wants to act "if the manager exists" must ask InstanceExists() or TryGetInstance() instead.
    static T& Instance() { return detail::FindOrCreateInstance(_instance); }

    // True when an instance is registered and alive; never searches nor creates.
    static bool InstanceExists() { return _instance.Get() != nullptr; }
    // The registered live instance, or nullptr; never searches nor creates.
    static T* TryGetInstance() { return _instance.Get(); }

protected:
    void Awake() override { _instance = static_cast<T*>(this); }

private:
    static inline platform::Ref<T> _instance;
};

}  // namespace GameEngine
