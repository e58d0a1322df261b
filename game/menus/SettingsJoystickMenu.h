#pragma once
// The pad remapping page: edits the first player's pad map of category "Default", layout "Default". Only the face
// buttons, the shoulders and the triggers may be assigned. Without a pad it shows ControllerNotExistsView (no
// controller connected, and how to connect one) instead of its rows and reads no map; a pad plugged in while it
// is shown brings the rows, and unplugging the pad leaves the page.

#include <string>

#include "game/menus/SettingsRemapMenu.h"
#include "platform/object/Ref.h"

namespace platform {
class OpacityGroup;
}

namespace GameEngine {

class SettingsJoystickMenu : public SettingsRemapMenu {
public:
    platform::Ref<platform::OpacityGroup> ControllerExistsView;      ///< the rows, shown while a pad is connected
    platform::Ref<platform::OpacityGroup> ControllerNotExistsView;   ///< the "no controller" texts

    std::string TypeName() const override { return "SettingsJoystickMenu"; }

    void OnEnable() override;
    void OnDisable() override;
    void RedrawUI() override;
    void SetControllerMaps() override;
    virtual void ControllerDisconnectedEvent();

    // A pad is connected for the first player.
    static bool HasController();

protected:
    platform::ControllerType Controller() const override { return platform::ControllerType::Joystick; }
    bool IsPermitted(const std::string& identifierName) const override;

private:
    void ControllerChanged(platform::ControllerType controller, bool connected);

    int _controllerToken = 0;
};

}  // namespace GameEngine
