/*
 * Counts down in game time and, at each expiry, takes an inactive copy from the pooler beside it,
 * places it, sets up its flight and only then activates it. Start finds the pooler and sets the
 * first countdown. SpawnProjectile can also be called directly, which leaves the countdown as it
 * was.
 */
#include "game/projectiles/PathedProjectileSpawner.h"

#include "game/projectiles/MultipleObjectPooler.h"
#include "game/projectiles/PathedProjectile.h"
#include "game/projectiles/SimpleObjectPooler.h"
#include "game/sound/SoundSeam.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

void PathedProjectileSpawner::Start() { Initialization(); }

void PathedProjectileSpawner::Initialization() {
    _nextShotInSeconds = FireRate;
    if (_poolInitialized) return;
    // A simple pool wins when both are there.
    if (auto* simple = GetComponent<SimpleObjectPooler>()) _objectPooler = simple;
    else if (auto* multiple = GetComponent<MultipleObjectPooler>()) _objectPooler = multiple;
    if (!_objectPooler) {
        platform::Log::Warning(GetGameObject().Name() + NoPoolWarning);
        return;
    }
    _poolInitialized = true;
}

void PathedProjectileSpawner::Update() {
    if (!_objectPooler) return;
    _nextShotInSeconds -= platform::Time::DeltaTime();
    if (_nextShotInSeconds > 0.0f) return;
    // The overshoot is not carried over: with FireRate 0.1 and frames of 0.04 s, the countdown
    // passes 0 on the third frame, so shots come 0.12 s apart.
    _nextShotInSeconds = FireRate;
    SpawnProjectile();
}

void PathedProjectileSpawner::SpawnProjectile() {
    if (!_objectPooler) return;
    platform::GameObject* shot = _objectPooler->GetPooledObject();
    if (!shot) return;
    const platform::Transform& at = GetTransform();
    shot->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
    if (auto* projectile = shot->GetComponent<PathedProjectile>())
        projectile->Initialize(Speed, IgnoredLayers, &IgnoredObjects, Acceleration,
                               MoveToDestination ? Destination.Get() : nullptr,
                               MoveToDestination && KeepTrackOfDestionation);
    if (!SpawnEffect.IsEmpty()) SpawnEffect.Instantiate(at.Position(), at.Rotation());
    if (!FireSfx.IsEmpty()) PlaySfxAt(FireSfx, at.Position(), FireSfxVolume);
    // Activation comes after placement and Initialize, so the copy does not go live with the
    // position, target or hit state of its last flight.
    shot->SetActive(true);
    if (auto* poolable = shot->GetComponent<PoolableObject>()) poolable->OnSpawnComplete.Invoke(shot);
}

}  // namespace GameEngine
