#pragma once
// A stick that is centred where the finger lands: a press inside its area moves the neutral point (and the stick)
// there; letting go can bring it back to its authored place. It can make its own knob image as a child.

#include <string>

#include "game/input/GETouchJoystick.h"

namespace GameEngine {

class KelTouchDynamicJoystick : public GETouchJoystick, public platform::PointerDownHandler {
public:
    static constexpr const char* KnobName = "DynamicJoystickKnob";

    std::string JoystickKnobImage;   ///< sprite of a knob made as a child at start; empty makes none
    bool RestorePosition = false;    ///< after a drag the stick goes back to where it was authored

    std::string TypeName() const override { return "KelTouchDynamicJoystick"; }

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& event) override;
    void OnEndDrag(const platform::PointerEventData& event) override;

protected:
    platform::Vector2 _initialPosition;   // anchored position as authored
    platform::Vector3 _newPosition;
    platform::Ref<platform::OpacityGroup> _knobCanvasGroup;
};

}  // namespace GameEngine
