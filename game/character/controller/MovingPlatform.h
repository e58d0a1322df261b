#pragma once
// A path mover that can be made to wait for its rider or for a script: it moves only while the player stands
// on its top (when asked to) and only after a script or trigger zone has authorised it (when asked to).
// Trigger zones of the level reach it through the Check… and OnTriggerZone… entry points.

#include "game/character/controller/PathMovement.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
}

namespace GameEngine {

class CharacterControllerAbility;

class MovingPlatform : public PathMovement {
public:
    /// Moves only while a recorded controller stands on the top (its bottom within 0.05 of it).
    bool OnlyMovesWhenPlayerIsColliding = false;
    /// Leaving the trigger zone sends the platform back along its path.
    bool ReturnWhenTriggerZoneExit = false;
    /// Moves only once authorised (AuthorizeMovement or a trigger zone).
    bool ScriptActivated = false;

    void Initialization() override;
    bool CanMove() const override;

    virtual void SetMovementAuthorization(bool status);
    virtual void AuthorizeMovement();
    virtual void ForbidMovement();
    virtual void ToggleMovementAuthorization();
    // Records (or forgets) the controller carried by the collider; others are ignored. Null is ignored.
    virtual void CheckColliderOnEnter(platform::BoxCollider* collider);
    virtual void CheckColliderOnExit(platform::BoxCollider* collider);
    virtual void OnTriggerZoneEnter();
    virtual void OnTriggerZoneExit();
    // Starts the walk afresh from the first point, heading in `direction` (+1 / -1).
    virtual void ResetMovement(int direction);

    bool MovementAuthorized() const { return _scriptActivatedAuthorization; }
    bool CollidingWithPlayer() const { return _collidingWithPlayer; }

protected:
    // How far below the top a rider's feet may be and still count as on it, in world units.
    static constexpr float _toleranceY = 0.05f;

    // The top of the platform: its collider's world bounds maximum y, else its position y.
    float PlatformTopY() const;

    platform::Ref<platform::BoxCollider> _collider;
    bool _scriptActivatedAuthorization = false;
    platform::Ref<CharacterControllerAbility> _collidingController;
    bool _collidingWithPlayer = false;
};

}  // namespace GameEngine
