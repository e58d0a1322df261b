#pragma once
// A view into the world: perspective or orthographic projection from its object's placement, looking along the
// transform's forward (+Z). Converts between world, viewport (0..1) and screen (pixels, origin bottom-left, y up)
// points and answers whether a world box is inside its view.

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"

namespace platform {

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    bool Orthographic = false;             ///< orthographic projection instead of perspective
    float FieldOfView = 60.0f;             ///< degrees, vertical; perspective only, kept in (0, 180)
    float OrthographicSize = 5.0f;         ///< world units, half the view's height; orthographic only
    float NearClipPlane = 0.3f;            ///< world units in front of the camera; closer points are cut
    float FarClipPlane = 1000.0f;          ///< world units; further points are cut (must exceed the near plane)
    Color BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  ///< clear colour of the view
    uint32_t CullingMask = 0xFFFFFFFFu;    ///< layers drawn by this camera, one bit per layer
    float Depth = 0.0f;                    ///< drawing order among cameras; lower draws first

    // The first enabled camera on an active object tagged "MainCamera", in scene order; nullptr when none.
    static Camera* Main();

    // Width over height: the one set, else the screen's.
    float Aspect() const;
    // A non-positive or NaN aspect is refused with a warning.
    void SetAspect(float aspect);
    // Follow the screen's aspect again.
    void ResetAspect() { _aspectSet = false; }

    // World to camera space (camera at the origin looking down +Z, +Y up); ignores the transform's scale.
    Matrix4x4 ViewMatrix() const;
    // Camera space to clip space, depth in [-1, 1] from the near to the far plane. Settings out of range
    // (field of view outside (0, 180), near plane not in front, far not beyond near) are replaced by the
    // nearest usable values, with one warning per camera.
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToClipMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    Frustum GetFrustum() const { return Frustum::FromMatrix(WorldToClipMatrix()); }
    // True when the world box intersects the view volume.
    bool IsVisible(const Bounds& worldBounds) const { return GetFrustum().Intersects(worldBounds); }

    // x, y in 0..1 across the view (0,0 bottom-left); z = distance in front of the camera along its forward.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // x, y in pixels of the screen; z as for the viewport.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // From the near plane through the screen point (pixels; z ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    int PixelWidth() const;
    int PixelHeight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at one unit in front (perspective) or in world units (orthographic).
    Vector2 HalfExtentAtUnitDepth() const;

    float _aspect = 16.0f / 9.0f;
    bool _aspectSet = false;
    mutable bool _warnedProjection = false;
};

}  // namespace platform
