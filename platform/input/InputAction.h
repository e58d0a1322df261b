#pragma once
// A named thing the player does ("Horizontal", "Interact"), read through the action maps instead of a fixed key.
// The id is what maps and the game's tables store; the name is what code usually asks for.

#include <string>

#include "platform/input/InputMappingTypes.h"

namespace platform {

struct InputAction {
    int Id = -1;
    std::string Name;
    InputActionType Type = InputActionType::Button;
    int CategoryId = 0;            ///< the map category it belongs to ("Default", "System", "UI")
    std::string DescriptiveName;   ///< shown in menus and tools; the name when the table gives none
    bool UserAssignable = true;    ///< false: the remapping menus leave it alone
};

}  // namespace platform
