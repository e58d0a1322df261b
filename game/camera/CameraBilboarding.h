#pragma once
// Keeps an object turned like the camera on the chosen axes (signs and sprites that face the view); the axes
// left off keep the object's start rotation.

#include "platform/math/Quaternion.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Camera;
}

namespace GameEngine {

class CameraBilboarding : public platform::Component {
public:
    /// The camera to turn with; the main camera when unset.
    platform::Ref<platform::Camera> CameraToBilboard;
    /// Follow the camera's angle about x.
    bool AxisX = true;
    /// Follow the camera's angle about y.
    bool AxisY = true;
    /// Follow the camera's angle about z.
    bool AxisZ = true;

    std::string TypeName() const override { return "CameraBilboarding"; }

    void Awake() override;
    void LateUpdate() override;

protected:
    platform::Quaternion _startRotation = platform::Quaternion::Identity();
};

}  // namespace GameEngine
