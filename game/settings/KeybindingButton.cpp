/*
 * Fills in one pad button's label and picture. Redraw looks up the action through FindAction,
 * turns the action's name into a localized text, and writes to whichever of the two parts is set.
 */
#include "game/settings/KeybindingButton.h"

#include <optional>

#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

// The names form the outer loop, so their order decides and not the order of the map's elements.
// The first match ends the search, whatever the service returns for its action id.
const platform::InputAction* KeybindingButton::FindAction(const platform::ControllerMap* map) const {
    platform::InputMapping* service = platform::InputMapping::Current();
    if (!map || !service) return nullptr;
    for (const std::string& name : ButtonNames)
        for (const platform::ActionElementMap& element : map->ElementMaps())
            if (element.ElementIdentifierName(map->Controller()) == name) return service->GetAction(element.ActionId);
    return nullptr;
}

void KeybindingButton::Redraw() {
    AssignedAction = FindAction(KeybindingDefs::GetDefaultJoystickControllerMap());
    std::optional<std::string> text;
    if (AssignedAction) text = LocalizedTerm(LocalizedControlMapPrefix + AssignedAction->Name).GetValue();
    if (!text || text->empty()) {
        // Cleared together with the text, so AssignedAction is never set while the label says
        // unmapped.
        AssignedAction = nullptr;
        text = UnmappedText();
    }
    if (platform::TextGraphic* label = ActionText.Get()) label->Text = *text;
    if (platform::Image* image = ButtonImage.Get()) {
        const KeybindingResources* images = Images(platform::ControllerType::Joystick);
        // The picture follows the first name alone, bound or not; the emptiness test must come
        // before front().
        const KeybindingResource* entry =
            images && !ButtonNames.empty() ? images->GetKeybindingResource(ButtonNames.front()) : nullptr;
        if (entry) image->Sprite = entry->Resource.Path;
        image->SetEnabled(entry != nullptr);
    }
}

}  // namespace GameEngine
