#pragma once
// Fires projectiles from the pool on its own object at a fixed rate: straight ahead, or at a destination (followed
// when KeepTrackOfDestionation). The first shot comes FireRate seconds after it starts. Without a pool it says so
// once and fires nothing.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class ObjectPooler;

class PathedProjectileSpawner : public platform::Component {
public:
    /// Aim at Destination; otherwise fly along the spawner's forward axis.
    bool MoveToDestination = true;
    /// What the projectiles fly to.
    platform::Ref<platform::GameObject> Destination;
    /// Follow the destination if it moves after the shot.
    bool KeepTrackOfDestionation = false;
    /// Units per second at launch.
    float Speed = 5.0f;
    /// Units per second per second; negative slows the projectile down to a stop, never backwards.
    float Acceleration = 0.0f;
    /// s between shots; 0 or below fires every frame.
    float FireRate = 1.0f;
    /// Made at the spawner at each shot; none when empty.
    platform::TemplateRef SpawnEffect;
    /// Layers the projectiles pass through.
    platform::LayerMask IgnoredLayers;
    /// Objects the projectiles pass through (the spawner's own body, say).
    std::vector<platform::Ref<platform::GameObject>> IgnoredObjects;
    /// Played at the spawner at each shot ("Audio/Sfx/ProjectileFire.ogg"); none when empty.
    platform::AssetPath FireSfx;
    /// 0..1, volume of FireSfx.
    float FireSfxVolume = 1.0f;

    static constexpr const char* NoPoolWarning =
        " : no object pooler (simple or multiple) is attached to this Projectile Weapon, it won't be able to shoot "
        "anything.";

    void Start() override;
    void Update() override;

    void Initialization();
    void SpawnProjectile();

    ObjectPooler* Pooler() const { return _objectPooler; }
    float NextShotInSeconds() const { return _nextShotInSeconds; }

private:
    ObjectPooler* _objectPooler = nullptr;
    float _nextShotInSeconds = 0.0f;
    bool _poolInitialized = false;
};

}  // namespace GameEngine
