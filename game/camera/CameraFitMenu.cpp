/*
 * Measures the background and the view once in Start and moves the container along x and y,
 * keeping its z. Nothing moves if a reference is missing or IsPointInsideCamera rejects either
 * probe point.
 */
#include "game/camera/CameraFitMenu.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace GameEngine {

using platform::Vector3;

void CameraFitMenu::Awake() { _camera = GetComponent<platform::Camera>(); }

void CameraFitMenu::Start() {
    platform::Camera* camera = _camera.Get();
    platform::GameObject* menu = MenuContainer.Get();
    platform::Renderer* background = MenuBackgroundToCheck.Get();
    if (!camera || !menu || !background) {
        platform::Log::Warning("CameraFitMenu on \"" + GetGameObject().Name() +
                               "\": expected a Camera on the object, a MenuContainer and a MenuBackgroundToCheck; "
                               "the menu stays where it is");
        return;
    }
    const float width = background->WorldBounds().Size().x;
    const float corner = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    // The probes lie half a width to each side of the corner, pulled in by 0.1: width 4 and corner
    // 0 give x = -1.9 and 1.9.
    if (!IsPointInsideCamera({corner - width / 2.0f + 0.1f, 0.0f, 0.0f}) ||
        !IsPointInsideCamera({corner + width / 2.0f - 0.1f, 0.0f, 0.0f}))
        return;

    platform::Transform& container = menu->GetTransform();
    const float distance = Vector3::Distance(camera->GetTransform().Position(), container.Position());
    // Half the view's width at the menu's distance. With a 60 degree field of view, distance 10
    // and aspect 2 it is about 11.5, so a menu 4 wide goes 9.5 right of the centre.
    const float halfWidth =
        distance * std::tan(camera->FieldOfView / 2.0f * platform::Mathf::Deg2Rad) * camera->Aspect();
    const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, distance});
    container.SetPosition({centre.x + halfWidth - width / 2.0f, centre.y, container.Position().z});
}

bool CameraFitMenu::IsPointInsideCamera(Vector3 point) const {
    platform::Camera* camera = _camera.Get();
    if (!camera) return false;
    const Vector3 viewport = camera->WorldToViewportPoint(point);
    // The depth test matters because a point behind the camera can also project into the 0..1
    // range.
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f && viewport.z > 0.0f;
}

}  // namespace GameEngine
