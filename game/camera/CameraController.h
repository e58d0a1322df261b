#pragma once
// Turns the level's camera pivot in fixed steps (a quarter turn by default) on the two rotate buttons, animates
// each step, lets a running step be reversed in place, announces RotationStart/RotationEnd on the bus and hands
// the camera's world rotation to the input manager every frame so movement stays relative to the view.

#include <cstdint>
#include <utility>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace GameEngine {

// Member numbers are fixed: content names them.
enum class CameraMovementType : int32_t {
    Constant = 0,
    EaseOut = 1,
    AnimationCurve = 2,
};

class CameraController : public platform::Component {
public:
    // The angle modes stop a step once the pivot is this close (degrees, straight-line over the three angles).
    static constexpr float AngleModeFinishDistance = 0.5f;

    /// When false the rotate buttons are ignored (the rotation is still handed to the input manager).
    bool RotationInputEnabled = true;
    /// The pivot whose local Euler angles are animated; required.
    platform::Ref<platform::GameObject> ParentToRotate;
    /// Seconds of game time one full step takes.
    float RotationDuration = 1.0f;
    /// How the angle moves from the start to the target.
    CameraMovementType MovementType = CameraMovementType::AnimationCurve;
    /// Progress over the step in AnimationCurve mode (clamped outside 0..1); the default is 3t² − 2t³.
    platform::AnimationCurve Acceleration = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    /// Degrees: size and axis of one step.
    platform::Vector3 RotationAmount{0.0f, 90.0f, 0.0f};

    std::string TypeName() const override { return "CameraController"; }

    // Local Euler angles (degrees) the pivot is heading for, or resting at.
    platform::Vector3 TargetRotation() const { return _targetAngle; }
    // Net rotation (degrees) since Initialization: steps minus reversals.
    platform::Vector3 CumulativeRotation() const { return _cumulativeRotation; }
    // −1, +1, or 0 at rest.
    int RotationDirection() const { return _rotationDir; }
    bool IsRotating() const { return _isRotating; }
    platform::Camera* GetCamera() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void Initialization();
    virtual void HandleInput();
    // −1 for the rotate-left button, +1 for rotate-right.
    virtual void Rotate(int direction);
    virtual platform::Sequence StartRotating(float duration, platform::Vector3 targetAngle, int targetDirection);
    template <class T>
    static void SwapValues(T& a, T& b) {
        std::swap(a, b);
    }

protected:
    // The camera object's world Euler angles, to the input manager if there is one.
    void HandCameraRotation() const;
    platform::Transform* Pivot() const;
    void RaiseRotationStart(int direction) const;

    platform::Vector3 _targetAngle{};
    int _rotationDir = 0;
    bool _isRotating = false;
    platform::Vector3 _cumulativeRotation{};
    platform::Ref<platform::Camera> _camera;
};

}  // namespace GameEngine
