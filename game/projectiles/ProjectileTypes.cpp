/*
 * Describes the projectile components to the type registry, pairing each public setting with the
 * string that names it and exposing two methods as operations. The enum and the struct come first,
 * ahead of the pooler whose fields use them. Runtime state such as copy lists and countdowns is
 * left out, so only settings can be named from data.
 */
#include "game/projectiles/ProjectileTypes.h"

#include "game/projectiles/MultipleObjectPooler.h"
#include "game/projectiles/PathedProjectile.h"
#include "game/projectiles/PathedProjectileSpawner.h"
#include "game/projectiles/PoolableObject.h"
#include "game/projectiles/SimpleObjectPooler.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterProjectileTypes(platform::TypeRegistry& registry) {
    using Methods = MultipleObjectPooler::PoolingMethods;
    // These strings are what data uses for the values, so renaming one here means changing the
    // data that names it.
    registry.Enum<Methods>("PoolingMethods", {{"OriginalOrder", Methods::OriginalOrder},
                                              {"OriginalOrderSequential", Methods::OriginalOrderSequential},
                                              {"RandomBetweenObjects", Methods::RandomBetweenObjects},
                                              {"RandomPoolSizeBased", Methods::RandomPoolSizeBased}});
    // A plain struct rather than a component: it is the element type of the pooler's Pool list.
    registry.Struct<MultipleObjectPoolerObject>("MultipleObjectPoolerObject")
        .Field("ObjectToPool", &MultipleObjectPoolerObject::ObjectToPool)
        .Field("PoolSize", &MultipleObjectPoolerObject::PoolSize)
        .Field("PoolCanExpand", &MultipleObjectPoolerObject::PoolCanExpand)
        .Field("Enabled", &MultipleObjectPoolerObject::Enabled);

    registry.Register<SimpleObjectPooler>("SimpleObjectPooler")
        .Field("ObjectToPool", &SimpleObjectPooler::ObjectToPool)
        .Field("PoolSize", &SimpleObjectPooler::PoolSize)
        .Field("PoolCanExpand", &SimpleObjectPooler::PoolCanExpand);
    registry.Register<MultipleObjectPooler>("MultipleObjectPooler")
        .Field("Pool", &MultipleObjectPooler::Pool)
        .Field("PoolingMethod", &MultipleObjectPooler::PoolingMethod)
        .Field("CanPoolSameObjectTwice", &MultipleObjectPooler::CanPoolSameObjectTwice);

    // Destroy is virtual, so calling it through this member pointer on a PathedProjectile runs the
    // override, with its effect and sound.
    registry.Register<PoolableObject>("PoolableObject")
        .Field("LifeTime", &PoolableObject::LifeTime)
        .Field("OnSpawnComplete", &PoolableObject::OnSpawnComplete)
        .Operation("Destroy", &PoolableObject::Destroy);
    // Lists only what this class adds; LifeTime, OnSpawnComplete and Destroy are listed under its
    // base above.
    registry.Register<PathedProjectile>("PathedProjectile")
        .Field("DestroyEffect", &PathedProjectile::DestroyEffect)
        .Field("ImpactSfx", &PathedProjectile::ImpactSfx)
        .Field("ImpactSfxVolume", &PathedProjectile::ImpactSfxVolume);

    // The field strings repeat the members' spelling exactly, KeepTrackOfDestionation included.
    // The SpawnProjectile operation fires one extra shot without resetting the countdown, and does
    // nothing until the spawner has found its pooler.
    registry.Register<PathedProjectileSpawner>("PathedProjectileSpawner")
        .Field("MoveToDestination", &PathedProjectileSpawner::MoveToDestination)
        .Field("Destination", &PathedProjectileSpawner::Destination)
        .Field("KeepTrackOfDestionation", &PathedProjectileSpawner::KeepTrackOfDestionation)
        .Field("Speed", &PathedProjectileSpawner::Speed)
        .Field("Acceleration", &PathedProjectileSpawner::Acceleration)
        .Field("FireRate", &PathedProjectileSpawner::FireRate)
        .Field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect)
        .Field("IgnoredLayers", &PathedProjectileSpawner::IgnoredLayers)
        .Field("IgnoredObjects", &PathedProjectileSpawner::IgnoredObjects)
        .Field("FireSfx", &PathedProjectileSpawner::FireSfx)
        .Field("FireSfxVolume", &PathedProjectileSpawner::FireSfxVolume)
        .Operation("SpawnProjectile", &PathedProjectileSpawner::SpawnProjectile);
}

}  // namespace GameEngine
