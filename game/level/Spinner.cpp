#include "game/level/Spinner.h"

#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

void Spinner::Turn(float dt) {
    if (Axis.SqrMagnitude() < 1e-8f || !(dt > 0.0f)) return;
    platform::Transform& t = GetTransform();
    // About the object's own axis: the turn goes on the right of its rotation.
    t.SetLocalRotation(t.LocalRotation() * platform::Quaternion::AngleAxis(DegreesPerSecond * dt, Axis.Normalized()));
}

void Spinner::Update() { Turn(platform::Time::DeltaTime()); }

}  // namespace GameEngine
