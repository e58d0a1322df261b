/*
 * LateUpdate writes back the rotation stored by Awake, discarding turns made earlier that frame.
 */
#include "game/character/controller/RotationStabilitor.h"

#include "platform/object/Transform.h"

namespace GameEngine {

void RotationStabilitor::Awake() { _rotation = GetTransform().Rotation(); }

void RotationStabilitor::LateUpdate() { GetTransform().SetRotation(_rotation); }

}  // namespace GameEngine
