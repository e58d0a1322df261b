#include "game/projectiles/PathedProjectile.h"

#include <algorithm>
#include <array>

#include "game/sound/SoundSeam.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {
// Frames a projectile may rest against a wall before it ends without a contact (a wall the trigger pass misses,
// such as one it only touches edge on).
constexpr int MaxBlockedFrames = 2;
}  // namespace

void PathedProjectile::Awake() {
    // Room for a spawner's ignore list, so a copy's first shot in play allocates nothing.
    _ignoredObjects.reserve(8);
}

void PathedProjectile::Initialize(float speed, platform::LayerMask ignoredLayers,
                                  const std::vector<platform::Ref<platform::GameObject>>* ignoredObjects,
                                  float acceleration, platform::GameObject* destination, bool keepTrackOfDestination) {
    // Everything is set again: a projectile back from the pool carries nothing of its last flight.
    _speed = std::max(0.0f, speed);
    _acceleration = acceleration;
    _ignoredLayers = ignoredLayers;
    _ignoredObjects.clear();
    if (ignoredObjects) _ignoredObjects.assign(ignoredObjects->begin(), ignoredObjects->end());
    _destination.Reset(destination);
    _keepTrackOfDestination = keepTrackOfDestination && destination;
    _hasDestination = destination != nullptr;
    _hit = false;
    _blockedFrames = 0;
    if (destination) {
        _destinationAtLaunch = destination->GetTransform().Position();
        _target = _destinationAtLaunch;
        GetTransform().LookAt(_target);
    }
}

bool PathedProjectile::Counts(const platform::GameObject& object) const {
    if (&object == &GetGameObject()) return false;
    if (platform::LayerMask::Contains(_ignoredLayers, object.Layer())) return false;
    for (const auto& ignored : _ignoredObjects)
        if (ignored.Get() == &object) return false;
    return true;
}

void PathedProjectile::Step(platform::Vector3 step) {
    const float length = step.Magnitude();
    if (length <= 0.0f) return;
    const platform::Vector3 from = GetTransform().Position();
    std::array<platform::RaycastHit, 8> hits;
    const int n = platform::Physics::RaycastAll(from, step / length, hits, length, ~_ignoredLayers.Value);
    for (int i = 0; i < n; ++i) {
        const platform::GameObject& other = hits[static_cast<size_t>(i)].Collider->GetGameObject();
        if (!Counts(other) || other.GetTransform().IsChildOf(GetTransform())) continue;
        GetTransform().SetPosition(hits[static_cast<size_t>(i)].Point);
        ++_blockedFrames;
        return;
    }
    GetTransform().SetPosition(from + step);
}

void PathedProjectile::MoveToDestionation() {
    if (_keepTrackOfDestination) {
        platform::GameObject* destination = _destination.Get();
        // What it followed is gone: nothing left to reach, so it ends rather than fly on for ever.
        if (!destination) {
            Destroy();
            return;
        }
        _target = destination->GetTransform().Position();
    } else {
        _target = _destinationAtLaunch;
    }
    const float dt = platform::Time::DeltaTime();
    const platform::Vector3 position = GetTransform().Position();
    Step(platform::Vector3::MoveTowards(position, _target, _speed * dt) - position);
    _speed = std::max(0.0f, _speed + _acceleration * dt);
    if ((GetTransform().Position() - _target).SqrMagnitude() <= ArrivalDistanceSquared) Destroy();
}

void PathedProjectile::MoveForward() {
    const float dt = platform::Time::DeltaTime();
    Step(GetTransform().Forward() * (_speed * dt));
    _speed = std::max(0.0f, _speed + _acceleration * dt);
}

void PathedProjectile::Update() {
    PoolableObject::Update();
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (_blockedFrames > MaxBlockedFrames) {
        Destroy();
        return;
    }
    if (_blockedFrames > 0) {
        ++_blockedFrames;  // resting against what it hit until the trigger pass reports the contact
        return;
    }
    if (_hasDestination) MoveToDestionation();
    else MoveForward();
}

void PathedProjectile::OnContact(platform::BoxCollider& other) {
    if (Counts(other.GetGameObject())) _hit = true;
}

void PathedProjectile::OnTriggerEnter(platform::BoxCollider& other) { OnContact(other); }

void PathedProjectile::OnTriggerStay(platform::BoxCollider& other) { OnContact(other); }

void PathedProjectile::OnTriggerExit(platform::BoxCollider& other) { OnContact(other); }

void PathedProjectile::LateUpdate() {
    if (_hit) Destroy();
}

void PathedProjectile::Destroy() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    _hit = false;
    const platform::Transform& t = GetTransform();
    if (!DestroyEffect.IsEmpty()) DestroyEffect.Instantiate(t.Position(), t.Rotation());
    if (!ImpactSfx.IsEmpty()) PlaySfxAt(ImpactSfx, t.Position(), ImpactSfxVolume);
    PoolableObject::Destroy();
}

}  // namespace GameEngine
