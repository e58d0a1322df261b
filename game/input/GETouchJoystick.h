#pragma once
// The on-screen stick: dragging moves its knob up to MaxRange from the neutral point and gives a value in [-1, 1]
// per axis, sent every frame to JoystickValue (bound to GETouchInput's SetMovementFrom in the levels); letting go
// brings the knob back and the value to zero. A joystick without a camera stays inert: it ignores drags.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UINotice.h"

namespace platform {
class Camera;
class OpacityGroup;
class RectTransform;
}  // namespace platform

namespace GameEngine {

class GETouchJoystick : public platform::Component, public platform::DragHandler, public platform::EndDragHandler {
public:
    static constexpr const char* MissingCameraMessage = "GETouchJoystick : you have to set a target camera";

    platform::Ref<platform::Camera> TargetCamera;   ///< required; converts the pointer for canvases drawn by a camera
    /// No TargetCamera: take the scene's main camera when initialising (a template cannot name the level's rig).
    bool UseMainCamera = false;
    float PressedOpacity = 0.5f;          ///< 0..1, the group's alpha while dragged
    bool HorizontalAxisEnabled = true;    ///< false: x is always 0 and the knob stays on the vertical line
    bool VerticalAxisEnabled = true;      ///< false: y is always 0 and the knob stays on the horizontal line
    float MaxRange = 1.5f;                ///< canvas units: the knob's largest distance from neutral (full value)
    /// Every frame, with the value (also (0, 0)). Authored calls read it from the stick (Value()).
    platform::UINotice<platform::Vector2> JoystickValue;

    std::string TypeName() const override { return "GETouchJoystick"; }

    platform::CanvasRenderMode ParentCanvasRenderMode() const { return _renderMode; }
    platform::Vector2 Value() const { return _joystickValue; }
    platform::Vector2 NeutralPosition() const { return _neutralPosition; }
    // Whether it found its camera; until then drags are ignored.
    bool Initialized() const { return _initialized; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDrag(const platform::PointerEventData& event) override;
    void OnEndDrag(const platform::PointerEventData& event) override;

    virtual void Initialize();
    // Neutral = where the stick is now.
    virtual void SetNeutralPosition();
    // Neutral = `position` (canvas units, or world units for a canvas drawn by a camera), the stick moved there.
    virtual void SetNeutralPosition(platform::Vector3 position);
    // min(|p| / MaxRange, 1) with the sign of p.
    virtual float EvaluateInputValue(float p) const;

protected:
    // The pointer in the stick's units: canvas units on an overlay, world units through the camera otherwise.
    platform::Vector3 PointerToJoystickSpace(platform::Vector2 screen) const;
    // The stick's position in those units.
    platform::Vector3 JoystickPosition() const;
    void MoveJoystickTo(platform::Vector3 position);

    platform::Vector2 _neutralPosition;
    platform::Vector2 _joystickValue;
    platform::Ref<platform::RectTransform> _canvasRectTransform;
    platform::Vector2 _newTargetPosition;
    platform::Vector3 _newJoystickPosition;
    float _initialZPosition = 0.0f;
    platform::Ref<platform::OpacityGroup> _canvasGroup;
    float _initialOpacity = 1.0f;
    bool _initialized = false;
    bool _started = false;
    platform::CanvasRenderMode _renderMode = platform::CanvasRenderMode::ScreenSpaceOverlay;
};

}  // namespace GameEngine
