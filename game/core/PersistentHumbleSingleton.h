#pragma once
// Base of run-long managers where the newest copy wins: each new copy survives scene loads and destroys the
// objects of the copies created at an earlier game time. No manager of the game uses it yet.

#include <vector>

#include "game/core/SingletonAccess.h"
#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/time/Time.h"

namespace GameEngine {

template <class T>
class PersistentHumbleSingleton : public platform::Component {
public:
    // Game clock, in seconds since start, at which this copy was created.
    float InitializationTime = 0.0f;

    // The instance, found in the loaded scenes or created on a new object when there is none. Never none.
    static T& Instance() { return detail::FindOrCreateInstance(_instance); }

    // True when an instance is registered and alive; never searches nor creates.
    static bool InstanceExists() { return _instance.Get() != nullptr; }
    // The registered live instance, or nullptr; never searches nor creates.
    static T* TryGetInstance() { return _instance.Get(); }

protected:
    void Awake() override {
        InitializationTime = platform::Time::GameTime();
        GetGameObject().DontDestroyOnLoad();

        if (platform::Engine* engine = platform::Engine::Current()) {
            std::vector<T*> copies;
            engine->FindObjectsOfType(copies, /*includeInactive=*/true);
            for (T* other : copies)
                // Copies created in the same frame share a time, and so all stay.
                if (other != this && other->InitializationTime < InitializationTime)
                    platform::GameObject::Destroy(other->GetGameObject());
        }
        if (!_instance) _instance = static_cast<T*>(this);
    }

private:
    static inline platform::Ref<T> _instance;
};

}  // namespace GameEngine
