#include "game/settings/KeybindingButton.h"

#include "game/core/EventRegister.h"
#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingLook.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

const platform::InputAction* KeybindingButton::FindAction(const platform::ControllerMap* map) const {
    platform::InputMapping* service = platform::InputMapping::Current();
    if (!map || !service) return nullptr;
    for (const std::string& name : ButtonNames)
        for (const platform::ActionElementMap& element : map->ElementMaps())
            if (element.ElementIdentifierName(map->Controller()) == name) return service->GetAction(element.ActionId);
    return nullptr;
}

const KeybindingResources* KeybindingButton::Images() {
    if (KeyImages) return KeyImages.get();
    if (!_defaultImagesLoaded) {
        _defaultImagesLoaded = true;
        _defaultImages = KeybindingLook::LoadDefaultImages(platform::ControllerType::Joystick);
    }
    return _defaultImages.get();
}

void KeybindingButton::Redraw() {
    AssignedAction = FindAction(KeybindingDefs::GetDefaultJoystickControllerMap());
    std::optional<std::string> text;
    if (AssignedAction) text = LocalizedTerm(LocalizedControlMapPrefix + AssignedAction->Name).GetValue();
    if (!text || text->empty()) {
        AssignedAction = nullptr;
        text = UnmappedTerm.GetValue().value_or(UnmappedTerm.Term);
    }
    if (platform::TextGraphic* label = ActionText.Get()) label->Text = *text;
    if (platform::Image* image = ButtonImage.Get()) {
        const KeybindingResources* images = Images();
        const KeybindingResource* entry =
            images && !ButtonNames.empty() ? images->GetKeybindingResource(ButtonNames.front()) : nullptr;
        if (entry) image->Sprite = entry->Resource.Path;
        image->SetEnabled(entry != nullptr);
    }
}

void KeybindingButton::OnEnable() {
    Redraw();
    EventRegister::KelEventStartListening<KeybindingEvent>(this);
}

void KeybindingButton::OnDisable() { EventRegister::KelEventStopListening<KeybindingEvent>(this); }

void KeybindingButton::OnKelEvent(KeybindingEvent) { Redraw(); }

void KeybindingButton::OnLanguageChanged(bool) {
    if (IsActiveAndEnabled()) Redraw();
}

}  // namespace GameEngine
