#pragma once
// One entry of a key binding resource list: a key (as the input service names it) and the asset that goes with
// it, such as the icon of that key.

#include <string>

#include "platform/scene/AssetPath.h"

namespace GameEngine {

struct KeybindingResource {
    std::string Key;                   ///< the key's identifier name ("Space", "Button 0"); empty entries match nothing
    platform::AssetPath Resource;      ///< the asset under content/resources; empty for none
    bool AllowKeybind = false;         ///< the key may be assigned by the player; only then is its asset offered
};

}  // namespace GameEngine
