/*
 * Turns a camera's placement and lens settings into matrices, and maps points between world,
 * viewport and screen. The point conversions do not go through the projection matrix: they scale
 * by the half extents of the view, and the screen versions chain through the viewport ones.
 * Enabling and disabling the component adds it to and removes it from the RenderWorld, while Main
 * searches the engine's objects directly.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"

namespace platform {

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    Camera* found = nullptr;
    e->ForEachObject([&](GameObject& o) {
        // Returning from the lambda ends only this object's visit, so the test of found keeps
        // later objects from replacing the first match.
        if (found || !o.ActiveInHierarchy() || !o.CompareTag(MainCameraTag)) return;
        for (const auto& c : o.Components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            if (cam && !cam->IsDestroyed() && cam->IsEnabled()) {
                found = cam;
                return;
            }
        }
    });
    return found;
}

float Camera::Aspect() const { return _aspectSet ? _aspect : Screen::Aspect(); }

void Camera::SetAspect(float aspect) {
    // The negated comparison also catches NaN, and isfinite catches infinity; a refused value
    // leaves the previous aspect in force.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        Log::Warning("Camera on \"" + GetGameObject().Name() + "\": aspect " + std::to_string(aspect) +
                     " refused; expected a positive width over height");
        return;
    }
    _aspect = aspect;
    _aspectSet = true;
}

Matrix4x4 Camera::ViewMatrix() const {
    // The translation applies first, then the inverse rotation. An unrotated camera at z = -10
    // sees the world origin at z = 10.
    const Transform& t = GetTransform();
    // Inverse of a rotation and translation, without the scale: cameras do not zoom by scaling their object.
    return Matrix4x4::Rotate(Quaternion::Inverse(t.Rotation())) * Matrix4x4::Translate(-t.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Bad settings would give an identity projection (and an error) every frame; draw something sensible instead.
    float fov = FieldOfView, size = OrthographicSize, zNear = NearClipPlane, zFar = FarClipPlane;
    bool fixedUp = false;
    // Written as a negated range so that NaN fails it too. A field of view of 200 becomes 179, 0
    // becomes 1 and NaN becomes 60; in orthographic mode this value is unused, so it raises no
    // warning.
    if (!(fov > 0.0f && fov < 180.0f)) {
        fov = Mathf::Clamp(std::isnan(fov) ? 60.0f : fov, 1.0f, 179.0f);
        fixedUp = !Orthographic;
    }
    if (!(size > 0.0f) || !std::isfinite(size)) {
        size = 5.0f;
        fixedUp = fixedUp || Orthographic;
    }
    if (!(zNear > 0.0f) || !std::isfinite(zNear)) {
        zNear = 0.01f;
        fixedUp = true;
    }
    // Has to follow the near plane's correction, because far is compared with and rebuilt from the
    // corrected near: near 0 and far 0 end as 0.01 and 1000.01.
    if (!(zFar > zNear) || !std::isfinite(zFar)) {
        zFar = zNear + 1000.0f;
        fixedUp = true;
    }
    if (fixedUp && !_warnedProjection) {
        _warnedProjection = true;
        Log::Warning("Camera on \"" + GetGameObject().Name() + "\": field of view " + std::to_string(FieldOfView) +
                     ", size " + std::to_string(OrthographicSize) + ", near " + std::to_string(NearClipPlane) +
                     ", far " + std::to_string(FarClipPlane) +
                     " cannot project; expected 0 < fov < 180, size > 0, 0 < near < far; drawing with usable values");
    }
    if (Orthographic) {
        float w = size * Aspect();
        return Matrix4x4::Orthographic(-w, w, -size, size, zNear, zFar);
    }
    return Matrix4x4::Perspective(fov, Aspect(), zNear, zFar);
}

Vector2 Camera::HalfExtentAtUnitDepth() const {
    if (Orthographic) return {OrthographicSize * Aspect(), OrthographicSize};
    // Half the vertical angle spans the upper half of the view: 90 degrees gives tan 45 = 1, so an
    // aspect of 2 yields the extents (2, 1).
    float h = std::tan(FieldOfView * Mathf::Deg2Rad * 0.5f);
    return {h * Aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = ViewMatrix().MultiplyPoint3x4(world);
    Vector2 half = HalfExtentAtUnitDepth();
    // Perspective divides by the depth; a point on the eye plane stays undivided rather than going infinite.
    float scale = Orthographic ? 1.0f : (v.z != 0.0f ? v.z : 1.0f);
    // Here -1..1 spans the view. With 90 degrees and aspect 1, camera-space (5, 0, 10) gives nx =
    // 0.5 and so viewport x = 0.75. Behind a perspective camera the negative depth mirrors x and
    // y, so callers must check z before using them.
    float nx = v.x / (half.x * scale), ny = v.y / (half.y * scale);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtentAtUnitDepth();
    float depth = viewport.z;
    float scale = Orthographic ? 1.0f : depth;
    // Reverses WorldToViewportPoint: x = 0.75 at depth 10 returns to 0.5 * 1 * 10 = 5. In
    // perspective, depth 0 collapses the point onto the camera position whatever x and y are.
    Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x * scale, (viewport.y * 2.0f - 1.0f) * half.y * scale, depth};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The incoming z is replaced by the near distance. Perspective rays then fan out from the eye
    // through this point, while orthographic ones all run parallel to forward.
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
    if (Orthographic) return Ray(onNear, GetTransform().Forward());
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

void Camera::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSystem<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* w = e->FindSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace platform
