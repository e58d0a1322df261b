#pragma once
// Moves a camera rig after the player with damping, at one height while following and another (from the last
// followed point) when following stops. The player becomes the target when the level starts; until there is
// a target the rig waits where it is.

#include "game/core/EventListener.h"
#include "game/core/events/EngineEvent.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class CameraFollow : public platform::Component, public EventListener<EngineEvent> {
public:
    /// What is followed; replaced by the level's player when the level starts.
    platform::Ref<platform::GameObject> TargetToFollow;
    /// World units added to the target's x and z on the axes that follow.
    float DistanceToTarget = 0.0f;
    /// World units above the target while following.
    float HeightAboveWhenFollowing = 0.0f;
    /// World units above the last followed point while not following.
    float HeightAboveWhenNotFollowing = 5.0f;
    /// Per second: horizontal smoothing rate (1 / rate is roughly the catch-up time).
    float SpeedDamping = 2.0f;
    /// Per second: vertical smoothing rate.
    float HeightDamping = 2.0f;
    /// Keep the x the rig started at.
    bool FreezeX = true;
    /// Keep the z the rig started at.
    bool FreezeZ = false;

    std::string TypeName() const override { return "CameraFollow"; }

    bool IsFollowing() const { return _isFollowing; }
    float CurrentHeightAbove() const { return _currentHeightAbove; }
    platform::Vector3 LastFollowingPosition() const { return _lastFollowingPosition; }

    void OnKelEvent(EngineEvent engineEvent) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    virtual void StartFollowingAndChangeHeight();
    virtual void StopFollowingAndChangeHeight();
    virtual void StartFollowing();
    virtual void StopFollowing();

protected:
    // Takes the target's place as the first followed point once a target is known.
    void AdoptTarget();

    platform::Vector3 _startPosition{};
    platform::Vector3 _lastFollowingPosition{};
    bool _isFollowing = false;
    float _currentHeightAbove = 0.0f;
    bool _hasFollowedPoint = false;
};

}  // namespace GameEngine
