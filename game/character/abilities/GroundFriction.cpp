/*
 * Supplies the shared friction rule with the controller's current friction and speed, so callers
 * pass only a force and their controller.
 */
#include "game/character/abilities/GroundFriction.h"

#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/time/Time.h"

namespace GameEngine {

platform::Vector3 GroundFriction::Apply(platform::Vector3 force, const CharacterControllerAbility* controller) {
    if (!controller) return force;
    return Apply(force, controller->Friction(), controller->Speed(), platform::Time::DeltaTime());
}

}  // namespace GameEngine
