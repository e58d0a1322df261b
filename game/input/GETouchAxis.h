#pragma once
// One arrow of the on-screen pad: while held it sends its authored value (1 or -1) every frame, and 0 when let go,
// so an axis of movement can be driven by two of them. Like the button, a finger sliding on or off counts.
// It needs an opacity group on its object: the group shows the press.

#include "game/input/GETouchPointerControl.h"
#include "platform/object/Ref.h"
#include "platform/ui/UINotice.h"

namespace platform {
class OpacityGroup;
}

namespace GameEngine {

class GETouchAxis : public GETouchPointerControl {
public:
    enum class ButtonStates { Off = 0, ButtonDown = 1, ButtonPressed = 2, ButtonUp = 3 };

    platform::UINotice<> AxisPressedFirstTime;   ///< once per press
    platform::UINotice<> AxisReleased;           ///< once per release, after AxisPressed with 0
    /// Every frame held with AxisValue, and once with 0 on release. Authored calls read the value from the axis
    /// (SentValue), which is how GETouchInput's SetHorizontalMovementFrom and SetVerticalMovementFrom are bound.
    platform::UINotice<float> AxisPressed;
    float PressedOpacity = 0.5f;   ///< 0..1, the group's alpha while held
    float AxisValue = 0.0f;        ///< the value sent while held, such as 1 or -1

    std::string TypeName() const override { return "GETouchAxis"; }

    ButtonStates CurrentState() const { return _currentState; }
    // The value of the AxisPressed call running now (the last one sent otherwise).
    float SentValue() const { return _sentValue; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    virtual void OnPointerPressed();
    virtual void OnPointerReleased();
    virtual void ResetButton();

protected:
    void Land(platform::Vector2) override { OnPointerPressed(); }
    void Lift(platform::Vector2) override { OnPointerReleased(); }

    ButtonStates _currentState = ButtonStates::Off;
    platform::Ref<platform::OpacityGroup> _canvasGroup;
    float _initialOpacity = 1.0f;

private:
    void Send(float value);
    float _sentValue = 0.0f;
};

}  // namespace GameEngine
