#pragma once
// Slides a world-space menu, once at start, so that its background's right edge sits at the right edge of the
// camera's view.

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Camera;
class GameObject;
class Renderer;
}  // namespace platform

namespace GameEngine {

class CameraFitMenu : public platform::Component {
public:
    /// The scene object that is moved.
    platform::Ref<platform::GameObject> MenuContainer;
    /// The renderer whose world bounds give the menu's width.
    platform::Ref<platform::Renderer> MenuBackgroundToCheck;

    std::string TypeName() const override { return "CameraFitMenu"; }

    void Awake() override;
    void Start() override;

    // The point is in front of the camera and strictly inside the view.
    virtual bool IsPointInsideCamera(platform::Vector3 point) const;

protected:
    platform::Ref<platform::Camera> _camera;
};

}  // namespace GameEngine
