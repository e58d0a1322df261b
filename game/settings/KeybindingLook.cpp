/*
 * Works out the key, text and picture for one action's binding. Of picks the default map for the
 * controller kind and In reads the binding from it; a caller with a map of its own can use In
 * directly. The result holds copies of the strings, so it does not depend on the map or the image
 * list afterwards.
 */
#include "game/settings/KeybindingLook.h"

#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/ControllerMap.h"

namespace GameEngine {

using platform::AxisRange;
using platform::ControllerType;

KeybindingLook KeybindingLook::In(const platform::ControllerMap* map, int actionId, AxisRange direction,
                                  const KeybindingResources* images) {
    KeybindingLook look;
    // An untouched look has an empty Key, which is what IsMapped reports as unmapped.
    if (!map) return look;
    const platform::ActionElementMap* binding = map->FirstElementMapShownFor(actionId, direction);
    if (!binding) return look;
    const ControllerType controller = map->Controller();
    // The identifier name serves twice below: as the key for the picture list and as the text of
    // last resort.
    look.Key = binding->ElementIdentifierName(controller);
    const std::optional<std::string> text = controller == ControllerType::Keyboard
                                                ? KeybindingDefs::KeyboardKeybindingIn(map, actionId, direction)
                                                : KeybindingDefs::JoystickKeybindingIn(map, actionId, direction);
    // A key without a permitted text shows its own name, for example "LeftArrow".
    look.Text = text.value_or(look.Key);
    // Any key with a picture shows it, assignable or not: the arrows a default map uses need one as much.
    if (const KeybindingResource* entry = images ? images->GetKeybindingResource(look.Key) : nullptr)
        look.Image = entry->Resource.Path;
    return look;
}

KeybindingLook KeybindingLook::Of(ControllerType controller, int actionId, AxisRange direction,
                                  const KeybindingResources* images) {
    const platform::ControllerMap* map = controller == ControllerType::Joystick
                                             ? KeybindingDefs::GetDefaultJoystickControllerMap()
                                             : KeybindingDefs::GetDefaultKeyboardControllerMap();
    // The choice above gives every kind but Joystick the keyboard map. Without this line a Mouse
    // display would show keyboard keys; with it, In gets no map and returns unmapped.
    if (controller != ControllerType::Joystick && controller != ControllerType::Keyboard) map = nullptr;
    return In(map, actionId, direction, images);
}

const char* KeybindingLook::DefaultImagesPath(ControllerType controller) {
    return controller == ControllerType::Joystick ? "GUI/Keys/Pad.keybindings.json"
                                                  : "GUI/Keys/Keyboard.keybindings.json";
}

// Reads the file on each call, as Load keeps no copy; hold on to the result rather than calling
// this per redraw.
std::shared_ptr<const KeybindingResources> KeybindingLook::LoadDefaultImages(ControllerType controller) {
    return KeybindingResources::Load({DefaultImagesPath(controller)});
}

}  // namespace GameEngine
