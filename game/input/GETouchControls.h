#pragma once
// The switch of a whole touch overlay: shown on touch devices (or as forced), hidden and clear otherwise. It acts on
// the opacity group of its object; without one it only keeps IsMobile.

#include <cstdint>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class OpacityGroup;
}

namespace GameEngine {

class GETouchControls : public platform::Component {
public:
    enum class InputForcedMode : int32_t { None = 0, Mobile = 1, Desktop = 2 };

    bool AutoMobileDetection = true;             ///< show the overlay unless forced otherwise
    InputForcedMode ForcedMode = InputForcedMode::None;   ///< Mobile shows it and Desktop hides it, whatever else

    std::string TypeName() const override { return "GETouchControls"; }

    bool IsMobile() const { return _isMobile; }

    void Start() override;
    // The group's object active = `state`, its alpha the remembered one when shown, else 0.
    virtual void SetMobileControlsActive(bool state);

protected:
    platform::Ref<platform::OpacityGroup> _canvasGroup;
    float _initialMobileControlsAlpha = 1.0f;
    bool _isMobile = false;
};

}  // namespace GameEngine
