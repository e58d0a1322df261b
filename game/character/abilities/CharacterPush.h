#pragma once
// Decides when its character is pushing a pushable block and holds the push force up only for that time. The
// shove itself is the controller's: each frame it hands every pushable it touched in its movement direction
// this ability's push (SetDecayingForce). The push state is kept here, per character, and never written into
// the controller's parameter record, which inside a physics volume is shared by everyone in it.

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class CharacterPushable;

class CharacterPush : public CharacterAbility {
public:
    /// Pushing is allowed at all; also whether the controller's contacts push anything.
    bool CanPush = true;
    /// units/s given to a pushed block while pushing.
    float PushForce = 2.0f;
    /// No pushing while not standing on something.
    bool PushWhenGroundedOnly = true;
    /// Units; length of the rays that look for a block in the movement direction.
    float DetectionRaycastLength = 0.2f;
    /// units/s along the push axis needed to count as pushing.
    float MinimumPushSpeed = 0.05f;

    // What the controller pushes with: whether its contacts push, and how hard (0 while not pushing).
    bool PhysicsInteraction() const { return _physicsInteraction; }
    float PhysicsPushForce() const { return _physicsPushForce; }
    // The push handed to a touched block: the horizontal part of `externalForce` made unit length (zero when
    // 0.00001 or shorter) times PhysicsPushForce.
    platform::Vector3 PushAlong(platform::Vector3 externalForce) const;

    // This frame's detection.
    bool CollidingWithPushable() const { return _collidingWithPushable; }
    bool CollidingWithEnoughSpeed() const { return _collidingWithEnoughSpeed; }
    CharacterPushable* CollidingPushable() const { return _collidingPushable.Get(); }

    void Initialization() override;
    void ProcessAbility() override;
    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;

protected:
    using Direction = CharacterControllerAbility::RaycastDirections;
    // The speed component a hit cast in `direction` is judged by: x for left and right, z for front and back,
    // y for up and down.
    static float SpeedAlong(Direction direction, platform::Vector3 speed);
    // This frame's detection rays: sets the two flags and the pushable met.
    void Detect(CharacterControllerAbility& controller, Character::CharacterTypes kind);
    // How much of the grid from that face can change the detection's answer: nothing, only whether a ray hits,
    // or every hit.
    enum class Grid { None, AnyHit, Full };
    Grid GridNeeded(const CharacterControllerAbility& controller, Direction direction, Character::CharacterTypes kind,
                    platform::Vector3 speed) const;

    bool _collidingWithPushable = false;
    bool _collidingWithEnoughSpeed = false;
    platform::Ref<CharacterPushable> _collidingPushable;
    // Kept for content written against them; no behaviour reads them.
    platform::Vector3 _raycastDirection{};
    platform::Vector3 _raycastOrigin{};
    bool _physicsInteraction = true;
    float _physicsPushForce = 0.0f;
};

}  // namespace GameEngine
