/*
 * Turns the object by the camera's rotation after the frame's updates, always starting from the
 * rotation saved in Awake, so the turn does not build up from frame to frame.
 */
#include "game/camera/CameraBilboarding.h"

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

namespace GameEngine {

using platform::Quaternion;
using platform::Vector3;

void CameraBilboarding::Awake() { _startRotation = GetTransform().Rotation(); }

void CameraBilboarding::LateUpdate() {
    platform::Camera* camera = CameraToBilboard.Get();
    if (!camera) camera = platform::Camera::Main();
    if (!camera) return;
    // The mix is done on Euler angles, so an axis switched off takes its start angle unchanged.
    const Vector3 turned = (camera->GetTransform().Rotation() * _startRotation).EulerAngles();
    const Vector3 start = _startRotation.EulerAngles();
    GetTransform().SetRotation(Quaternion::Euler(
        {AxisX ? turned.x : start.x, AxisY ? turned.y : start.y, AxisZ ? turned.z : start.z}));
}

}  // namespace GameEngine
