#pragma once
// One pad button on the pad control page: the picture of the button and what it does there. It finds the action
// of the first of its ButtonNames ("Button 0", "Axis 4") that the first player's default pad map binds, and shows
// that action's control-map term ("ControlMap_Interact"); "unmapped" when none of them is bound or the action has
// no such term. It redraws when a binding changes and when the language changes.

#include <string>
#include <vector>

#include "game/settings/KeybindingView.h"
#include "platform/object/Ref.h"

namespace platform {
class ControllerMap;
class Image;
class TextGraphic;
struct InputAction;
}  // namespace platform

namespace GameEngine {

class KeybindingButton : public KeybindingView {
public:
    std::vector<std::string> ButtonNames;             ///< pad elements, in the order they are tried
    platform::Ref<platform::TextGraphic> ActionText;  ///< what the button does
    platform::Ref<platform::Image> ButtonImage;       ///< the picture of the first name's element
    std::string LocalizedControlMapPrefix = "ControlMap_";

    /// The action the button does; nullptr when none (set by Redraw, not authored).
    const platform::InputAction* AssignedAction = nullptr;

    // The action bound to the first of ButtonNames that `map` binds, or nullptr.
    const platform::InputAction* FindAction(const platform::ControllerMap* map) const;
    void Redraw() override;
};

}  // namespace GameEngine
