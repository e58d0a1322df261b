/*
 * Adapts the shared remapping page to a pad that can come and go. SetControllerMaps loads the maps
 * only while a pad is connected, and RedrawUI decides from the loaded map which view to show. A
 * controller listener, held from OnEnable to OnDisable, either reloads the maps and redraws or
 * leaves the page.
 */
#include "game/menus/SettingsJoystickMenu.h"

#include "game/settings/KeybindingDefs.h"
#include "game/settings/PermittedJoystickKeys.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

namespace {
void ShowView(const platform::Ref<platform::OpacityGroup>& view, bool shown) {
    if (platform::OpacityGroup* group = view.Get()) group->GetGameObject().SetActive(shown);
}
}  // namespace

bool SettingsJoystickMenu::HasController() {
    const platform::InputPlayer* player = KeybindingDefs::CurrentPlayer();
    // No current player counts as no pad.
    return player && player->JoystickCount() > 0;
}

void SettingsJoystickMenu::OnEnable() {
    if (platform::InputMapping* service = platform::InputMapping::Current(); service && service->IsReady())
        _controllerToken = service->AddControllerListener(
            [this](platform::ControllerType controller, int, bool connected) { ControllerChanged(controller, connected); });
    // The base page is enabled even when the input service is not ready; only the listener is then
    // left out.
    SettingsRemapMenu::OnEnable();
}

void SettingsJoystickMenu::OnDisable() {
    // A token of 0 means that OnEnable added no listener. It is reset below so that a second
    // disable removes nothing.
    if (platform::InputMapping* service = platform::InputMapping::Current(); service && _controllerToken != 0)
        service->RemoveControllerListener(_controllerToken);
    _controllerToken = 0;
    SettingsRemapMenu::OnDisable();
}

void SettingsJoystickMenu::ControllerChanged(platform::ControllerType controller, bool connected) {
    if (controller != platform::ControllerType::Joystick) return;
    // Another pad still plugged in keeps the page: the first player reads every connected pad.
    if (!connected && !HasController()) {
        ControllerDisconnectedEvent();
        return;
    }
    // The maps must be set before the redraw, which looks at _controllerMap.
    SetControllerMaps();
    RedrawUI();
}

void SettingsJoystickMenu::ControllerDisconnectedEvent() {
    // Listening for a new key is stopped before the page is left.
    _inputMapper.Stop();
    OnCancelActionTriggered();
}

void SettingsJoystickMenu::SetControllerMaps() {
    // No pad, no map to read: the page says so instead.
    const bool present = HasController();
    _controllerMap = present ? KeybindingDefs::GetDefaultJoystickControllerMap() : nullptr;
    _controllerMapUI = present ? KeybindingDefs::GetUIJoystickControllerMap() : nullptr;
}

void SettingsJoystickMenu::RedrawUI() {
    // The map is tested rather than the pad, so a pad for which no map was found also gets the
    // "not exists" view, and the base never draws rows without a map.
    const bool present = _controllerMap != nullptr;
    ShowView(ControllerExistsView, present);
    ShowView(ControllerNotExistsView, !present);
    if (present) SettingsRemapMenu::RedrawUI();
}

bool SettingsJoystickMenu::IsPermitted(const std::string& identifierName) const {
    return PermittedJoystickKeys::Contains(identifierName);
}

}  // namespace GameEngine
