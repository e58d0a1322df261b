#pragma once
// What the key-binding displays share: the action and direction they show, the controller kind whose default map
// they read, the picture list, and a redraw when they are switched on, when a binding changes (a remap or a reset
// announced on the bus) and when the language changes. The drawing itself is each display's own.

#include <memory>

#include "game/core/EventListener.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/localization/ILanguageHandler.h"
#include "game/localization/LocalizedTerm.h"
#include "game/settings/KeybindingLook.h"
#include "platform/input/InputMappingTypes.h"
#include "platform/object/Component.h"

namespace platform {
struct InputAction;
}

namespace GameEngine {

class KeybindingResources;

class KeybindingDisplayBase : public platform::Component,
                              public EventListener<KeybindingEvent>,
                              public ILanguageHandler {
public:
    int ActionId = -1;
    platform::AxisRange AxisType = platform::AxisRange::Full;   ///< the part of an axis action shown
    /// Keyboard or Joystick: whose default map the display reads.
    platform::ControllerType Controller = platform::ControllerType::Keyboard;
    /// The pictures of the keys; none set: the shipped list of the controller kind.
    std::shared_ptr<const KeybindingResources> KeyImages;
    LocalizedTerm UnmappedTerm = "Options_Keyboard_Unmapped";   ///< shown when the action has no binding

    // The action with ActionId, or nullptr when the input service has none.
    const platform::InputAction* Action() const;
    // The direction looked up: Positive for a button action, AxisType for an axis.
    platform::AxisRange Direction() const;

    // Reads the binding again and draws it.
    void Redraw();
    // What the last redraw found.
    const KeybindingLook& Look() const { return _look; }

    void OnEnable() override;
    void OnDisable() override;
    void OnKelEvent(KeybindingEvent keybindingEvent) override;
    void OnLanguageChanged(bool force) override;

protected:
    virtual void Draw(const KeybindingLook& look) = 0;
    // The unmapped text in the current language (the term key itself when the language has none).
    std::string UnmappedText() const;

private:
    const KeybindingResources* Images();

    KeybindingLook _look;
    std::shared_ptr<const KeybindingResources> _defaultImages;
    bool _defaultImagesLoaded = false;
};

}  // namespace GameEngine
