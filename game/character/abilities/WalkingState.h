#pragma once
// What the walking ability and the pushable block share about walking on the ground: the Idle / Walking /
// Falling changes with their sounds, the landing (state, slow fall, effect) and the two animator parameters.
// Both are characters moved by a speed, so they must change state by the same rules.

#include "game/core/CharacterStates.h"
#include "game/core/StateMachine.h"
#include "platform/math/Vector3.h"

namespace platform {
struct TemplateRef;
class Transform;
}  // namespace platform

namespace GameEngine {

class Character;
class CharacterAbility;
class CharacterControllerAbility;

struct WalkingState {
    using MovementStates = CharacterStates::MovementStates;

    // Idle to Walking when supported and moving, Walking to Idle when not moving, Walking or Idle to Falling
    // when not supported; the ability's start, used and stop sounds go with them.
    static void Update(CharacterAbility& ability, StateMachine<MovementStates>& movement, bool supported, bool moving);
    // On the frame the controller got grounded: Crouching when its collider is resized, Idle otherwise, no
    // slow fall, and `effect` spawned at the bottom of the bounds turned like `body`. True when it landed;
    // false without a controller or a movement state.
    static bool CheckJustGotGrounded(CharacterControllerAbility* controller, StateMachine<MovementStates>* movement,
                                     const platform::TemplateRef& effect, const platform::Transform& body);
    // "Speed" (float) and "Walking" (bool).
    static void InitializeAnimatorParameters(CharacterAbility& ability);
    static void UpdateAnimator(Character& character, const StateMachine<MovementStates>* movement,
                               platform::Vector3 normalizedSpeed);
};

}  // namespace GameEngine
