#pragma once
// The bridge from the on-screen touch controls to the input manager: arrows report their presses and releases,
// the joystick its value (cut to four directions), the action buttons their triggers. It also turns swipes into
// camera turns and taps into interact presses, except while paused or over the areas where touches are refused.

#include <vector>

#include "game/input/InputSwipeData.h"
#include "game/input/InputTapData.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace GameEngine {

class GETouchAxis;
class GETouchJoystick;

class GETouchInput : public platform::Component {
public:
    // Seconds of game time the touch controls stay hidden in the hide-controls sequence.
    static constexpr float HideControlsDuration = 5.0f;

    /// Per axis, 0..1: joystick values below this on both axes move nothing.
    float JoystickInputThreshold = 0.3f;
    /// Screen areas (such as menus) where swipes and taps are dropped, while their object is active.
    std::vector<platform::Ref<platform::RectTransform>> InterruptedTouchAreas;

    std::string TypeName() const override { return "GETouchInput"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void AxisUpDown();
    virtual void AxisDownDown();
    virtual void AxisLeftDown();
    virtual void AxisRightDown();
    virtual void AxisUpUp();
    virtual void AxisDownUp();
    virtual void AxisLeftUp();
    virtual void AxisRightUp();
    virtual void RotateCameraLeftDown();
    virtual void RotateCameraLeftUp();
    virtual void RotateCameraLeftPressed();
    virtual void RotateCameraRightDown();
    virtual void RotateCameraRightUp();
    virtual void RotateCameraRightPressed();
    virtual void InteractButtonDown();
    virtual void InteractButtonUp();
    virtual void InteractButtonPressed();
    virtual void PauseButtonDown();
    virtual void PauseButtonUp();
    virtual void PauseButtonPressed();
    virtual void SetHorizontalMovement(float horizontalInput);
    virtual void SetVerticalMovement(float verticalInput);
    // Joystick value: the dominant axis only, as a whole step (a tie goes to the vertical axis).
    virtual void SetMovement(platform::Vector2 input);
    // The same three, bound to the on-screen controls: each reads the value its control is sending now.
    virtual void SetMovementFrom(GETouchJoystick* joystick);
    virtual void SetHorizontalMovementFrom(GETouchAxis* axis);
    virtual void SetVerticalMovementFrom(GETouchAxis* axis);
    // Announces the level complete and a save, then asks for the next level.
    virtual void GoToLevel();
    // Hides the touch controls for a while, then shows the mixed arrows.
    virtual void HideUI();
    virtual platform::Sequence HideUISequence();

    virtual void OnSwipe(const InputSwipeData& swipe);
    virtual void OnTap(const InputTapData& tap);

    // Whether an overlay rect holds a screen point; for a world-space canvas the rect is seen through `camera`
    // (never, without one).
    static bool RectangleContainsScreenPoint(const platform::RectTransform& rect, platform::Vector2 screenPoint,
                                             const platform::Camera* camera);

protected:
    // The game manager's pause; false while the game has no game manager.
    virtual bool GamePaused() const;
    // True (with "TOUCH NOT ALLOWED!" in the log) when either position lies in an active interrupted area.
    virtual bool TouchInterrupted(platform::Vector2 first, platform::Vector2 second) const;

    platform::Ref<platform::Camera> _camera;

private:
    int _swipeToken = 0;
    int _tapToken = 0;
};

}  // namespace GameEngine
