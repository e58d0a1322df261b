#pragma once
// What every key-binding display shares: the picture list (the shipped one of its controller kind unless content
// sets one), the "unmapped" term, and a redraw when it is switched on, when a binding changes (a remap or a reset
// announced on the bus) and when the language changes. Redraws only then, never per frame.

#include <memory>
#include <string>

#include "game/core/EventListener.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/localization/ILanguageHandler.h"
#include "game/localization/LocalizedTerm.h"
#include "platform/input/InputMappingTypes.h"
#include "platform/object/Component.h"

namespace GameEngine {

class KeybindingResources;

class KeybindingView : public platform::Component,
                       public EventListener<KeybindingEvent>,
                       public ILanguageHandler {
public:
    /// The pictures of the keys; none set: the shipped list of the controller kind.
    std::shared_ptr<const KeybindingResources> KeyImages;
    LocalizedTerm UnmappedTerm = "Options_Keyboard_Unmapped";   ///< shown when nothing is bound

    // Reads the bindings again and draws them.
    virtual void Redraw() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnKelEvent(KeybindingEvent keybindingEvent) override;
    void OnLanguageChanged(bool force) override;

protected:
    // KeyImages, else the shipped list of `controller`, read on first use (a missing list is logged once and the
    // texts still show).
    const KeybindingResources* Images(platform::ControllerType controller);
    // The unmapped text in the current language (the term key itself when the language has none).
    std::string UnmappedText() const;

private:
    std::shared_ptr<const KeybindingResources> _defaultImages;
    bool _defaultImagesLoaded = false;
};

}  // namespace GameEngine
