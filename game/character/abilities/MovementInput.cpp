/*
 * Turns two input values into a movement vector along chosen axes, and finds or recognises the
 * player for objects that depend on it. Nothing is stored between calls: results are returned or
 * written into the caller's references. Mapping and dead-zone filtering are independent steps for
 * the caller to combine.
 */
#include "game/character/abilities/MovementInput.h"

#include <cmath>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

using platform::Vector3;

Vector3 MovementInput::MapOntoAxes(Vector3 movement, MovementAxis horizontalAxis, float horizontalMagnitude,
                                   MovementAxis verticalAxis, float verticalMagnitude) {
    Vector3 result = Vector3::Zero();
    const int horizontal = AxisIndex(horizontalAxis);
    const int vertical = AxisIndex(verticalAxis);
    // On a shared axis the raw inputs are compared before scaling: x = 0.5 and z = -0.8 with
    // magnitudes 2 and 3 give -0.8 * 3 = -2.4.
    if (horizontal != vertical) {
        result[horizontal] = Scaled(movement.x, horizontalMagnitude);
        result[vertical] = Scaled(movement.z, verticalMagnitude);
    } else if (std::fabs(movement.x) > std::fabs(movement.z)) {
        result[horizontal] = Scaled(movement.x, horizontalMagnitude);
    } else {
        result[horizontal] = Scaled(movement.z, verticalMagnitude);
    }
    return result;
}

Vector3 MovementInput::WithoutDeadZone(Vector3 speed, float deadZone) {
    // Both bounds are strict, so a value exactly at the dead zone is kept.
    for (int a = 0; a < 3; ++a)
        if (speed[a] > -deadZone && speed[a] < deadZone) speed[a] = 0.0f;
    return speed;
}

void MovementInput::FindPlayerIfNeeded(MovementType option, platform::Ref<CharacterControllerAbility>& playerController,
                                       platform::Ref<CharacterMovement>& playerMovement) {
    platform::GameObject* player = option != MovementType::None ? platform::GameObject::FindWithTag("Player") : nullptr;
    if (player) {
        // Either reference may end up empty if the player lacks that component.
        playerController = player->GetComponent<CharacterControllerAbility>();
        playerMovement = player->GetComponent<CharacterMovement>();
    } else {
        playerController.Reset();
        playerMovement.Reset();
    }
}

// Searches up the parents, so a collider on a child of the player counts too.
bool MovementInput::IsPlayer(platform::BoxCollider& other) {
    Character* character = other.GetComponentInParent<Character>();
    return character && character->CharacterType == Character::CharacterTypes::Player;
}

}  // namespace GameEngine
