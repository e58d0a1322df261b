#pragma once
// Finding and calling the components that take part in a UI event: the nearest object at or above a start that
// has an enabled component deriving from the handler interface, and a call on each such component of one object.
// The casts are the cached ones of the component lookups, so a walk costs no class-graph searches.
// Allocation-free (after a type's first lookup); a handler may destroy its object or add components while it runs.

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace platform {

struct UIEvents {
    template <class H> static bool Handles(const GameObject& object) {
        for (const auto& c : object.Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && ComponentCast<H>(c.get())) return true;
        return false;
    }

    // The nearest object from `start` upward with a handler of kind H, or nullptr.
    template <class H> static GameObject* FindHandler(GameObject* start) {
        for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
            if (Handles<H>(t->GetGameObject())) return &t->GetGameObject();
        return nullptr;
    }

    // Calls f(handler) on every enabled H of `object`, in component order. False when there was none.
    template <class H, class F> static bool Execute(GameObject* object, F&& f) {
        if (!object) return false;
        const Ref<GameObject> alive(object);
        bool any = false;
        for (size_t i = 0; i < object->Components().size(); ++i) {
            Component* c = object->Components()[i].get();
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            if (auto* h = ComponentCast<H>(c)) {
                any = true;
                f(*h);
                if (!alive.Get()) break;
            }
        }
        return any;
    }
};

}  // namespace platform
