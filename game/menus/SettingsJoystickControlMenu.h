#pragma once
// The pad control page: what each pad button does, one KeybindingButton per button. Without a pad it shows
// ControllerNotExistsView instead; plugging a pad in or out redraws it.

#include <string>
#include <vector>

#include "game/menus/EventSystemNavigationMenu.h"
#include "platform/object/Ref.h"

namespace platform {
class OpacityGroup;
}

namespace GameEngine {

class KeybindingButton;

class SettingsJoystickControlMenu : public EventSystemNavigationMenu {
public:
    platform::Ref<platform::OpacityGroup> ControllerExistsView;
    platform::Ref<platform::OpacityGroup> ControllerNotExistsView;
    std::string LocalizedControlMapPrefix = "ControlMap_";

    std::string TypeName() const override { return "SettingsJoystickControlMenu"; }

    void OnEnable() override;
    void OnDisable() override;
    virtual void Initialize();
    virtual void RedrawUI();

    std::size_t ButtonCount() const { return _keybindingButtons.size(); }

private:
    std::vector<platform::Ref<KeybindingButton>> _keybindingButtons;
    int _controllerToken = 0;
};

}  // namespace GameEngine
