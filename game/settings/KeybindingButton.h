#pragma once
// One pad button on the pad control page: the picture of the button and what it does there. It finds the action
// of the first of its ButtonNames ("Button 0", "Axis 4") that the first player's default pad map binds, and shows
// that action's control-map term ("ControlMap_Interact"); "unmapped" when none of them is bound or the action has
// no such term. It redraws when a binding changes and when the language changes.

#include <memory>
#include <string>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/localization/ILanguageHandler.h"
#include "game/localization/LocalizedTerm.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class ControllerMap;
class Image;
class TextGraphic;
struct InputAction;
}  // namespace platform

namespace GameEngine {

class KeybindingResources;

class KeybindingButton : public platform::Component,
                         public EventListener<KeybindingEvent>,
                         public ILanguageHandler {
public:
    std::vector<std::string> ButtonNames;             ///< pad elements, in the order they are tried
    platform::Ref<platform::TextGraphic> ActionText;  ///< what the button does
    platform::Ref<platform::Image> ButtonImage;       ///< the picture of the first name's element
    /// The pictures of the pad elements; none set: the shipped pad list.
    std::shared_ptr<const KeybindingResources> KeyImages;
    std::string LocalizedControlMapPrefix = "ControlMap_";
    LocalizedTerm UnmappedTerm = "Options_Keyboard_Unmapped";

    /// The action the button does; nullptr when none (set by Redraw, not authored).
    const platform::InputAction* AssignedAction = nullptr;

    // The action bound to the first of ButtonNames that `map` binds, or nullptr.
    const platform::InputAction* FindAction(const platform::ControllerMap* map) const;
    void Redraw();

    void OnEnable() override;
    void OnDisable() override;
    void OnKelEvent(KeybindingEvent keybindingEvent) override;
    void OnLanguageChanged(bool force) override;

private:
    const KeybindingResources* Images();

    std::shared_ptr<const KeybindingResources> _defaultImages;
    bool _defaultImagesLoaded = false;
};

}  // namespace GameEngine
