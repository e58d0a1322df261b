/*
 * Each frame of a shake puts the transform at a fresh random point within ShakeAmount of its rest
 * position, and writes the rest position back once ShakeDuration has run out. The rest position is
 * read on enable, so a running shake overwrites local moves made to the transform after that.
 */
#include "game/camera/CameraShake.h"

#include "platform/math/Random.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

void CameraShake::Awake() {
    if (!CameraTransform) CameraTransform = &GetGameObject();
}

platform::Transform& CameraShake::Shaken() const {
    if (platform::GameObject* target = CameraTransform.Get()) return target->GetTransform();
    return GetTransform();
}

void CameraShake::OnEnable() { _originalPos = Shaken().LocalPosition(); }

void CameraShake::Update() {
    if (!_isShaking) return;
    platform::Transform& shaken = Shaken();
    if (ShakeDuration > 0.0f) {
        shaken.SetLocalPosition(_originalPos + platform::Random::Global().InsideUnitSphere() * ShakeAmount);
        // A DecreaseFactor of 2 makes a ShakeDuration of 1 last half a second.
        ShakeDuration -= platform::Time::DeltaTime() * DecreaseFactor;
    } else {
        ShakeDuration = 0.0f;
        shaken.SetLocalPosition(_originalPos);
        _isShaking = false;
    }
}

void CameraShake::StartShaking() { _isShaking = true; }

}  // namespace GameEngine
