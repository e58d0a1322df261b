#pragma once
// The options page: a plain navigation page whose buttons open the game, video, audio, language and touch pages.

#include <string>

#include "game/menus/EventSystemNavigationMenu.h"

namespace GameEngine {

class OptionsMenu : public EventSystemNavigationMenu {
public:
    std::string TypeName() const override { return "OptionsMenu"; }
};

}  // namespace GameEngine
