#pragma once
// The keyboard remapping page: edits the first player's keyboard map of category "Default", layout "Player1".
// Only letters, digits and Space may be assigned (the arrows, Enter and Escape drive the menus); the key the UI
// map binds to cancel stops listening at once and changes nothing.

#include <string>

#include "game/menus/SettingsRemapMenu.h"

namespace GameEngine {

class SettingsKeyboardMenu : public SettingsRemapMenu {
public:
    std::string TypeName() const override { return "SettingsKeyboardMenu"; }

    bool OnIsElementAllowed(const platform::InputElementCandidate& element) override;
    void SetControllerMaps() override;

protected:
    platform::ControllerType Controller() const override { return platform::ControllerType::Keyboard; }
    bool IsPermitted(const std::string& identifierName) const override;
};

}  // namespace GameEngine
