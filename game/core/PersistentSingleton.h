#pragma once
// Base of the managers that live for the whole run (game, progress, settings, sound, music, localization,
// achievement rules). The first copy wins and survives scene loads; a later copy (the one a scene carries)
// destroys its own object while it is being created, so it never gets OnEnable or Start.

#include "game/core/SingletonAccess.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace GameEngine {

template <class T>
class PersistentSingleton : public platform::Component {
public:
    // The instance, found in the loaded scenes or created on a new object when there is none. Never none.
    static T& Instance() { return detail::FindOrCreateInstance(_instance); }

    // True when an instance is registered and alive; never searches nor creates.
    static bool InstanceExists() { return _instance.Get() != nullptr; }
    // The registered live instance, or nullptr; never searches nor creates.
    static T* TryGetInstance() { return _instance.Get(); }

protected:
    // Derived managers call this first and run their own set-up only when _enabled came out true.
    void Awake() override {
        T* self = static_cast<T*>(this);
        // Instance() may already have stored this copy (when it was created inside a creation batch).
        if (!_instance || _instance.Get() == self) {
            _instance = self;
            GetGameObject().DontDestroyOnLoad();
            _enabled = true;
        } else {
            platform::GameObject::Destroy(GetGameObject());
        }
    }

    // True only on the copy that became the instance. (Not the component's enabled flag: see IsEnabled.)
    bool _enabled = false;

private:
    static inline platform::Ref<T> _instance;
};

}  // namespace GameEngine
