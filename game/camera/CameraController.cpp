/*
 * Turns button presses into a direction and lets one running sequence do the turning. HandleInput
 * calls Rotate, which starts StartRotating from rest; during a step it only changes _rotationDir,
 * which the running sequence compares with its own direction on each pass. _isRotating is what
 * stops Rotate from starting a second sequence, and the sequence clears both fields as it ends.
 * Angles run opposite to directions: +1 turns the pivot by minus RotationAmount.
 */
#include "game/camera/CameraController.h"

#include <cmath>

#include "game/core/EventManager.h"
#include "game/core/events/CameraControllerEvent.h"
#include "game/input/InputManager.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Vector3;

namespace {

// +1 for 0 and above: a direction of 0 counts as a right turn.
float SignOf(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

// The shorter arc from a to b; a difference of exactly 180 goes the positive way.
float LerpAngle(float a, float b, float t) {
    // fmod keeps the sign of b - a, so a negative remainder is lifted by 360 first. From 350 to 10
    // the remainder is -340, which becomes 20, and halfway the result is 360; the result is not
    // wrapped back.
    float difference = std::fmod(b - a, 360.0f);
    if (difference < 0.0f) difference += 360.0f;
    if (difference > 180.0f) difference -= 360.0f;
    return a + difference * platform::Mathf::Clamp01(t);
}

Vector3 LerpAngles(Vector3 from, Vector3 to, float t) {
    return {LerpAngle(from.x, to.x, t), LerpAngle(from.y, to.y, t), LerpAngle(from.z, to.z, t)};
}

}  // namespace

platform::Camera* CameraController::GetCamera() const { return _camera.Get(); }

void CameraController::Awake() {
    // The rig keeps its camera on a child of the pivot; a camera on this object itself comes first.
    platform::Camera* camera = GetComponent<platform::Camera>();
    if (!camera) camera = GetComponentInChildren<platform::Camera>(true);
    _camera = camera;
}

void CameraController::Start() { Initialization(); }

void CameraController::Update() { HandleInput(); }

// Looked up again on each call, since the pivot can disappear between two frames of a step.
// Callers must expect null, except Initialization, which fills in ParentToRotate first.
platform::Transform* CameraController::Pivot() const {
    if (platform::GameObject* pivot = ParentToRotate.Get()) return &pivot->GetTransform();
    return nullptr;
}

void CameraController::Initialization() {
    if (!ParentToRotate) {
        // The rig template puts the controller on the pivot, so its own object is the sensible stand-in.
        platform::Log::Warning("CameraController on \"" + GetGameObject().Name() +
                               "\": ParentToRotate is not set; expected the pivot object, turning this object instead");
        ParentToRotate = &GetGameObject();
    }
    _rotationDir = 0;
    _cumulativeRotation = Vector3::Zero();
    _isRotating = false;
    _targetAngle = Pivot()->LocalEulerAngles();
    HandCameraRotation();
}

void CameraController::HandCameraRotation() const {
    InputManager* input = InputManager::TryGetInstance();
    if (!input) return;
    platform::Camera* camera = _camera.Get();
    const platform::Transform& viewer = camera ? camera->GetTransform() : GetTransform();
    input->SetCameraRotation(viewer.EulerAngles());
}

void CameraController::HandleInput() {
    // Stays above the early returns so that switching off the buttons does not stop the hand-over.
    HandCameraRotation();
    if (!RotationInputEnabled) return;
    InputManager* input = InputManager::TryGetInstance();
    if (!input) return;
    using States = InputManager::ButtonStates;
    // Right is read after left, so if both go down in one frame during a step, the direction left
    // standing is +1.
    if (auto* left = input->RotateCameraLeftButton(); left && left->State.CurrentState() == States::ButtonDown)
        Rotate(-1);
    if (auto* right = input->RotateCameraRightButton(); right && right->State.CurrentState() == States::ButtonDown)
        Rotate(+1);
}

void CameraController::Rotate(int direction) {
    // A second press in the direction already being turned is dropped, not queued.
    if (direction == _rotationDir && _isRotating) return;
    _rotationDir = direction;
    // A running step sees the new direction on its next step and turns back.
    if (_isRotating) return;
    platform::Transform* pivot = Pivot();
    if (!pivot) {
        platform::Log::Error("CameraController on \"" + GetGameObject().Name() +
                             "\": the pivot is gone; expected ParentToRotate to name a live object");
        _rotationDir = 0;
        return;
    }
    // With the default amount and the pivot at y = 0, Rotate(+1) aims at y = -90 and Rotate(-1) at
    // y = 90.
    _targetAngle = pivot->LocalEulerAngles() + RotationAmount * -SignOf(static_cast<float>(direction));
    StartSequence(StartRotating(RotationDuration, _targetAngle, direction));
}

// The event carries the sign of the angle change as a float, not the direction: Rotate(+1) sends
// -1. A reversal raises this again, so one RotationEnd can follow several starts.
void CameraController::RaiseRotationStart(int direction) const {
    EventManager::TriggerEvent(CameraControllerEvent(CameraControllerEventTypes::RotationStart, _camera,
                                                     std::any(-SignOf(static_cast<float>(direction)))));
}

platform::Sequence CameraController::StartRotating(float duration, Vector3 targetAngle, int targetDirection) {
    Vector3 target = targetAngle;
    int direction = targetDirection;
    _isRotating = true;
    // The whole step is counted before it is animated; a reversal adds the opposite amount, so -90
    // followed by +90 nets 0.
    _cumulativeRotation += RotationAmount * -SignOf(static_cast<float>(direction));
    RaiseRotationStart(direction);

    platform::Transform* pivot = Pivot();
    Vector3 start = pivot ? pivot->LocalEulerAngles() : target;
    Vector3 current = start;
    float startDirection = 1.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        // Fetched anew after each wait. If the pivot has gone, the loop ends but the closing event
        // and the state reset below still run.
        pivot = Pivot();
        if (!pivot) break;
        // Reversal swaps the ends and mirrors the progress so the pivot holds its angle. A turn
        // from 0 to -90 reversed at t = 0.25 becomes -90 to 0 at t = 0.75, which is -22.5 either
        // way in Constant mode. If t was still 0 it becomes 1, and the loop ends at the old start.
        if (direction != _rotationDir) {
            direction = _rotationDir;
            startDirection = -startDirection;
            SwapValues(start, target);
            _targetAngle = target;
            t = 1.0f - t;
            _cumulativeRotation += RotationAmount * -SignOf(static_cast<float>(direction));
            RaiseRotationStart(direction);
            continue;
        }
        bool arrived = false;
        switch (MovementType) {
            case CameraMovementType::EaseOut:
                current = LerpAngles(start, target, platform::Mathf::SmoothStep(0.0f, 1.0f, t));
                pivot->SetLocalEulerAngles(current);
                arrived = Vector3::Distance(current, target) < AngleModeFinishDistance;
                break;
            case CameraMovementType::Constant:
                current = LerpAngles(start, target, t);
                pivot->SetLocalEulerAngles(current);
                arrived = Vector3::Distance(current, target) < AngleModeFinishDistance;
                break;
            case CameraMovementType::AnimationCurve:
            default:
                // Plain interpolation of the Euler values, read backwards after a reversal so the angle does
                // not jump.
                current = startDirection > 0.0f ? Vector3::Lerp(start, target, Acceleration.Evaluate(t))
                                                : Vector3::Lerp(target, start, Acceleration.Evaluate(1.0f - t));
                pivot->SetLocalEulerAngles(current);
                break;
        }
        // In the angle modes a 90 degree step therefore ends within its last half degree, slightly
        // before t reaches 1.
        if (arrived) break;
        // A zero or negative duration finishes the step on this frame rather than dividing by it.
        t = duration > 0.0f ? t + platform::Time::DeltaTime() / duration : 1.0f;
        // Sent again after the pivot has moved, so the input manager gets this frame's new view
        // instead of the one from Update.
        HandCameraRotation();
        co_await platform::NextFrame();
    }
    pivot = Pivot();
    // The loop leaves without drawing t = 1, so this puts the pivot exactly on the target and
    // keeps small errors from adding up over many steps.
    if (pivot) pivot->SetLocalEulerAngles(target);
    HandCameraRotation();
    // The value is the net total since Initialization, not the size of this step.
    EventManager::TriggerEvent(
        CameraControllerEvent(CameraControllerEventTypes::RotationEnd, _camera, std::any(_cumulativeRotation)));
    _rotationDir = 0;
    _isRotating = false;
}

}  // namespace GameEngine
