#pragma once
// The camera began or finished a rotation step. On RotationStart the value is a boxed float (minus the sign of
// the turn direction); on RotationEnd a boxed Vector3 (the rig's cumulative rotation).

#include <any>
#include <cstdint>
#include <utility>

#include "platform/object/Ref.h"

namespace platform {
class Camera;
}

namespace GameEngine {

enum class CameraControllerEventTypes : int32_t {
    RotationEnd = 0,
    RotationStart = 1,
};

struct CameraControllerEvent {
    CameraControllerEventTypes EventType;
    platform::Ref<platform::Camera> TargetCamera;
    std::any EventValue;

    CameraControllerEvent(CameraControllerEventTypes eventType, platform::Ref<platform::Camera> targetCamera,
                          std::any eventValue)
        : EventType(eventType), TargetCamera(std::move(targetCamera)), EventValue(std::move(eventValue)) {}
};

}  // namespace GameEngine
