#pragma once
// Fades and switches off a whole branch of UI at once: its alpha multiplies into every graphic below it (nested
// groups multiply), and it can let the pointer through or make the selectables below it non-interactable.
// A group with BlocksPointer false makes everything below it invisible to hit tests, whatever its alpha; alpha 0
// alone does not: an invisible but blocking group still catches the pointer, as a screen fader must while it fades.

#include "platform/object/Component.h"

namespace platform {

// What the groups above an object say about it, read in one walk.
struct OpacityState {
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksPointer = true;
};

// The group states of many objects that share parents (the buttons of one menu), read in one go: an object's own
// groups are read each time, its parent's state only when the parent changes from the last object's. Valid while
// no group changes; a caller makes one for one pass over its objects and drops it.
class OpacityStates {
public:
    OpacityState Of(const GameObject& object);

private:
    const GameObject* _parent = nullptr;
    OpacityState _parentState;
};

class OpacityGroup : public Component {
public:
    float Alpha = 1.0f;                ///< 0 to 1 (clamped when used); multiplies into every graphic below
    bool Interactable = true;          ///< selectables below accept input
    bool BlocksPointer = true;         ///< false: the pointer passes through everything below to what lies under it
    bool IgnoreParentGroups = false;   ///< groups above this one have no effect here or below

    std::string TypeName() const override { return "OpacityGroup"; }

    // Product of the alphas of the enabled groups on `object` and its parents, up to and including the first that
    // ignores its parents. Disabled groups count as absent.
    static float AlphaAt(const GameObject& object);
    // False when an enabled group on that chain lets the pointer through.
    static bool BlocksPointerAt(const GameObject& object);
    // False when an enabled group on that chain is not interactable.
    static bool InteractableAt(const GameObject& object);
    // The three above at once.
    static OpacityState StateAt(const GameObject& object);
};

}  // namespace platform
