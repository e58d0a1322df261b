/*
 * Asks once, in Awake, whether touch input is supported, and keeps the answer for all later
 * operations. Each public operation passes that flag, or its negation, to one of four private
 * helpers that do the destroying or disabling, so a Mobile and an Other call on the same target
 * never both act.
 */
#include "game/ui/ProcessOnPlatform.h"

#include "platform/input/Touches.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

using platform::Component;
using platform::Ref;

void ProcessOnPlatform::Awake() {
    // Must be set before OnAwake runs, since the actions in that list may call the operations
    // below, which read it.
    _touchDevice = platform::Touches::Current().Supported();
    OnAwake.Invoke();
}

void ProcessOnPlatform::DestroyComponentIf(bool condition, const Ref<Component>& component) {
    if (Component* c = component.Get(); condition && c) platform::GameObject::Destroy(*c);
}

void ProcessOnPlatform::DisableComponentIf(bool condition, const Ref<Component>& component) {
    if (Component* c = component.Get(); condition && c) c->SetEnabled(false);
}

// Destroys the whole object that holds this component, not just the component.
void ProcessOnPlatform::DestroySelfIf(bool condition) {
    if (condition) platform::GameObject::Destroy(GetGameObject());
}

void ProcessOnPlatform::DisableSelfIf(bool condition) {
    if (condition) GetGameObject().SetActive(false);
}

void ProcessOnPlatform::DestroyComponentOnMobilePlatform(Ref<Component> component) {
    DestroyComponentIf(_touchDevice, component);
}
void ProcessOnPlatform::DestroyComponentOnOtherPlatform(Ref<Component> component) {
    DestroyComponentIf(!_touchDevice, component);
}
void ProcessOnPlatform::DisableComponentOnMobilePlatform(Ref<Component> component) {
    DisableComponentIf(_touchDevice, component);
}
void ProcessOnPlatform::DisableComponentOnOtherPlatform(Ref<Component> component) {
    DisableComponentIf(!_touchDevice, component);
}
void ProcessOnPlatform::DestroySelfOnMobilePlatform() { DestroySelfIf(_touchDevice); }
void ProcessOnPlatform::DestroySelfOnOtherPlatform() { DestroySelfIf(!_touchDevice); }
void ProcessOnPlatform::DisableSelfOnMobilePlatform() { DisableSelfIf(_touchDevice); }
void ProcessOnPlatform::DisableSelfOnOtherPlatform() { DisableSelfIf(!_touchDevice); }

}  // namespace GameEngine
