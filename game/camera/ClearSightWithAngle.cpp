/*
 * Turns the controller's target yaw into an angle index and swaps which listed objects are faded
 * when that index changes. Because the target is read rather than the current rotation, the fades
 * begin with the camera's step and not at its end. Awake must find the controller first; without
 * one, Update does nothing.
 */
#include "game/camera/ClearSightWithAngle.h"

#include <cmath>
#include <string>

#include "game/camera/AutoTransparent.h"
#include "game/camera/CameraController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void ClearSightWithAngle::Awake() {
    CameraController* controller = GetComponent<CameraController>();
    if (!controller) controller = GetComponentInParent<CameraController>(true);
    if (!controller)
        platform::Log::Warning("ClearSightWithAngle on \"" + GetGameObject().Name() +
                               "\": no CameraController on the object or its parents; nothing will fade");
    _cameraController = controller;
}

void ClearSightWithAngle::Update() {
    CameraController* controller = _cameraController.Get();
    if (!controller) return;
    const float step = controller->RotationAmount.y;
    const float yaw = controller->TargetRotation().y;
    // Adding 360 brings a small negative yaw into range: -90 becomes 270, which at a 90 degree
    // step is index 3. A zero step divides to infinity or NaN, which the next check catches before
    // the cast to int.
    const float steps = std::fmod(yaw + 360.0f, 360.0f) / step;
    // The angles are counted in steps about the vertical axis; a step about another axis has no such count.
    if (step == 0.0f || !std::isfinite(steps) || std::fabs(steps) > 1.0e6f) {
        // The flag keeps a wrong setup from logging again on each frame.
        if (!_reportedBadAxis)
            platform::Log::Error("ClearSightWithAngle on \"" + GetGameObject().Name() +
                                 "\": the camera's RotationAmount turns " + std::to_string(step) +
                                 " degrees about the vertical axis; expected a non-zero step about y, nothing fades");
        _reportedBadAxis = true;
        return;
    }
    // nearbyint rounds halves to the even number under the default rounding mode.
    const int index = std::abs(static_cast<int>(std::nearbyint(steps)));
    if (index == _previousAngleIndex) return;

    const int count = static_cast<int>(Angles.size());
    // An angle without an entry fades nothing out, yet it still becomes the current index, so the
    // previous angle's objects come back.
    if (index < count) {
        const float fadeIn = UseRotationDurationForFading ? controller->RotationDuration : FadeInDuration;
        const float fadeOut = UseRotationDurationForFading ? controller->RotationDuration : FadeOutDuration;
        for (const auto& object : Angles[index].ObjectsToFade) {
            AutoTransparent* fading = object.Get();
            if (!fading) continue;
            fading->FadeInDuration = fadeIn;
            fading->FadeOutDuration = fadeOut;
            fading->FadeOut();
        }
    }
    // -1 means no angle has been handled yet, so the first pass has nothing to bring back.
    if (_previousAngleIndex != -1 && _previousAngleIndex < count)
        for (const auto& object : Angles[_previousAngleIndex].ObjectsToFade)
            if (AutoTransparent* fading = object.Get()) fading->FadeIn();
    _previousAngleIndex = index;
}

}  // namespace GameEngine
