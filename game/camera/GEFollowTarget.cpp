/*
 * Moves its object to the target's position plus an offset, in whichever of the three update
 * callbacks UpdateMode selects. Axes that are not followed take their value from the position
 * recorded at start or by StartFollowing.
 */
#include "game/camera/GEFollowTarget.h"

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Vector3;

void GEFollowTarget::Start() { SetInitialPosition(); }

void GEFollowTarget::StopFollowing() { Following = false; }

void GEFollowTarget::StartFollowing() {
    // Recording the position again makes unfollowed axes hold the place where following resumes,
    // not the original start.
    Following = true;
    SetInitialPosition();
}

void GEFollowTarget::SetInitialPosition() { _initialPosition = GetTransform().Position(); }

void GEFollowTarget::Update() {
    if (UpdateMode == Modes::Update) FollowTarget();
}

void GEFollowTarget::FixedUpdate() {
    if (UpdateMode == Modes::FixedUpdate) FollowTarget();
}

void GEFollowTarget::LateUpdate() {
    if (UpdateMode == Modes::LateUpdate) FollowTarget();
}

void GEFollowTarget::FollowTarget() {
    platform::GameObject* target = Target.Get();
    if (!target || !Following) return;
    _newTarget = target->GetTransform().Position() + Offset;
    if (!FollowX) _newTarget.x = _initialPosition.x;
    if (!FollowY) _newTarget.y = _initialPosition.y;
    if (!FollowZ) _newTarget.z = _initialPosition.z;
    platform::Transform& own = GetTransform();
    // The step is a share of the remaining distance: 0.02 seconds at speed 10 covers a fifth of
    // it.
    if (InterpolateMovement)
        own.SetPosition(Vector3::Lerp(own.Position(), _newTarget, platform::Time::DeltaTime() * InterpolationSpeed));
    else
        own.SetPosition(_newTarget);
}

}  // namespace GameEngine
