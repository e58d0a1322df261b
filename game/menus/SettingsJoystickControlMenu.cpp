/*
 * Shows the pad's key buttons or the view for a missing pad, and keeps that choice current while
 * the page is enabled. OnEnable registers a controller listener and calls Initialize, which
 * collects the buttons once; later pad events only run RedrawUI over that collection. OnDisable
 * undoes both.
 */
#include "game/menus/SettingsJoystickControlMenu.h"

#include "game/menus/SettingsJoystickMenu.h"
#include "game/settings/KeybindingButton.h"
#include "platform/input/InputMapping.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void SettingsJoystickControlMenu::OnEnable() {
    platform::InputMapping* service = platform::InputMapping::Current();
    // Without a ready service nothing is registered or collected, and the token stays 0.
    if (!service || !service->IsReady()) return;
    _controllerToken = service->AddControllerListener([this](platform::ControllerType controller, int, bool) {
        if (controller == platform::ControllerType::Joystick) RedrawUI();
    });
    Initialize();
}

void SettingsJoystickControlMenu::OnDisable() {
    // Token 0 means no listener was added, so there is none to remove.
    if (platform::InputMapping* service = platform::InputMapping::Current(); service && _controllerToken != 0)
        service->RemoveControllerListener(_controllerToken);
    _controllerToken = 0;
    _keybindingButtons.clear();
}

void SettingsJoystickControlMenu::Initialize() {
    _keybindingButtons.clear();
    std::vector<KeybindingButton*> buttons;
    GetGameObject().GetComponentsInChildren(buttons, true);
    for (KeybindingButton* button : buttons) _keybindingButtons.emplace_back(button);
    RedrawUI();
}

void SettingsJoystickControlMenu::RedrawUI() {
    const bool present = SettingsJoystickMenu::HasController();
    if (platform::OpacityGroup* view = ControllerExistsView.Get()) view->GetGameObject().SetActive(present);
    if (platform::OpacityGroup* view = ControllerNotExistsView.Get()) view->GetGameObject().SetActive(!present);
    // Without a pad the buttons keep their old content, as their view is hidden; plugging one in
    // runs this again.
    if (!present) return;
    for (const auto& ref : _keybindingButtons)
        if (KeybindingButton* button = ref.Get()) {
            // The prefix is copied on each redraw, so a changed page prefix reaches the buttons
            // with the next one.
            button->LocalizedControlMapPrefix = LocalizedControlMapPrefix;
            button->Redraw();
        }
}

}  // namespace GameEngine
