/*
 * Decides at start whether the overlay shows and applies that to the group's object and alpha.
 * ForcedMode is tested last and so overrules AutoMobileDetection; with None and no detection the
 * overlay stays hidden.
 */
#include "game/input/GETouchControls.h"

#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void GETouchControls::Start() {
    if (platform::OpacityGroup* group = GetComponent<platform::OpacityGroup>()) {
        _canvasGroup = group;
        // Remembered before the hide below sets the alpha to 0.
        _initialMobileControlsAlpha = group->Alpha;
    }
    SetMobileControlsActive(false);
    _isMobile = false;
    if (AutoMobileDetection) {
        SetMobileControlsActive(true);
        _isMobile = true;
    }
    if (ForcedMode == InputForcedMode::Mobile) {
        SetMobileControlsActive(true);
        _isMobile = true;
    } else if (ForcedMode == InputForcedMode::Desktop) {
        SetMobileControlsActive(false);
        _isMobile = false;
    }
}

void GETouchControls::SetMobileControlsActive(bool state) {
    platform::OpacityGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->GetGameObject().SetActive(state);
    group->Alpha = state ? _initialMobileControlsAlpha : 0.0f;
}

}  // namespace GameEngine
