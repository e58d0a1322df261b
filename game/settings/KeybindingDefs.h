#pragma once
// Finds the action maps the remapping menus edit and turns the key bound to an action into the short text shown
// on screen ("SPC", "LB"). Static: it keeps no scene state, only the one assignment object the menus share.

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/ControllerMap.h"
#include "platform/input/InputMappingTypes.h"

namespace platform {
class InputAssignment;
class InputPlayer;
}  // namespace platform

namespace GameEngine {

class KeybindingDefs {
public:
    static constexpr const char* DefaultCategory = "Default";
    static constexpr const char* UICategory = "UI";
    static constexpr const char* DefaultKeyboardLayout = "Player1";
    static constexpr const char* DefaultJoystickLayout = "Default";

    KeybindingDefs() = delete;

    // Player 0 of the current engine's action maps; nullptr when no engine runs or the maps are not ready. Looked
    // up on each call rather than kept: a restart brings a new service, and a kept player would outlive it.
    static platform::InputPlayer* CurrentPlayer();
    // The one "listen for the next key" object of the menus, made on first use and kept for the whole run.
    static platform::InputAssignment& CurrentInputMapper();

    // The current player's map for that controller, category and layout; nullptr when it has none.
    static platform::ControllerMap* GetControllerMap(platform::ControllerType controller, std::string_view category,
                                                     std::string_view layout, int controllerId = 0);
    static platform::ControllerMap* GetDefaultKeyboardControllerMap();
    static platform::ControllerMap* GetUIKeyboardControllerMap();
    static platform::ControllerMap* GetDefaultJoystickControllerMap();
    static platform::ControllerMap* GetUIJoystickControllerMap();

    // Text of the first key of the default keyboard map bound to the action and shown for `direction`: the
    // permitted keys' text ("SPC"), else the key's own name ("LeftArrow"); none when the action has no such key.
    static std::optional<std::string> GetPermittedDefaultKeyboardKeybinding(int actionId, platform::AxisRange direction);
    // The same on the default pad map, named "Button 0" / "Axis 4" and shown through the permitted pad elements.
    static std::optional<std::string> GetPermittedDefaultJoystickKeybinding(int actionId, platform::AxisRange direction);

    // The text rules alone, for a given map (menus showing the map they edit).
    static std::optional<std::string> KeyboardKeybindingIn(const platform::ControllerMap* map, int actionId,
                                                           platform::AxisRange direction);
    static std::optional<std::string> JoystickKeybindingIn(const platform::ControllerMap* map, int actionId,
                                                           platform::AxisRange direction);
};

}  // namespace GameEngine
