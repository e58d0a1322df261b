#pragma once
// Pins its object's world rotation to the one it had when created, whatever its parents do (a label above a
// character that turns, a shadow under a rotating platform). It restores the rotation after all updates.

#include "platform/math/Quaternion.h"
#include "platform/object/Component.h"

namespace GameEngine {

class RotationStabilitor : public platform::Component {
public:
    void Awake() override;
    void LateUpdate() override;

    platform::Quaternion CapturedRotation() const { return _rotation; }

private:
    platform::Quaternion _rotation{};
};

}  // namespace GameEngine
