#pragma once
// Sits next to the CameraController: when the camera starts turning towards a new angle, fades out the objects
// listed for that angle and fades the previous angle's back in.

#include <vector>

#include "game/camera/ClearSightAngle.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class CameraController;

class ClearSightWithAngle : public platform::Component {
public:
    /// Fade for exactly as long as the camera's step takes, instead of the two durations below.
    bool UseRotationDurationForFading = false;
    /// Seconds of game time the previous angle's objects take to come back.
    float FadeInDuration = 0.6f;
    /// Seconds of game time the new angle's objects take to fade out.
    float FadeOutDuration = 0.2f;
    /// One entry per camera angle index (target yaw ÷ step size).
    std::vector<ClearSightAngle> Angles;

    std::string TypeName() const override { return "ClearSightWithAngle"; }

    int PreviousAngleIndex() const { return _previousAngleIndex; }

    void Awake() override;
    void Update() override;

protected:
    platform::Ref<CameraController> _cameraController;
    int _previousAngleIndex = -1;
    bool _reportedBadAxis = false;
};

}  // namespace GameEngine
