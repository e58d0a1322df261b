#pragma once
// The credits page: a plain menu page whose skip button calls the credits scenario's EndScenarioImmediately and
// whose cancel action (Escape, the pad's B) does the same in content.

#include "game/menus/EventSystemNavigationMenu.h"

namespace GameEngine {

class CreditsMenu : public EventSystemNavigationMenu {
public:
    std::string TypeName() const override { return "CreditsMenu"; }
};

}  // namespace GameEngine
