#pragma once
// What a key-binding display shows for one action: the key or pad element bound to it in the first player's
// default map of a controller kind, its short text ("SPC", "LB") and, when the image list has one, the picture of
// that key. Worked out again on each redraw (a remap or a language change), never per frame.

#include <memory>
#include <string>

#include "platform/input/InputMappingTypes.h"

namespace platform {
class ControllerMap;
}

namespace GameEngine {

class KeybindingResources;

struct KeybindingLook {
    std::string Key;     ///< the element's identifier name ("Space", "Button 0"); empty when the action has none
    std::string Text;    ///< the text shown for it ("SPC", "A", "LeftArrow")
    std::string Image;   ///< its picture under content/resources; empty when the list has none

    bool IsMapped() const { return !Key.empty(); }
    bool HasImage() const { return !Image.empty(); }

    // The look of the first binding of `actionId` that shows for `direction` in the default map of `controller`
    // (keyboard "Default"/"Player1", pad "Default"/"Default"); unmapped when there is no map or no binding.
    static KeybindingLook Of(platform::ControllerType controller, int actionId, platform::AxisRange direction,
                             const KeybindingResources* images);
    static KeybindingLook In(const platform::ControllerMap* map, int actionId, platform::AxisRange direction,
                             const KeybindingResources* images);

    // The shipped picture list of a controller kind: the keycaps for the keyboard, the pad buttons for the pad.
    static const char* DefaultImagesPath(platform::ControllerType controller);
    // That list loaded (nullptr, with its log line, when it cannot be read).
    static std::shared_ptr<const KeybindingResources> LoadDefaultImages(platform::ControllerType controller);
};

}  // namespace GameEngine
