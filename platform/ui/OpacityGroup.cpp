/*
 * Resolves alpha, interactability and pointer blocking for an object by walking from it up through
 * its parents and combining the enabled groups on the way. Alphas multiply, while a single false
 * settles either flag. The cached variant splits the walk into the object's own groups and its
 * parent's state, so siblings asked one after another share one walk above them.
 */
#include "platform/ui/OpacityGroup.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"

namespace platform {

namespace {

// Calls f on every enabled group that applies to `object`, nearest first, stopping after one that ignores its
// parents. f returns false to stop early.
template <class F> void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* g = ComponentCast<const OpacityGroup>(c.get());
            if (!g || g->IsDestroyed() || !g->IsEnabled()) continue;
            if (!f(*g)) return;
            // Just noted here, so the remaining groups on the same object still count before the
            // walk ends.
            stop = stop || g->IgnoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float OpacityGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const OpacityGroup& g) {
        // Clamped per group, so one set to 2 can't brighten another at 0.5.
        alpha *= Mathf::Clamp01(g.Alpha);
        return true;
    });
    return alpha;
}

bool OpacityGroup::BlocksPointerAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const OpacityGroup& g) {
        // Returning the flag ends the walk at the first false, which no later group could undo.
        blocks = g.BlocksPointer;
        return blocks;
    });
    return blocks;
}

bool OpacityGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const OpacityGroup& g) {
        interactable = g.Interactable;
        return interactable;
    });
    return interactable;
}

OpacityState OpacityGroup::StateAt(const GameObject& object) {
    OpacityState state;
    ForEachGroup(object, [&](const OpacityGroup& g) {
        state.Alpha *= Mathf::Clamp01(g.Alpha);
        state.Interactable = state.Interactable && g.Interactable;
        state.BlocksPointer = state.BlocksPointer && g.BlocksPointer;
        // Keeps walking after a false flag because the alpha product still needs the groups above.
        return true;
    });
    return state;
}

OpacityState OpacityStates::Of(const GameObject& object) {
    OpacityState state;
    bool ignoresParents = false;
    for (const auto& c : object.Components()) {
        const auto* g = ComponentCast<const OpacityGroup>(c.get());
        if (!g || g->IsDestroyed() || !g->IsEnabled()) continue;
        state.Alpha *= Mathf::Clamp01(g->Alpha);
        state.Interactable = state.Interactable && g->Interactable;
        state.BlocksPointer = state.BlocksPointer && g->BlocksPointer;
        ignoresParents = ignoresParents || g->IgnoreParentGroups;
    }
    const Transform* parent = object.GetTransform().Parent();
    if (ignoresParents || !parent) return state;
    // Only the last parent is remembered, so the walk is saved when objects with the same parent
    // come in a row; alternating parents repeat it each time.
    if (&parent->GetGameObject() != _parent) {
        _parent = &parent->GetGameObject();
        _parentState = OpacityGroup::StateAt(*_parent);
    }
    state.Alpha *= _parentState.Alpha;
    state.Interactable = state.Interactable && _parentState.Interactable;
    state.BlocksPointer = state.BlocksPointer && _parentState.BlocksPointer;
    return state;
}

}  // namespace platform
