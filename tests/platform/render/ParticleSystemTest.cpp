// ParticleSystem: emission counts from bursts and rate, stopping, clean-up of finished one-shot effects, and
// determinism of the seeded simulation.

#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

// Gives each test its own world and one way to build effects, so that frame counts start from zero
// and particle counts depend only on what the test sets.
class ParticleFixture : public ::testing::Test {
protected:
    // Built as a template copy is: settings in place before the system is enabled (and plays on awake).
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup, std::string name = "Effect") {
        // The batch lasts until Make returns, so the system is enabled only after setup has run.
        // Without it, play on awake would start with settings the test had not changed yet.
        Engine::CreationBatch batch(world.Engine());
        ParticleSystem& ps = world.CreateWith<ParticleSystem>(std::move(name));
        // These defaults keep counts exact: a fixed seed, no steady emission, and lives of 100 s
        // so that nothing dies unless a test shortens them. setup runs afterwards and may override
        // each of them.
        ps.Settings.RandomSeed = 1234;
        ps.Settings.RateOverTime = 0.0f;
        ps.Settings.StartLifetime = 100.0f;
        setup(ps);
        return ps;
    }

    tesmora::test::TestWorld world;
};

TEST_F(ParticleFixture, BurstsFireAtTheirTimes) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.Looping = false;
        p.Settings.Duration = 1.0f;
        p.Settings.Bursts = {{0.0f, 5}, {0.5f, 3}};
    });
    // A burst at time 0 fires within the first frame, not one frame later.
    world.Step(1);
    EXPECT_EQ(ps.ParticleCount(), 5);
    world.Step(28);   // 29 frames: 0.483 s, before the second burst
    EXPECT_EQ(ps.ParticleCount(), 5);
    world.Step(1);    // 30 frames: 0.5 s
    EXPECT_EQ(ps.ParticleCount(), 8);
    // 90 frames are 1.5 s, past the 1 s duration. With looping off the bursts do not come again,
    // so the count stays at 8.
    world.Step(60);
    EXPECT_EQ(ps.ParticleCount(), 8);
    EXPECT_FALSE(ps.IsEmitting());
    // A one-shot system whose particles still live counts as playing.
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleFixture, RateCountsAcrossLoopingCycles) {
    // Looping is left at its default, which must be on for the second cycle to happen.
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.Duration = 1.0f;
        p.Settings.RateOverTime = 10.0f;
        p.Settings.Bursts = {{0.0f, 2}};
    });
    // 10 per second plus a burst of 2 at the start of every 1 s cycle.
    world.Step(60);
    // 60 frames emit 10 by rate and 2 by burst. The frame that ends exactly on the cycle boundary
    // does not yet fire the next burst, or this would be 14.
    EXPECT_EQ(ps.ParticleCount(), 12);
    world.Step(30);   // half of the second cycle: its burst and 5 more
    // 12 + 2 + 5 = 19.
    EXPECT_EQ(ps.ParticleCount(), 19);
    world.Step(30);
    // Two full cycles of 12; the third cycle's burst is again still to come.
    EXPECT_EQ(ps.ParticleCount(), 24);
    EXPECT_TRUE(ps.IsEmitting());
}

TEST_F(ParticleFixture, CountDoesNotDependOnTheFrameRate) {
    int counts[3];
    const float steps[3] = {1.0f / 30, 1.0f / 60, 1.0f / 144};
    for (int i = 0; i < 3; ++i) {
        // All three systems share a world that is not stepped here. Simulate alone moves them,
        // which allows steps other than the world's own.
        ParticleSystem& ps = Make([](ParticleSystem& p) {
            p.Settings.Duration = 2.0f;
            p.Settings.RateOverTime = 7.0f;
        });
        // Adding 0.5 before the cast rounds to the nearest frame count: 45, 90 and 216 frames for
        // 1.5 s. Plain truncation could lose a frame when the quotient falls just below a whole
        // number.
        for (int f = 0; f < static_cast<int>(1.5f / steps[i] + 0.5f); ++f) ps.Simulate(steps[i]);
        counts[i] = ps.ParticleCount();
    }
    // 7 per second for 1.5 s is 10.5: ten whole particles, at any frame rate.
    EXPECT_EQ(counts[0], 10);
    EXPECT_EQ(counts[1], 10);
    EXPECT_EQ(counts[2], 10);
}

TEST_F(ParticleFixture, MaxParticlesCapsEmission) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.MaxParticles = 20;
        // A burst of 50 meets a limit of 20, so only 20 particles appear, and the second frame
        // does not push the count past the limit.
        p.Settings.Bursts = {{0.0f, 50}};
    });
    world.Step(2);
    EXPECT_EQ(ps.ParticleCount(), 20);
}

// Content asking for 2^31 - 1 particles at once, or a rate of 3e38 per second (which has no integer), must
// neither exhaust memory nor spin a frame counting out particles that find no room: emission stops at the cap.
TEST_F(ParticleFixture, HostileCountsStopAtTheCapWithOneWarning) {
    constexpr int Huge = 2147483647;
    struct Case {
        const char* What;
        int MaxParticles;
        int Burst;      // 0: none
        float Rate;
        int Expected;   // alive after the frames
        const char* Warned;   // empty: no warning
    };
    const Case cases[] = {
        {"a burst of 2^31-1 under a cap of 2^31-1", Huge, Huge, 0.0f, ParticleLimits::MaxParticles, "Bursts[0].Count"},
        {"a cap of 2^31-1 with a modest rate (60 frames at 10 per second)", Huge, 0, 10.0f, 10, "MaxParticles"},
        {"a rate of 3e38 under a cap of 1000", 1000, 0, 3e38f, 1000, "RateOverTime"},
        {"a burst of 2^31-1 under a cap of 50", 50, Huge, 0.0f, 50, "Bursts[0].Count"},
        {"a burst at the limit", ParticleLimits::MaxParticles, ParticleLimits::MaxParticles, 0.0f,
         ParticleLimits::MaxParticles, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        platform::LogCapture log;
        ParticleSystem& ps = Make([&](ParticleSystem& p) {
            p.Settings.Looping = true;
            p.Settings.Duration = 1.0f;
            p.Settings.MaxParticles = c.MaxParticles;
            p.Settings.RateOverTime = c.Rate;
            if (c.Burst) p.Settings.Bursts = {{0.0f, c.Burst}};
        });
        world.Step(60);
        EXPECT_EQ(ps.ParticleCount(), c.Expected);
        if (*c.Warned) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.HasContaining(LogLevel::Warning, c.Warned));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
        GameObject::Destroy(ps.GetGameObject());
        world.Step(1);
    }
}

TEST_F(ParticleFixture, EmitAsksNoMoreThanTheRoomLeft) {
    ParticleSystem& ps = Make([](ParticleSystem& p) { p.Settings.MaxParticles = 10; });
    ps.Emit(2147483647);
    EXPECT_EQ(ps.ParticleCount(), 10);
    ps.Emit(-5);
    EXPECT_EQ(ps.ParticleCount(), 10);
}

TEST_F(ParticleFixture, StopEndsEmissionAndParticlesLiveOut) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.RateOverTime = 60.0f;   // one per frame
        p.Settings.StartLifetime = 0.16f;  // the first one dies 10 frames after the one it was emitted in
    });
    // After 10 frames the oldest particle is 9 / 60 = 0.15 s old and still alive. One frame later
    // it is 0.167 s old, past its 0.16 s.
    world.Step(10);
    EXPECT_EQ(ps.ParticleCount(), 10);
    ps.Stop();
    // An explicit Stop ends IsPlaying at once even though ten particles are alive, unlike a
    // one-shot effect that runs out by itself.
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    world.Step(1);
    EXPECT_EQ(ps.ParticleCount(), 9);   // the oldest died, none was added
    // The youngest particle came in frame 10 and dies in frame 20, well within these 20 frames.
    world.Step(20);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleFixture, StopWithClearRemovesEverything) {
    ParticleSystem& ps = Make([](ParticleSystem& p) { p.Settings.Bursts = {{0.0f, 4}}; });
    world.Step(1);
    // Called with these arguments, Stop empties the system immediately; the count is zero without
    // another step.
    ps.Stop(true, true);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleFixture, PlayWhilePlayingGoesOnAndAfterStopRestarts) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.PlayOnAwake = false;
        p.Settings.Bursts = {{0.0f, 3}};
    });
    // With play on awake off, stepping the world alone neither emits nor starts the system.
    world.Step(5);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    world.Step(10);
    EXPECT_EQ(ps.ParticleCount(), 3);
    float t = ps.Time();
    ps.Play();   // already playing: the cycle is not restarted, the burst does not repeat
    EXPECT_FLOAT_EQ(ps.Time(), t);
    world.Step(1);
    EXPECT_EQ(ps.ParticleCount(), 3);
    // Stop keeps the three living particles, and the next Play begins a new cycle whose burst at
    // time 0 fires again: 3 + 3 = 6.
    ps.Stop();
    ps.Play();
    world.Step(1);
    EXPECT_EQ(ps.ParticleCount(), 6);
}

TEST_F(ParticleFixture, DestroyWhenFinishedDestroysAfterTheLastParticle) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.Looping = false;
        p.Settings.Duration = 0.25f;        // emission over after 15 frames
        p.Settings.StartLifetime = 0.51f;   // a particle emitted in frame 1 dies in frame 32 (31 * 1/60 > 0.51)
        p.Settings.Bursts = {{0.0f, 3}};
        p.DestroyWhenFinished = true;
    });
    // The Ref turns false once the object is destroyed, so it can be tested safely afterwards,
    // while ps must not be touched any more.
    Ref<GameObject> object(ps.GetGameObject());
    // In frame 31 the particles are 30 / 60 = 0.5 s old, just short of 0.51 s. Emission ended long
    // before, so only the living particles hold the object back.
    world.Step(31);
    ASSERT_TRUE(object);
    EXPECT_EQ(ps.ParticleCount(), 3);
    world.Step(1);
    EXPECT_FALSE(object);
}

TEST_F(ParticleFixture, DestroyWhenFinishedWaitsForStopOnALoopingEffect) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.RateOverTime = 30.0f;
        p.Settings.StartLifetime = 0.1f;
        p.DestroyWhenFinished = true;
    });
    Ref<GameObject> object(ps.GetGameObject());
    // Two seconds is many particle lifetimes, yet a looping effect is not finished while it still
    // emits.
    world.Step(120);
    ASSERT_TRUE(object);
    ps.Stop();
    world.Step(3);
    EXPECT_TRUE(object);   // the last particles are still alive (0.1 s = 6 frames)
    // Nine frames after Stop make 0.15 s, longer than the 0.1 s the last particle could live.
    world.Step(6);
    EXPECT_FALSE(object);
}

TEST_F(ParticleFixture, DestroyWhenFinishedWaitsForChildEffects) {
    ParticleSystem& parent = Make([](ParticleSystem& p) {
        p.Settings.Looping = false;
        p.Settings.Duration = 0.1f;
        p.Settings.StartLifetime = 0.05f;
        p.Settings.Bursts = {{0.0f, 1}};
        p.DestroyWhenFinished = true;
    }, "Parent");
    ParticleSystem& child = Make([](ParticleSystem& p) {
        p.Settings.Looping = false;
        p.Settings.Duration = 0.1f;
        p.Settings.StartLifetime = 1.0f;
        p.Settings.Bursts = {{0.0f, 1}};
    }, "Child");
    // Both systems are parented before the first step, so the parent cannot finish without the
    // child being counted.
    child.GetTransform().SetParent(&parent.GetTransform());
    Ref<GameObject> object(parent.GetGameObject());
    world.Step(30);   // the parent's own particle is long gone; the child's lives for 1 s
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_TRUE(object);
    // 70 frames are about 1.17 s, which covers the child's 1 s life. The parent goes only then,
    // though its own particle died after about 3 frames.
    world.Step(40);
    EXPECT_FALSE(object);
}

TEST_F(ParticleFixture, SameSeedSameParticles) {
    auto setup = [](ParticleSystem& p) {
        p.Settings.Shape = ParticleShape::Sphere;
        p.Settings.Radius = 2.0f;
        p.Settings.RateOverTime = 50.0f;
    };
    ParticleSystem& a = Make(setup, "A");
    ParticleSystem& b = Make(setup, "B");
    ParticleSystem& c = Make([&](ParticleSystem& p) {
        // The shared setup comes first and the seed after it, so C differs from A and B in nothing
        // but the seed. A and B keep 1234 from Make.
        setup(p);
        p.Settings.RandomSeed = 99;
    }, "C");
    world.Step(30);
    // Equal counts are required before the loop, which uses one index for all three lists. The
    // seed affects where particles appear, not how many.
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    ASSERT_EQ(a.ParticleCount(), c.ParticleCount());
    bool anyDifferent = false;
    for (int i = 0; i < a.ParticleCount(); ++i) {
        EXPECT_EQ(a.Particles()[i].Position, b.Particles()[i].Position);
        // One differing position is enough, since two seeds may happen to agree on a single
        // particle.
        anyDifferent = anyDifferent || !(a.Particles()[i].Position == c.Particles()[i].Position);
    }
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleFixture, ShapesPlaceAndAimParticles) {
    ParticleSystem& sphere = Make([](ParticleSystem& p) {
        p.Settings.Shape = ParticleShape::Sphere;
        p.Settings.Radius = 2.0f;
        // Zero speed leaves each particle where it was placed, so its distance from the centre
        // shows the placement alone.
        p.Settings.StartSpeed = 0.0f;
        p.Settings.Bursts = {{0.0f, 200}};
    });
    ParticleSystem& cone = Make([](ParticleSystem& p) {
        p.Settings.Shape = ParticleShape::Cone;
        p.Settings.Radius = 0.0f;
        p.Settings.Angle = 30.0f;
        p.Settings.Bursts = {{0.0f, 200}};
    });
    ParticleSystem& box = Make([](ParticleSystem& p) {
        p.Settings.Shape = ParticleShape::Box;
        p.Settings.BoxSize = {2, 4, 6};
        p.Settings.Bursts = {{0.0f, 200}};
    });
    // A single step leaves new particles at age 0, before they move. The box particles fly at 5
    // per second, so a further frame could carry some beyond the z limit of 3.
    world.Step(1);
    for (const Particle& p : sphere.Particles()) EXPECT_LE(p.Position.Magnitude(), 2.0f + 1e-4f);
    for (const Particle& p : cone.Particles()) {
        // Within 30 degrees of the forward axis.
        EXPECT_LE(Vector3::Angle(p.Velocity, Vector3::Forward()), 30.0f + 1e-3f);
    }
    for (const Particle& p : box.Particles()) {
        // BoxSize gives full edges, so 2, 4, 6 allow 1, 2, 3 either side of the centre. Box
        // particles all fly straight forward at the default speed of 5.
        EXPECT_LE(std::fabs(p.Position.x), 1.0f);
        EXPECT_LE(std::fabs(p.Position.y), 2.0f);
        EXPECT_LE(std::fabs(p.Position.z), 3.0f);
        EXPECT_EQ(p.Velocity, Vector3::Forward() * 5.0f);
    }
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayWhenTheObjectMoves) {
    auto setup = [](ParticleSystem& p) {
        p.Settings.StartSpeed = 0.0f;
        // No radius and no speed put the particle exactly at the origin, which lets the positions
        // below be compared without a tolerance.
        p.Settings.Radius = 0.0f;
        p.Settings.Bursts = {{0.0f, 1}};
    };
    ParticleSystem& local = Make(setup, "Local");
    ParticleSystem& global = Make([&](ParticleSystem& p) {
        setup(p);
        p.Settings.SimulateInWorldSpace = true;
    }, "World");
    world.Step(1);
    local.GetTransform().SetPosition({5, 0, 0});
    global.GetTransform().SetPosition({5, 0, 0});
    // Local particles are carried by the object's current transform when read; world-space ones
    // keep the place where they were emitted.
    EXPECT_EQ(local.WorldPosition(local.Particles()[0]), Vector3(5, 0, 0));
    EXPECT_EQ(global.WorldPosition(global.Particles()[0]), Vector3(0, 0, 0));
}

TEST_F(ParticleFixture, SizeAndColourFollowTheLifetimeCurves) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.StartLifetime = 1.0f;
        p.Settings.StartSize = 2.0f;
        p.Settings.SizeOverLifetimeEnabled = true;   // default curve: 1 down to 0
        p.Settings.ColorOverLifetimeEnabled = true;
        p.Settings.ColorOverLifetime = Gradient::Blend(Color::White(), Color::Red().WithAlpha(0.0f));
        p.Settings.Bursts = {{0.0f, 1}};
    });
    world.Step(1);    // emitted at age 0
    world.Step(30);   // half its life
    ASSERT_EQ(ps.ParticleCount(), 1);
    const Particle& p = ps.Particles()[0];
    // At age 0.5 of 1 s the curve gives 0.5, and 2 * 0.5 = 1. Green and alpha go from 1 to 0 and
    // stand at 0.5, while red is 1 at both ends.
    EXPECT_NEAR(p.Size, 1.0f, 1e-3f);
    EXPECT_NEAR(p.Tint.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.Tint.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.Tint.r, 1.0f, 1e-3f);
}

TEST_F(ParticleFixture, GravityPullsDown) {
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.StartSpeed = 0.0f;
        p.Settings.GravityModifier = 1.0f;
        p.Settings.SimulateInWorldSpace = true;
        p.Settings.Bursts = {{0.0f, 1}};
    });
    // The first frame only emits the particle; the other 60 accelerate it for exactly one second.
    world.Step(61);
    // After one second of 9.81 m/s² the particle falls at 9.81 m/s.
    EXPECT_NEAR(ps.Particles()[0].Velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleFixture, AnEffectTakesItsRoomOnceSoItsFramesNeverGrowTheList) {
    // Lava's embers: a steady stream, the count rising to its level over the first lifetime.
    ParticleSystem& ps = Make([](ParticleSystem& p) {
        p.Settings.RateOverTime = 60.0f;
        p.Settings.StartLifetime = 1.0f;
        p.Settings.MaxParticles = 200;
    });
    // A glow that plays when something happens, long after its object was enabled.
    ParticleSystem& glow = Make([](ParticleSystem& p) {
        p.Settings.PlayOnAwake = false;
        p.Settings.Looping = false;
        p.Settings.Bursts = {{0.0f, 40}};
        p.Settings.MaxParticles = 40;
    }, "Glow");
    // A cap far beyond any effect's needs takes its room as it goes, not megabytes up front.
    ParticleSystem& huge = Make([](ParticleSystem& p) { p.Settings.MaxParticles = ParticleLimits::MaxParticles; }, "Huge");
    world.Step(1);
    EXPECT_GE(ps.Particles().capacity(), 200u);
    EXPECT_GE(glow.Particles().capacity(), 40u) << "room taken when enabled, before the first play";
    EXPECT_EQ(huge.Particles().capacity(), static_cast<size_t>(ParticleSystem::MaxReservedParticles));
    const Particle* stream = ps.Particles().data();
    const Particle* burst = glow.Particles().data();
    for (int i = 0; i < 120; ++i) ps.Simulate(1.0f / 60.0f);
    glow.Play();
    for (int i = 0; i < 10; ++i) glow.Simulate(1.0f / 60.0f);
    EXPECT_GT(ps.ParticleCount(), 50);
    EXPECT_EQ(glow.ParticleCount(), 40);
    EXPECT_EQ(ps.Particles().data(), stream) << "the stream's list was never moved to grow";
    EXPECT_EQ(glow.Particles().data(), burst);
}

}  // namespace
