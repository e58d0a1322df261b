#pragma once
// A pooled projectile moved by its transform: straight ahead, or towards a destination (followed if asked),
// speeding up by its acceleration (its speed never drops below 0). It stops against what its step would pass
// through (a ray along the step, so a fast shot cannot skip a thin wall between two trigger passes) and ends, back
// to its pool, on the next contact its trigger box reports with something it does not ignore, when it reaches its
// destination, or when a followed destination is gone. The contact is acted on after every component of the
// object has heard it, so a KillOnTouch beside it always gets the player first.

#include <vector>

#include "game/projectiles/PoolableObject.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class PathedProjectile : public PoolableObject {
public:
    /// Made where the projectile ends; none when empty.
    platform::TemplateRef DestroyEffect;
    /// Played where the projectile ends ("Audio/Sfx/ProjectileImpact.ogg"); none when empty.
    platform::AssetPath ImpactSfx;
    /// 0..1, volume of ImpactSfx.
    float ImpactSfxVolume = 1.0f;

    // Squared distance to the target under which it has arrived.
    static constexpr float ArrivalDistanceSquared = 0.0001f;

    void Awake() override;
    void Destroy() override;
    void Initialize(float speed, platform::LayerMask ignoredLayers,
                    const std::vector<platform::Ref<platform::GameObject>>* ignoredObjects, float acceleration,
                    platform::GameObject* destination, bool keepTrackOfDestination);
    void MoveToDestionation();
    void MoveForward();

    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::BoxCollider& other) override;
    void OnTriggerStay(platform::BoxCollider& other) override;
    // A contact that ends before this component heard it begin (a KillOnTouch before it took the player out of
    // the level in the same delivery) still counts.
    void OnTriggerExit(platform::BoxCollider& other) override;

    float Speed() const { return _speed; }
    bool HasDestination() const { return _hasDestination; }
    platform::Vector3 Target() const { return _target; }
    // Whether the contact with `object` counts (not on an ignored layer, not an ignored object, not itself).
    bool Counts(const platform::GameObject& object) const;

private:
    // Moves by `step` unless something solid lies on the way; then stops on it.
    void Step(platform::Vector3 step);
    void OnContact(platform::BoxCollider& other);

    platform::Ref<platform::GameObject> _destination;
    float _speed = 0.0f;
    float _acceleration = 0.0f;
    bool _keepTrackOfDestination = false;
    bool _hasDestination = false;
    platform::Vector3 _destinationAtLaunch;
    platform::Vector3 _target;
    platform::LayerMask _ignoredLayers;
    std::vector<platform::Ref<platform::GameObject>> _ignoredObjects;
    bool _hit = false;       // a contact this frame: ends in LateUpdate
    int _blockedFrames = 0;  // frames spent stopped against something the trigger pass has not reported yet
};

}  // namespace GameEngine
