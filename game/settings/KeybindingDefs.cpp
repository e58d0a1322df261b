/*
 * Finds the first player's controller maps in the running input service and turns the key bound to
 * an action into display text. Each map getter goes through GetControllerMap, which asks
 * CurrentPlayer afresh, so a service that is absent or not ready shows up as a null map. The two
 * text functions accept a null map and answer with an empty optional, so the calls can be chained
 * without checks in between.
 */
#include "game/settings/KeybindingDefs.h"

#include "game/settings/InputPlayerIds.h"
#include "game/settings/PermittedJoystickKeys.h"
#include "game/settings/PermittedKeyboardKeys.h"
#include "platform/input/InputAssignment.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"

namespace GameEngine {

using platform::AxisRange;
using platform::ControllerMap;
using platform::ControllerType;

platform::InputPlayer* KeybindingDefs::CurrentPlayer() {
    platform::InputMapping* service = platform::InputMapping::Current();
    if (!service || !service->IsReady()) return nullptr;
    return service->GetPlayer(InputPlayerIds::Player1);
}

platform::InputAssignment& KeybindingDefs::CurrentInputMapper() {
    // Never destroyed: it may be listening when the program ends, and the service's list of listening objects may
    // already be gone by then.
    static platform::InputAssignment* mapper = new platform::InputAssignment();
    return *mapper;
}

ControllerMap* KeybindingDefs::GetControllerMap(ControllerType controller, std::string_view category,
                                                std::string_view layout, int controllerId) {
    platform::InputPlayer* player = CurrentPlayer();
    return player ? player->GetControllerMap(controller, controllerId, category, layout) : nullptr;
}

ControllerMap* KeybindingDefs::GetDefaultKeyboardControllerMap() {
    // This is the "Player1" layout, not the keyboard's "Default" one, so the text shown follows
    // the layout the remapping menu edits.
    return GetControllerMap(ControllerType::Keyboard, DefaultCategory, DefaultKeyboardLayout, 0);
}

ControllerMap* KeybindingDefs::GetUIKeyboardControllerMap() {
    return GetControllerMap(ControllerType::Keyboard, UICategory, DefaultKeyboardLayout, 0);
}

ControllerMap* KeybindingDefs::GetDefaultJoystickControllerMap() {
    // The controller id is fixed at 0, so a pad with another id is not looked at.
    return GetControllerMap(ControllerType::Joystick, DefaultCategory, DefaultJoystickLayout, 0);
}

ControllerMap* KeybindingDefs::GetUIJoystickControllerMap() {
    return GetControllerMap(ControllerType::Joystick, UICategory, DefaultJoystickLayout, 0);
}

std::optional<std::string> KeybindingDefs::KeyboardKeybindingIn(const ControllerMap* map, int actionId,
                                                                AxisRange direction) {
    if (!map) return std::nullopt;
    const platform::ActionElementMap* binding = map->FirstElementMapShownFor(actionId, direction);
    if (!binding) return std::nullopt;
    const std::string name = binding->ElementIdentifierName(ControllerType::Keyboard);
    // A name outside the table passes through unchanged, so getting a text back does not prove
    // that the key is permitted. PermittedKeyboardKeys::Contains answers that question.
    return PermittedKeyboardKeys::TextOf(name).value_or(name);
}

std::optional<std::string> KeybindingDefs::JoystickKeybindingIn(const ControllerMap* map, int actionId,
                                                                AxisRange direction) {
    if (!map) return std::nullopt;
    const platform::ActionElementMap* binding = map->FirstElementMapShownFor(actionId, direction);
    if (!binding) return std::nullopt;
    const std::string name = binding->ElementIdentifierName(ControllerType::Joystick);
    // "Button 4" becomes "LB", while "Button 7" is not in the table and stays "Button 7".
    return PermittedJoystickKeys::TextOf(name).value_or(name);
}

std::optional<std::string> KeybindingDefs::GetPermittedDefaultKeyboardKeybinding(int actionId, AxisRange direction) {
    return KeyboardKeybindingIn(GetDefaultKeyboardControllerMap(), actionId, direction);
}

std::optional<std::string> KeybindingDefs::GetPermittedDefaultJoystickKeybinding(int actionId, AxisRange direction) {
    return JoystickKeybindingIn(GetDefaultJoystickControllerMap(), actionId, direction);
}

}  // namespace GameEngine
