/*
 * Supplies the shared remapping page with the keyboard maps and the keyboard's own key filter. The
 * UI map loaded by SetControllerMaps is what OnIsElementAllowed searches for the cancel key.
 */
#include "game/menus/SettingsKeyboardMenu.h"

#include "game/settings/InputActionIds.h"
#include "game/settings/KeybindingDefs.h"
#include "game/settings/PermittedKeyboardKeys.h"
#include "platform/input/ControllerMap.h"

namespace GameEngine {

bool SettingsKeyboardMenu::OnIsElementAllowed(const platform::InputElementCandidate& element) {
    // This check precedes the base one so that the cancel key ends listening instead of merely
    // being refused. Without a UI map it is skipped.
    if (_controllerMapUI)
        for (const platform::ActionElementMap& bound : _controllerMapUI->ElementMapsForElement(element.ToElementMap()))
            if (bound.ActionId == InputActionIds::UICancel) {
                _inputMapper.Stop();
                return false;
            }
    return SettingsRemapMenu::OnIsElementAllowed(element);
}

void SettingsKeyboardMenu::SetControllerMaps() {
    _controllerMap = KeybindingDefs::GetDefaultKeyboardControllerMap();
    _controllerMapUI = KeybindingDefs::GetUIKeyboardControllerMap();
}

bool SettingsKeyboardMenu::IsPermitted(const std::string& identifierName) const {
    return PermittedKeyboardKeys::Contains(identifierName);
}

}  // namespace GameEngine
