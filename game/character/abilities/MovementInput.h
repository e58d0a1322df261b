#pragma once
// The two movement inputs as the walking, rotation and pushable abilities read them: mapped onto the authored
// axes, cleared inside a dead zone and, for objects that follow the player or move only in its zone, tied to
// the player's controller and walking ability. One copy keeps followers and the player mapping alike.

#include "game/character/abilities/CharacterMovement.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
}

namespace GameEngine {

class CharacterControllerAbility;

struct MovementInput {
    using MovementAxis = CharacterMovement::MovementAxis;
    using MovementType = CharacterMovement::MovementType;

    static int AxisIndex(MovementAxis axis) { return static_cast<int>(axis); }
    // Input times magnitude, where a magnitude of 0 always gives 0: an axis authored not to move stays still
    // even when the value is unbounded (a follower of a player whose own magnitude is 0).
    static float Scaled(float value, float magnitude) { return magnitude == 0.0f ? 0.0f : value * magnitude; }
    // Inputs (x horizontal, z vertical) onto the two axes, scaled by their magnitudes. When both inputs drive
    // the same axis only the stronger one does (the vertical one on a tie).
    static platform::Vector3 MapOntoAxes(platform::Vector3 movement, MovementAxis horizontalAxis,
                                         float horizontalMagnitude, MovementAxis verticalAxis,
                                         float verticalMagnitude);
    // The components closer to 0 than `deadZone` dropped.
    static platform::Vector3 WithoutDeadZone(platform::Vector3 speed, float deadZone);
    // Looks up the player's controller and walking ability when `option` needs the player; clears both
    // otherwise or when no object carries the "Player" tag.
    static void FindPlayerIfNeeded(MovementType option, platform::Ref<CharacterControllerAbility>& playerController,
                                   platform::Ref<CharacterMovement>& playerMovement);
    // True when `other` belongs to the player character.
    static bool IsPlayer(platform::BoxCollider& other);
};

}  // namespace GameEngine
