#pragma once
// Shakes a transform around its local position for a set time, then puts it back. The length is whatever
// ShakeDuration holds when StartShaking is called; it is used up by the shake.

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class CameraShake : public platform::Component {
public:
    /// What is shaken; this component's own object when unset.
    platform::Ref<platform::GameObject> CameraTransform;
    /// Seconds of shake left; counts down while shaking, 0 afterwards.
    float ShakeDuration = 0.0f;
    /// World units: radius of the random offset.
    float ShakeAmount = 0.7f;
    /// Multiplier on frame time when counting the duration down.
    float DecreaseFactor = 1.0f;

    std::string TypeName() const override { return "CameraShake"; }

    bool IsShaking() const { return _isShaking; }
    platform::Vector3 OriginalPosition() const { return _originalPos; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    virtual void StartShaking();

protected:
    platform::Transform& Shaken() const;

    platform::Vector3 _originalPos{};
    bool _isShaking = false;
};

}  // namespace GameEngine
