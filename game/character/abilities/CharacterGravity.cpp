#include "game/character/abilities/CharacterGravity.h"

#include <algorithm>
#include <cmath>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/GravityZone.h"
#include "game/core/ExtensionMethods.h"
#include "game/debug/DebugHelper.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

void CharacterGravity::Initialization() {
    CharacterAbility::Initialization();
    _currentAngle = InitialGravityAngle;
    _followedAngle = InitialGravityAngle;
    _rotationDirection = 1.0f;
    // Entering a zone happens mid-play: room for a few nested zones up front keeps those frames allocation-free.
    _zones.reserve(4);
    ApplyRotation();
}

GravityZone* CharacterGravity::CurrentZone() const {
    if (!SubjectToGravityZones) return nullptr;
    const double now = platform::Time::GameTimeExact();
    // The zone entered last holds, as long as it is alive and the character is inside or only just left.
    for (auto it = _zones.rbegin(); it != _zones.rend(); ++it) {
        GravityZone* zone = it->Zone.Get();
        // Checked here as well as in CleanGravityZones, because callers can ask between two
        // cleanings.
        if (!zone || !zone->IsActiveAndEnabled()) continue;
        // With a buffer of 0.1, a zone left at 5.00 s still wins at 5.08 s over one entered
        // earlier, and gives way by 5.20 s.
        if (it->LeftAt < 0.0 || now - it->LeftAt <= InactiveBufferDuration) return zone;
    }
    return nullptr;
}

bool CharacterGravity::GravityOverridden() const { return CurrentZone() != nullptr; }

float CharacterGravity::TargetGravityAngle() const {
    if (const GravityZone* zone = CurrentZone()) return zone->GravityDirectionAngle;
    return InitialGravityAngle;
}

void CharacterGravity::Update() {
    if (!_abilityInitialized) return;
    DrawGravityDebug();
    CleanGravityZones();
    ComputeGravityPoints();
    UpdateGravity();
}

void CharacterGravity::OnTriggerEnter(platform::BoxCollider& other) {
    if (!SubjectToGravityZones) return;
    GravityZone* zone = ExtensionMethods::GetComponentNoAlloc<GravityZone>(other.GetGameObject());
    if (!zone) return;
    // Entering again moves the zone to the end: the latest entered zone decides.
    std::erase_if(_zones, [zone](const ZoneEntry& e) { return e.Zone.Get() == zone; });
    _zones.push_back({zone, -1.0});
}

void CharacterGravity::OnTriggerExit(platform::BoxCollider& other) {
    // Runs even with SubjectToGravityZones off, so a zone left meanwhile does not count as still
    // occupied when the flag comes back on.
    GravityZone* zone = ExtensionMethods::GetComponentNoAlloc<GravityZone>(other.GetGameObject());
    if (!zone) return;
    for (ZoneEntry& e : _zones)
        if (e.Zone.Get() == zone) e.LeftAt = platform::Time::GameTimeExact();
}

void CharacterGravity::DrawGravityDebug() {
    if (!DrawDebugGravityArrow || !DebugHelper::DrawingEnabled()) return;
    DebugHelper::DebugDrawArrow(GetTransform().Position(), GravityDirection(), GravityArrowColor, GravityArrowLength,
                                0.2f, 35.0f);
}

platform::Vector3 CharacterGravity::GravityDirection() const {
    // Down, turned with the body about the world z axis.
    return platform::Quaternion::Euler(0.0f, 0.0f, _currentAngle) * platform::Vector3::Down();
}

void CharacterGravity::CleanGravityZones() {
    const double now = platform::Time::GameTimeExact();
    // A zone that is switched off loses its entry; switching it on again has no effect until
    // another OnTriggerEnter.
    std::erase_if(_zones, [&](const ZoneEntry& e) {
        const GravityZone* zone = e.Zone.Get();
        return !zone || !zone->IsActiveAndEnabled() || (e.LeftAt >= 0.0 && now - e.LeftAt > InactiveBufferDuration);
    });
}

void CharacterGravity::ComputeGravityPoints() {
    // Gravity points (an attractor with a DistanceOfEffect) are not part of this build: only zones override.
}

void CharacterGravity::UpdateGravity() {
    const float target = TargetGravityAngle();
    if (target != _followedAngle) {
        const float previous = _followedAngle;
        // Stored before the call, so GravityChanged runs once per change even when the turn takes
        // many frames.
        _followedAngle = target;
        GravityChanged(previous, target);
    }

    if (RotationSpeed == 0.0f) {
        _currentAngle = target;
    } else {
        float delta = Mathf::DeltaAngle(_currentAngle, target);
        // At exactly 180 both ways are equally long. From 0 to 180 with direction +1 the nudge
        // gives 0.1 and leaves a delta of 179.9, so the body keeps turning the same way.
        if (std::fabs(std::fabs(delta) - 180.0f) < 1e-4f) {
            _currentAngle += HalfTurnNudge * _rotationDirection;
            delta = Mathf::DeltaAngle(_currentAngle, target);
        }
        const float step = platform::Time::DeltaTime() * RotationSpeed * _rotationSpeedMultiplier;
        // A step that would pass the target lands on it, so the body does not swing around it.
        // With dt 0.02 and RotationSpeed 0.5 the step is 10 degrees: a delta of 8 finishes, one of
        // 25 leaves 15.
        if (std::fabs(delta) <= step) {
            _currentAngle = target;
        } else {
            _rotationDirection = delta > 0.0f ? 1.0f : -1.0f;
            _currentAngle += _rotationDirection * step;
        }
    }
    ApplyRotation();
}

void CharacterGravity::GravityChanged(float previous, float next) {
    CharacterControllerAbility* controller = _controller.Get();
    if (controller) {
        switch (TransitionForcesMode) {
            case TransitionForcesModes::Reset: controller->SetForce(Vector3::Zero()); break;
            case TransitionForcesModes::Adapt:
                controller->SetForce(Quaternion::Euler(0.0f, 0.0f, Mathf::DeltaAngle(previous, next)) * controller->Speed());
                break;
            case TransitionForcesModes::Nothing: break;
        }
    }
    if (ResetCharacterStateOnGravityChange && _movement) _movement->ChangeState(MovementStates::Idle);
    // Heard when a zone takes hold (its start sound, then its loop while it holds) and when it lets go.
    if (next != InitialGravityAngle) {
        if (previous == InitialGravityAngle) {
            PlayAbilityStartSfx();
            PlayAbilityUsedSfx();
        }
    } else {
        PlayAbilityStopSfx();
        StopAbilityUsedSfx();
    }
}

void CharacterGravity::ApplyRotation() {
    // The body of the character turns (the character's own object); its facing about y is kept.
    platform::Transform& body = _character ? _character->GetTransform() : GetTransform();
    const Vector3 euler = body.LocalEulerAngles();
    const Quaternion turned = Quaternion::Euler(euler.x, euler.y, _currentAngle);
    const platform::BoxCollider* box = ExtensionMethods::GetComponentNoAlloc<platform::BoxCollider>(body.GetGameObject());
    if (!box || Mathf::DeltaAngle(euler.z, _currentAngle) == 0.0f) {
        body.SetLocalRotation(turned);
        return;
    }
    // The pivot sits at the feet: turning about it would swing a body standing on the floor down through the
    // floor (and one on a ceiling up through the ceiling). It turns about its box's centre instead.
    const Vector3 centre = body.TransformPoint(box->Center);
    body.SetLocalRotation(turned);
    body.SetPosition(body.Position() + centre - body.TransformPoint(box->Center));
}

}  // namespace GameEngine
