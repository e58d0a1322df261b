/*
 * Picks the picture list, supplies the unmapped text and leaves drawing to the derived class's
 * Redraw, listening for binding changes only from OnEnable until OnDisable.
 */
#include "game/settings/KeybindingView.h"

#include "game/core/EventRegister.h"
#include "game/settings/KeybindingLook.h"
#include "game/settings/KeybindingResources.h"

namespace GameEngine {

const KeybindingResources* KeybindingView::Images(platform::ControllerType controller) {
    if (KeyImages) return KeyImages.get();
    if (!_defaultImagesLoaded) {
        // Set before the load, so a list that fails to load is not tried again; the controller of
        // that first call decides which list is kept.
        _defaultImagesLoaded = true;
        _defaultImages = KeybindingLook::LoadDefaultImages(controller);
    }
    return _defaultImages.get();
}

std::string KeybindingView::UnmappedText() const { return UnmappedTerm.GetValue().value_or(UnmappedTerm.Term); }

void KeybindingView::OnEnable() {
    Redraw();
    EventRegister::KelEventStartListening<KeybindingEvent>(this);
}

void KeybindingView::OnDisable() { EventRegister::KelEventStopListening<KeybindingEvent>(this); }

void KeybindingView::OnKelEvent(KeybindingEvent) { Redraw(); }

void KeybindingView::OnLanguageChanged(bool) {
    if (IsActiveAndEnabled()) Redraw();
}

}  // namespace GameEngine
