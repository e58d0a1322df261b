/*
 * Moves the rig each LateUpdate towards a remembered point plus offsets. While following, that
 * point is refreshed from the target every frame; when following stops it stays fixed, and the rig
 * keeps easing towards it. The target comes from the scene setup, the LevelStart event or a search
 * in LateUpdate, and Start must have recorded the rig's position before the frozen axes are used.
 */
#include "game/camera/CameraFollow.h"

#include "game/camera/CameraPlayer.h"
#include "game/core/EventRegister.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Mathf;
using platform::Vector3;

// A player found at level start replaces any target already set; if none is found, the old target
// and point are kept.
void CameraFollow::OnKelEvent(EngineEvent engineEvent) {
    if (engineEvent.EventType != EngineEventTypes::LevelStart) return;
    if (platform::GameObject* player = CameraPlayer::Find()) {
        TargetToFollow = player;
        AdoptTarget();
    }
}

void CameraFollow::OnEnable() { EventRegister::KelEventStartListening<EngineEvent>(this); }

void CameraFollow::OnDisable() { EventRegister::KelEventStopListening<EngineEvent>(this); }

void CameraFollow::Start() {
    _startPosition = GetTransform().Position();
    if (TargetToFollow) AdoptTarget();
    StartFollowingAndChangeHeight();
}

// Seeds the remembered point whether or not the rig is following, so a rig that is not following
// still has a real place to hover over instead of the world origin.
void CameraFollow::AdoptTarget() {
    if (platform::GameObject* target = TargetToFollow.Get()) {
        _lastFollowingPosition = target->GetTransform().Position();
        _hasFollowedPoint = true;
    }
}

void CameraFollow::StartFollowingAndChangeHeight() {
    _isFollowing = true;
    _currentHeightAbove = HeightAboveWhenFollowing;
}

void CameraFollow::StopFollowingAndChangeHeight() {
    _isFollowing = false;
    _currentHeightAbove = HeightAboveWhenNotFollowing;
}

// Changes only the flag: the height last chosen by the AndChangeHeight variants stays in force.
void CameraFollow::StartFollowing() { _isFollowing = true; }

void CameraFollow::StopFollowing() { _isFollowing = false; }

void CameraFollow::LateUpdate() {
    // The level makes and places its player after this rig started; until then the rig stays where it is.
    if (!TargetToFollow) {
        if (platform::GameObject* player = CameraPlayer::Find()) TargetToFollow = player;
        else return;
    }
    // Covers a target first found in this method, or one assigned after Start.
    if (!_hasFollowedPoint) AdoptTarget();
    const Vector3 target = TargetToFollow->GetTransform().Position();
    if (_isFollowing) _lastFollowingPosition = target;

    const float dt = platform::Time::DeltaTime();
    const Vector3 own = GetTransform().Position();
    Vector3 next;
    // Moves a fraction of the remaining gap each frame: at rate 2 and a 0.02 s frame that is 0.04,
    // so a gap of 5 units closes by 0.2.
    next.y = Mathf::Lerp(own.y, _lastFollowingPosition.y + _currentHeightAbove, HeightDamping * dt);
    // A frozen axis is set straight to its start value, without damping or DistanceToTarget, so
    // other code cannot shift the rig along it for longer than a frame.
    next.x = FreezeX ? _startPosition.x
                     : Mathf::Lerp(own.x, _lastFollowingPosition.x + DistanceToTarget, SpeedDamping * dt);
    next.z = FreezeZ ? _startPosition.z
                     : Mathf::Lerp(own.z, _lastFollowingPosition.z + DistanceToTarget, SpeedDamping * dt);
    GetTransform().SetPosition(next);
}

}  // namespace GameEngine
