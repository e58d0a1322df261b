#pragma once
// The lookup the three singleton bases share: the stored instance if it is alive, else the first active copy
// in the loaded scenes, else a new object carrying a fresh T.

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace GameEngine::detail {

template <class T>
T& FindOrCreateInstance(platform::Ref<T>& instance) {
    if (T* live = instance.Get()) return *live;
    if (platform::Engine* engine = platform::Engine::Current()) {
        if (T* found = engine->FindObjectOfType<T>()) {
            instance = found;
            return *found;
        }
    }
    // GameObject::Create reports and stops when no engine runs: a manager cannot exist outside the game.
    platform::GameObject& owner = platform::GameObject::Create("Singleton");
    T& created = owner.AddComponent<T>();
    owner.SetName(created.TypeName());
    // Stored here too, not only by the creation hook: inside a creation batch that hook runs later.
    if (!instance) instance = &created;
    return created;
}

}  // namespace GameEngine::detail
