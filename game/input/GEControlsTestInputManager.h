#pragma once
// The receiver of the controls test scene: every callback of the on-screen buttons, arrows and joysticks is bound
// to one of these operations, which report it, so a developer can try the controls on a device. Held values
// (joysticks, axes, held buttons) go to the on-screen console; presses and releases go to the log. A stick at
// rest shows its zero once rather than every frame: the console's line measure allocates for tagged lines.

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"

namespace GameEngine {

class GEControlsTestInputManager : public platform::Component {
public:
    /// Font size of the on-screen console when this creates it.
    static constexpr int ConsoleFontSize = 10;
    /// The test wants every frame the device can give, to see the controls' latency.
    static constexpr int TestFrameRate = 300;

    void Start() override;

    virtual void LeftJoystickMovement(platform::Vector2 movement);
    virtual void RightJoystickMovement(platform::Vector2 movement);
    virtual void APressed();
    virtual void BPressed();
    virtual void XPressed();
    virtual void YPressed();
    virtual void RTPressed();
    virtual void APressedFirstTime();
    virtual void BPressedFirstTime();
    virtual void XPressedFirstTime();
    virtual void YPressedFirstTime();
    virtual void RTPressedFirstTime();
    virtual void AReleased();
    virtual void BReleased();
    virtual void XReleased();
    virtual void YReleased();
    virtual void RTReleased();
    virtual void HorizontalAxisPressed(float value);
    virtual void VerticalAxisPressed(float value);
    virtual void LeftPressedFirstTime();
    virtual void UpPressedFirstTime();
    virtual void DownPressedFirstTime();
    virtual void RightPressedFirstTime();
    virtual void LeftReleased();
    virtual void UpReleased();
    virtual void DownReleased();
    virtual void RightReleased();

private:
    bool _leftAtRest = false;    // the resting zero was shown already
    bool _rightAtRest = false;
};

}  // namespace GameEngine
