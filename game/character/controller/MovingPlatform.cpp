/*
 * Holds a path mover back behind two optional conditions, a rider on top and an authorisation
 * flag, both answered in CanMove. The collider hooks keep the rider record and the script or
 * trigger zone calls set the flag, which the next CanMove reads. Until Initialization has cached
 * the collider, the top is taken from the object's position.
 */
#include "game/character/controller/MovingPlatform.h"

#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/physics/BoxCollider.h"

namespace GameEngine {

void MovingPlatform::Initialization() {
    PathMovement::Initialization();
    _collider = GetComponent<platform::BoxCollider>();
    _scriptActivatedAuthorization = false;
}

float MovingPlatform::PlatformTopY() const {
    if (platform::BoxCollider* collider = _collider.Get()) return collider->WorldBounds().Max().y;
    return GetTransform().Position().y;
}

bool MovingPlatform::CanMove() const {
    if (OnlyMovesWhenPlayerIsColliding) {
        CharacterControllerAbility* rider = _collidingController.Get();
        if (!_collidingWithPlayer || !rider) return false;
        // Feet a little below the top still count (the rider may sink into it by a rounding step); a body that
        // merely brushes the side does not.
        if (rider->ColliderBottomPosition().y < PlatformTopY() - _toleranceY) return false;
    }
    if (ScriptActivated) return _scriptActivatedAuthorization;
    return true;
}

void MovingPlatform::SetMovementAuthorization(bool status) { _scriptActivatedAuthorization = status; }
void MovingPlatform::AuthorizeMovement() { _scriptActivatedAuthorization = true; }
void MovingPlatform::ForbidMovement() { _scriptActivatedAuthorization = false; }
void MovingPlatform::ToggleMovementAuthorization() { _scriptActivatedAuthorization = !_scriptActivatedAuthorization; }

void MovingPlatform::CheckColliderOnEnter(platform::BoxCollider* collider) {
    if (!collider) return;
    if (auto* controller = collider->GetComponent<CharacterControllerAbility>()) {
        _collidingController = controller;
        _collidingWithPlayer = true;
    }
}

void MovingPlatform::CheckColliderOnExit(platform::BoxCollider* collider) {
    if (!collider) return;
    if (collider->GetComponent<CharacterControllerAbility>()) {
        _collidingController.Reset();
        _collidingWithPlayer = false;
    }
}

void MovingPlatform::OnTriggerZoneEnter() {
    AuthorizeMovement();
    if (ReturnWhenTriggerZoneExit) ResetMovement(1);
}

void MovingPlatform::OnTriggerZoneExit() {
    if (!ReturnWhenTriggerZoneExit) return;
    // The way back needs authorisation too, so a ForbidMovement made while the zone was occupied
    // does not stop it.
    AuthorizeMovement();
    ResetMovement(-1);
}

void MovingPlatform::ResetMovement(int direction) {
    _endReached = false;
    _currentPoint = GetPathEnumerator();
    // Advance before reading Current, so _previousPoint holds the point the new walk lands on. The
    // direction is set last so that the requested heading stands after the restart.
    AdvancePoint();
    _previousPoint = _currentPoint.Current();
    ChangeDirection(direction);
}

}  // namespace GameEngine
