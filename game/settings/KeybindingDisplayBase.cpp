#include "game/settings/KeybindingDisplayBase.h"

#include "game/core/EventRegister.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/InputMapping.h"

namespace GameEngine {

const platform::InputAction* KeybindingDisplayBase::Action() const {
    platform::InputMapping* service = platform::InputMapping::Current();
    return service ? service->GetAction(ActionId) : nullptr;
}

platform::AxisRange KeybindingDisplayBase::Direction() const {
    const platform::InputAction* action = Action();
    if (action && action->Type == platform::InputActionType::Button) return platform::AxisRange::Positive;
    return AxisType;
}

const KeybindingResources* KeybindingDisplayBase::Images() {
    if (KeyImages) return KeyImages.get();
    // Read once per display, on its first redraw: a missing list is logged once and the texts still show.
    if (!_defaultImagesLoaded) {
        _defaultImagesLoaded = true;
        _defaultImages = KeybindingLook::LoadDefaultImages(Controller);
    }
    return _defaultImages.get();
}

void KeybindingDisplayBase::Redraw() {
    _look = KeybindingLook::Of(Controller, ActionId, Direction(), Images());
    Draw(_look);
}

std::string KeybindingDisplayBase::UnmappedText() const { return UnmappedTerm.GetValue().value_or(UnmappedTerm.Term); }

void KeybindingDisplayBase::OnEnable() {
    Redraw();
    EventRegister::KelEventStartListening<KeybindingEvent>(this);
}

void KeybindingDisplayBase::OnDisable() { EventRegister::KelEventStopListening<KeybindingEvent>(this); }

void KeybindingDisplayBase::OnKelEvent(KeybindingEvent) { Redraw(); }

void KeybindingDisplayBase::OnLanguageChanged(bool) {
    if (IsActiveAndEnabled()) Redraw();
}

}  // namespace GameEngine
