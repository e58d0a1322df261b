// Spawners, pools and projectiles on the shipped Projectile template: the rate of fire, flights to a destination
// (followed or not), what the projectiles ignore, a pool that may not grow, reuse with a fresh state, and the ways
// a flight used to go on for ever (a followed destination destroyed, a speed driven below zero).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/projectiles/PathedProjectile.h"
#include "game/projectiles/PathedProjectileSpawner.h"
#include "game/projectiles/SimpleObjectPooler.h"
#include "game/sound/SoundSeam.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::PathedProjectile;
using GameEngine::PathedProjectileSpawner;
using GameEngine::SimpleObjectPooler;
using platform::GameObject;
using platform::Vector3;

// A test builds its spawner with Spawner(), steps the world once so that the pool has its copies,
// fires through SpawnProjectile() and reads the result from Shot(), the pool's counts or the
// recorded sounds. Spawner() overwrites `pool`, so both Shot() and the counts refer to the spawner
// built last.
class Projectiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Sounds are recorded by clip path instead of being played, and the caller gets an empty
        // source back. A request without a clip is stored as an empty string. The lambda holds
        // `this`, so TearDown has to clear it before the fixture goes away.
        GameEngine::SoundSeam::SetHandler([this](const GameEngine::SfxRequest& r) {
            sounds.push_back(r.Clip ? r.Clip->Path : std::string());
            return platform::Ref<platform::AudioSource>();
        });
    }
    void TearDown() override { GameEngine::SoundSeam::SetHandler({}); }

    // A spawner at the origin facing +z with a pool of `size` Projectile copies.
    PathedProjectileSpawner& Spawner(int size, bool expand = false) {
        GameObject& object = world.Create("Spawner");
        pool = &object.AddComponent<SimpleObjectPooler>();
        pool->ObjectToPool.Name = "Projectile";
        pool->PoolSize = size;
        pool->PoolCanExpand = expand;
        auto& spawner = object.AddComponent<PathedProjectileSpawner>();
        spawner.Speed = 5.0f;
        spawner.FireRate = 100.0f;  // fired by hand unless a test sets a rate
        // Without a destination a shot flies straight along the spawner's +z, so its distance can
        // be read from z alone.
        spawner.MoveToDestination = false;
        return spawner;
    }
    // Aims the spawner at a new object at `position`, followed or not.
    GameObject& AimAt(PathedProjectileSpawner& spawner, Vector3 position, bool follow) {
        GameObject& target = At("Target", position);
        spawner.MoveToDestination = true;
        spawner.KeepTrackOfDestionation = follow;
        spawner.Destination.Reset(&target);
        return target;
    }
    GameObject& At(const char* name, Vector3 position) {
        GameObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    GameObject& Wall(Vector3 position) {
        GameObject& wall = At("Wall", position);
        // AnIgnoredLayerIsFlownThrough masks this same layer number, so the two have to change
        // together.
        wall.SetLayer(8);
        // The box is thin along z, the direction of flight: a wall at z = 3 reaches from 2.75 to
        // 3.25.
        wall.AddComponent<platform::BoxCollider>().Size = {4, 4, 0.5f};
        return wall;
    }
    // Finds a copy by its place in the pool, whether it is out or back. The result is null when
    // the copy is gone or has no PathedProjectile. The tests use it unchecked, so they may ask
    // only for copies the pool has already made.
    PathedProjectile* Shot(int i) const {
        GameObject* copy = pool->Pooled()[static_cast<size_t>(i)].Get();
        return copy ? copy->GetComponent<PathedProjectile>() : nullptr;
    }

    // The content is declared before the world, so it is there when the world is built and
    // outlives it on the way down.
    tesmora::test::ShippedContent content;
    tesmora::test::TestWorld world;
    SimpleObjectPooler* pool = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(Projectiles, AFireRateOfTwoFiresTwoSecondsAfterTheStartThenEveryTwo) {
    auto& spawner = Spawner(5);
    spawner.FireRate = 2.0f;
    // The four checks fall at 1.95, 2.05, 3.9 and 4.1 s, just before and after the shots due at
    // about 2 and 4 s.
    world.StepSeconds(1.95f);
    EXPECT_EQ(pool->OutCount(), 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(pool->OutCount(), 1);
    world.StepSeconds(1.85f);
    EXPECT_EQ(pool->OutCount(), 1);
    world.StepSeconds(0.2f);  // the countdown starts again in the frame of the shot: within a frame of 4 s
    EXPECT_EQ(pool->OutCount(), 2);
}

TEST_F(Projectiles, AShotAtADestinationTenAwayAtFiveReturnsAfterTwoSecondsWithItsEffectAndSound) {
    auto& spawner = Spawner(1);
    AimAt(spawner, {0, 0, 10}, false);
    // The step lets the pool make its copy; the lines below need Shot(0) to exist.
    world.Step(1);
    // The effect and sound are set on the copy, not on the template. With a pool of one, this copy
    // is certain to be the one fired.
    Shot(0)->DestroyEffect.Name = "HitSpark";
    Shot(0)->ImpactSfx = platform::AssetPath{"Audio/Sfx/ProjectileImpact.ogg"};
    spawner.FireSfx = platform::AssetPath{"Audio/Sfx/ProjectileFire.ogg"};
    spawner.SpawnProjectile();
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio/Sfx/ProjectileFire.ogg"}));
    // The flight takes 10 / 5 = 2 s, so the copy is still out at 1.9 s and back by 2.1 s.
    world.StepSeconds(1.9f);
    EXPECT_EQ(pool->OutCount(), 1);
    world.StepSeconds(0.2f);
    EXPECT_EQ(pool->OutCount(), 0);
    EXPECT_NE(GameObject::Find("HitSpark"), nullptr);
    EXPECT_EQ(sounds.back(), "Audio/Sfx/ProjectileImpact.ogg");
}

TEST_F(Projectiles, AFollowedDestinationIsChasedAndAnUnfollowedOneIsWhereItWasAtTheShot) {
    // Both rounds share one world, so the end of each round has to clear away what it made.
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        auto& spawner = Spawner(1);
        GameObject& target = AimAt(spawner, {0, 0, 10}, follow);
        world.Step(1);
        spawner.SpawnProjectile();
        world.StepSeconds(0.5f);
        // The shot is near z = 2.5 by now. Chasing straight at (6, 0, 10) for another 2.5 units
        // takes it about 1.6 sideways, well over the 0.1 checked below; a shot that isn't
        // following keeps x at 0.
        target.GetTransform().SetPosition({6, 0, 10});
        world.StepSeconds(0.5f);
        PathedProjectile* shot = Shot(0);
        EXPECT_EQ(shot->Target(), follow ? Vector3(6, 0, 10) : Vector3(0, 0, 10));
        EXPECT_EQ(shot->GetTransform().Position().x > 0.1f, follow);
        GameObject::Destroy(spawner.GetGameObject());
        GameObject::Destroy(target);
        // The shot is destroyed by itself as well as its spawner, and the step below completes the
        // round, so the next one doesn't meet leftovers in its path.
        GameObject::Destroy(shot->GetGameObject());
        world.Step(1);
    }
}

TEST_F(Projectiles, AnIgnoredObjectIsFlownThroughAndAnyOtherEndsTheFlight) {
    for (bool ignored : {true, false}) {
        SCOPED_TRACE(ignored);
        auto& spawner = Spawner(1);
        GameObject& wall = Wall({0, 0, 3});
        // The entry is added before the shot is fired, so the flight knows about it from its first
        // frame.
        if (ignored) spawner.IgnoredObjects.emplace_back(&wall);
        world.Step(1);
        spawner.SpawnProjectile();
        world.StepSeconds(1.5f);  // 7.5 units: well past the wall
        GameObject& shot = Shot(0)->GetGameObject();
        EXPECT_EQ(shot.ActiveSelf(), ignored);
        // The distance is checked only for the shot that is still flying; the other one stopped at
        // the wall near z = 3.
        if (ignored) {
            EXPECT_GT(shot.GetTransform().Position().z, 7.0f);
        }
        GameObject::Destroy(spawner.GetGameObject());
        GameObject::Destroy(wall);
        GameObject::Destroy(shot);
        world.Step(1);
    }
}

TEST_F(Projectiles, AnIgnoredLayerIsFlownThrough) {
    auto& spawner = Spawner(1);
    Wall({0, 0, 3});
    // IgnoredObjects stays empty here, so the layer alone has to let the shot through.
    spawner.IgnoredLayers = platform::LayerMask::Bit(8);
    world.Step(1);
    spawner.SpawnProjectile();
    world.StepSeconds(1.5f);
    EXPECT_TRUE(Shot(0)->GetGameObject().ActiveSelf());
}

TEST_F(Projectiles, AFastShotStopsAtAThinWallInsteadOfSkippingIt) {
    // 60 units a second is a unit a frame, twice the wall's thickness: between two trigger passes the box would
    // jump over it; the ray along each step catches it.
    auto& spawner = Spawner(1);
    spawner.Speed = 60.0f;
    GameObject& wall = Wall({0, 0, 5.3f});
    wall.GetComponent<platform::BoxCollider>()->Size = {4, 4, 0.1f};
    world.Step(1);
    spawner.SpawnProjectile();
    // Ten frames would carry an unhindered shot 10 units, well beyond the wall at 5.3.
    world.Step(10);
    EXPECT_FALSE(Shot(0)->GetGameObject().ActiveSelf());
    // The copy keeps its last position while inactive, which shows on which side of the wall the
    // flight ended.
    EXPECT_LT(Shot(0)->GetTransform().Position().z, 5.3f);
}

TEST_F(Projectiles, APoolThatMayNotGrowSkipsTheShotsBeyondItsCopies) {
    auto& spawner = Spawner(3);
    world.Step(1);
    // All four shots are fired within one frame. No trigger pass runs in between, so the shots
    // can't end on each other at the shared start and free a copy early.
    for (int i = 0; i < 4; ++i) spawner.SpawnProjectile();
    EXPECT_EQ(pool->OutCount(), 3);
    EXPECT_EQ(pool->CopyCount(), 3);
}

TEST_F(Projectiles, APoolThatMayGrowMakesACopyWhenAllAreOut) {
    auto& spawner = Spawner(1, true);
    world.Step(1);
    spawner.SpawnProjectile();
    // Fired before any step, so the first copy is certainly still out and the pool has to go from
    // 1 copy to 2.
    spawner.SpawnProjectile();
    EXPECT_EQ(pool->OutCount(), 2);
    EXPECT_EQ(pool->CopyCount(), 2);
}

TEST_F(Projectiles, AShotBackFromThePoolStartsAfresh) {
    auto& spawner = Spawner(1);
    // Acceleration makes leftover speed visible: the shot covers the 5.75 units to the wall in
    // about 0.55 s and is then doing about 16 u/s, so the 5 read after the second shot must have
    // been set anew.
    spawner.Acceleration = 20.0f;
    Wall({0, 0, 6});
    world.Step(1);
    spawner.SpawnProjectile();
    world.StepSeconds(1.5f);
    ASSERT_FALSE(Shot(0)->GetGameObject().ActiveSelf()) << "the wall ended the first flight";
    spawner.SpawnProjectile();
    PathedProjectile* again = Shot(0);
    ASSERT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(again->Speed(), 5.0f);
    EXPECT_EQ(again->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(again->LifeLeft(), again->LifeTime);
    // One frame runs a trigger pass, where a remembered contact with the wall would end the new
    // flight.
    world.Step(1);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf()) << "no contact of the last flight carried over";
}

TEST_F(Projectiles, AFollowedDestinationDestroyedInFlightEndsTheShotWithItsSound) {
    auto& spawner = Spawner(1);
    GameObject& target = AimAt(spawner, {0, 0, 20}, true);
    world.Step(1);
    Shot(0)->ImpactSfx = platform::AssetPath{"Audio/Sfx/ProjectileImpact.ogg"};
    spawner.SpawnProjectile();
    world.StepSeconds(0.5f);
    // After half a second the shot has flown about 2.5 of its 20 units, so arriving can't be what
    // ends it.
    GameObject::Destroy(target);
    world.Step(1);
    EXPECT_FALSE(Shot(0)->GetGameObject().ActiveSelf());
    // FireSfx is unset and leaves no entry, not even an empty one, so the impact is the only sound
    // in the list.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio/Sfx/ProjectileImpact.ogg"}));
}

TEST_F(Projectiles, ANegativeAccelerationStopsTheShotAndNeverSendsItBack) {
    auto& spawner = Spawner(1);
    spawner.Acceleration = -10.0f;  // 5 u/s lost in half a second
    world.Step(1);
    spawner.SpawnProjectile();
    world.StepSeconds(0.6f);
    const float stopped = Shot(0)->GetTransform().Position().z;
    EXPECT_EQ(Shot(0)->Speed(), 0.0f);
    world.StepSeconds(1.0f);
    // The exact comparison is intended: at a speed of exactly 0 the position must not drift at
    // all, let alone run backwards.
    EXPECT_EQ(Shot(0)->GetTransform().Position().z, stopped);
    // 5 u/s slowing by 10 u/s² covers 5² / (2 x 10) = 1.25 units (within a frame's step).
    EXPECT_NEAR(stopped, 1.25f, 0.1f);
}

TEST_F(Projectiles, ASpawnerWithoutAPoolSaysSoAndFiresNothing) {
    // The capture is opened before the spawner exists, so the warning is caught whether it comes
    // on creation or on the first frame.
    platform::LogCapture log;
    auto& spawner = world.Create("Bare").AddComponent<PathedProjectileSpawner>();
    // A short rate gives the spawner several chances to fire within the second, so the missing
    // pool is met by real attempts.
    spawner.FireRate = 0.1f;
    world.StepSeconds(1.0f);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, std::string("Bare") + PathedProjectileSpawner::NoPoolWarning));
    EXPECT_EQ(spawner.Pooler(), nullptr);
}

}  // namespace
