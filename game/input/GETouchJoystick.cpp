/*
 * Turns a drag into a stick position and a value from -1 to 1 per axis. Initialize picks the
 * coordinate space from the root canvas, records the neutral point and needs a camera; until it
 * succeeds, drags are ignored. OnDrag measures from the neutral point, limits the offset and moves
 * the stick, and OnEndDrag puts stick and value back. Update sends the stored value while an axis
 * is enabled, so zeros go out at rest as well. Positions are canvas units in overlay mode and
 * world units otherwise.
 */
#include "game/input/GETouchJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

using platform::Vector2;
using platform::Vector3;

void GETouchJoystick::Start() {
    _started = true;
    Initialize();
}

void GETouchJoystick::OnEnable() {
    // The first enabling comes before Start, which initialises; later ones (the overlay shown again) start afresh.
    if (!_started) return;
    Initialize();
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = _initialOpacity;
}

void GETouchJoystick::Initialize() {
    _initialized = false;
    const platform::Canvas* canvas = platform::Canvas::RootCanvasOf(GetGameObject());
    _canvasRectTransform = canvas ? canvas->GetComponent<platform::RectTransform>() : nullptr;
    _canvasGroup = GetComponent<platform::OpacityGroup>();
    // Must be set before SetNeutralPosition, which reads the stick's place in canvas or world
    // units according to it.
    _renderMode = canvas ? canvas->RenderMode : platform::CanvasRenderMode::ScreenSpaceOverlay;
    SetNeutralPosition();
    if (!TargetCamera && UseMainCamera) TargetCamera = platform::Camera::Main();
    if (!TargetCamera) {
        platform::Log::Error(MissingCameraMessage);
        return;
    }
    _initialZPosition = GetGameObject().GetTransform().Position().z;
    if (const platform::OpacityGroup* group = _canvasGroup.Get()) _initialOpacity = group->Alpha;
    _initialized = true;
}

Vector3 GETouchJoystick::JoystickPosition() const {
    if (_renderMode == platform::CanvasRenderMode::ScreenSpaceOverlay) {
        const platform::RectTransform* rect = GetComponent<platform::RectTransform>();
        const Vector2 centre = rect ? rect->GetCanvasRect().Center() : Vector2();
        return Vector3(centre.x, centre.y, 0.0f);
    }
    return GetGameObject().GetTransform().Position();
}

void GETouchJoystick::MoveJoystickTo(Vector3 position) {
    if (_renderMode == platform::CanvasRenderMode::ScreenSpaceOverlay) {
        // Canvas units and the stick's own units agree while the rects above it are unscaled, as the overlay's are.
        if (platform::RectTransform* rect = GetComponent<platform::RectTransform>()) {
            const Vector3 now = JoystickPosition();
            // The anchored position has its own origin, so the difference is added: going from
            // centre 100 to 130 shifts it by 30, wherever the anchors are.
            rect->AnchoredPosition += Vector2(position.x - now.x, position.y - now.y);
        }
        return;
    }
    GetGameObject().GetTransform().SetPosition(position);
}

Vector3 GETouchJoystick::PointerToJoystickSpace(Vector2 screen) const {
    const platform::Camera* camera = TargetCamera.Get();
    if (_renderMode != platform::CanvasRenderMode::ScreenSpaceOverlay && camera) {
        // At the stick's own depth in front of the camera.
        const Vector3 here = camera->WorldToScreenPoint(GetGameObject().GetTransform().Position());
        return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, here.z));
    }
    const platform::Canvas* canvas = platform::Canvas::RootCanvasOf(GetGameObject());
    // Turns pixels into canvas units: at a scale factor of 2, pixel 600 is unit 300.
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    return Vector3(screen.x / scale, screen.y / scale, 0.0f);
}

void GETouchJoystick::SetNeutralPosition() {
    const Vector3 p = JoystickPosition();
    _neutralPosition = Vector2(p.x, p.y);
}

void GETouchJoystick::SetNeutralPosition(Vector3 position) {
    MoveJoystickTo(position);
    _neutralPosition = Vector2(position.x, position.y);
}

float GETouchJoystick::EvaluateInputValue(float p) const {
    // A range of zero or less is caught before the division. With MaxRange 50, 25 gives 0.5 and
    // -80 gives -1, copysign putting the sign back.
    if (p == 0.0f || MaxRange <= 0.0f) return 0.0f;
    return std::copysign(std::min(std::fabs(p) / MaxRange, 1.0f), p);
}

void GETouchJoystick::OnDrag(const platform::PointerEventData& event) {
    // Without its camera the stick was never set up: a drag would move it from a neutral point it never had.
    if (!_initialized) return;
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = PressedOpacity;
    const Vector3 target = PointerToJoystickSpace(event.Position);
    _newTargetPosition = Vector2(target.x, target.y);
    Vector2 offset = _newTargetPosition - _neutralPosition;
    const float length = offset.Magnitude();
    // Pulls the offset back onto the circle and keeps its direction: with MaxRange 50, (60, 80)
    // has length 100 and becomes (30, 40), so the value is (0.6, 0.8).
    if (length > MaxRange && length > 0.0f) offset = offset * (MaxRange / length);
    // Done after the limit, so a disabled axis still counts in the length: (60, 80) without the
    // vertical axis ends at (30, 0), not at (50, 0).
    if (!HorizontalAxisEnabled) offset.x = 0.0f;
    if (!VerticalAxisEnabled) offset.y = 0.0f;
    _joystickValue = Vector2(EvaluateInputValue(offset.x), EvaluateInputValue(offset.y));
    _newJoystickPosition = Vector3(_neutralPosition.x + offset.x, _neutralPosition.y + offset.y, _initialZPosition);
    MoveJoystickTo(_newJoystickPosition);
}

void GETouchJoystick::OnEndDrag(const platform::PointerEventData&) {
    if (!_initialized) return;
    _newJoystickPosition = Vector3(_neutralPosition.x, _neutralPosition.y, _initialZPosition);
    MoveJoystickTo(_newJoystickPosition);
    _joystickValue = Vector2();
    if (platform::OpacityGroup* group = _canvasGroup.Get()) group->Alpha = _initialOpacity;
}

void GETouchJoystick::Update() {
    if (!HorizontalAxisEnabled && !VerticalAxisEnabled) return;
    // With neither code listeners nor authored calls there is nothing to send to.
    if (JoystickValue.ListenerCount() == 0 && JoystickValue.Authored.Empty()) return;
    JoystickValue.Invoke(this, _joystickValue);
}

}  // namespace GameEngine
