// Particle systems in the draw list: each is one item carrying its visible particles as a batch, far to near;
// a system out of view adds nothing, one at the view's edge only what can be seen, and the kept list stays equal
// to one built from scratch while particles, boxes and the camera move.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

class ParticleBatchFixture : public ::testing::Test {
protected:
    ParticleBatchFixture() : camera(world.CreateWith<Camera>("Main Camera")) {
        camera.GetGameObject().SetTag("MainCamera");
    }
    RenderWorld& Render() { return world.Engine().GetSystem<RenderWorld>(); }
    // A still cloud: `count` particles at once, anywhere in a box of `size` around `at`, living long.
    ParticleSystem& Cloud(const std::string& name, Vector3 at, Vector3 size, int count, bool inWorld = true) {
        Engine::CreationBatch batch(world.Engine());
        ParticleSystem& ps = world.CreateWith<ParticleSystem>(name);
        ps.Settings.RateOverTime = 0.0f;
        ps.Settings.StartSpeed = 0.0f;
        ps.Settings.StartLifetime = 100.0f;
        ps.Settings.StartSize = 0.2f;
        ps.Settings.Shape = ParticleShape::Box;
        ps.Settings.BoxSize = size;
        ps.Settings.SimulateInWorldSpace = inWorld;
        ps.Settings.RandomSeed = 99;
        ps.Settings.Bursts = {{0.0f, count}};
        ps.GetTransform().SetPosition(at);
        return ps;
    }
    const DrawItem* ItemOf(const DrawList& list, const ParticleSystem& ps) const {
        for (const DrawItem& item : list.Items)
            if (item.Kind == DrawItemKind::Particle && item.Object.Get() == &ps.GetGameObject()) return &item;
        return nullptr;
    }

    tesmora::test::TestWorld world;
    Camera& camera;
};

TEST_F(ParticleBatchFixture, ASystemDrawsWhatOfItTheCameraSeesAsOneBatchFarToNear) {
    // The camera at the origin looks along +z. Each cloud holds 40 particles.
    struct Case {
        const char* Name;
        Vector3 At;
        Vector3 Size;
        bool InWorld;
        bool AllSeen;    // every particle is in view
        bool NoneSeen;   // none is
    };
    const Case cases[] = {
        {"In view", {0, 0, 12}, {3, 3, 3}, true, true, false},
        {"Across the left edge", {-12, 0, 12}, {16, 2, 2}, true, false, false},
        {"Behind", {0, 0, -12}, {3, 3, 3}, true, false, true},
        {"Local, turned and moved", {1, 1, 14}, {3, 3, 3}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ParticleSystem& ps = Cloud(c.Name, c.At, c.Size, 40, c.InWorld);
        if (!c.InWorld) ps.GetTransform().SetEulerAngles({0, 40, 20});
        world.Step();
        ASSERT_EQ(ps.ParticleCount(), 40);
        const DrawList& list = Render().LastDrawList();
        const Frustum view = Frustum::FromMatrix(list.Projection * list.View);
        int inView = 0;
        for (const Particle& p : ps.Particles())
            inView += view.Intersects({ps.WorldPosition(p), Vector3::One() * (p.Size * 0.5f)}) ? 1 : 0;
        if (c.AllSeen) {
            EXPECT_EQ(inView, 40);
        } else if (c.NoneSeen) {
            EXPECT_EQ(inView, 0);
        } else {
            ASSERT_TRUE(inView > 0 && inView < 40) << inView;
        }

        const DrawItem* item = ItemOf(list, ps);
        if (inView == 0) {
            EXPECT_EQ(item, nullptr) << "a system out of view adds no item";
            EXPECT_TRUE(list.Particles.empty());
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(list.CountOf(DrawItemKind::Particle), 1);
            ASSERT_EQ(item->ParticleCount, static_cast<uint32_t>(inView));
            ASSERT_LE(item->FirstParticle + item->ParticleCount, list.Particles.size());
            EXPECT_EQ(item->Blend, BlendMode::Fade);
            // Every particle drawn is one of the system's, where it is in the world, in its tint, far to near.
            float lastDepth = INFINITY;
            for (uint32_t i = item->FirstParticle; i < item->FirstParticle + item->ParticleCount; ++i) {
                const ParticleDraw& d = list.Particles[i];
                bool found = false;
                for (const Particle& p : ps.Particles())
                    found = found || ((ps.WorldPosition(p) - d.Position).Magnitude() < 1e-4f && p.Tint == d.Tint &&
                                      p.Size == d.Size);
                EXPECT_TRUE(found) << "particle " << i;
                EXPECT_NEAR(d.ViewDepth, list.View.MultiplyPoint3x4(d.Position).z, 1e-4f);
                EXPECT_LE(d.ViewDepth, lastDepth) << "particle " << i;
                lastDepth = d.ViewDepth;
            }
            // The quads face the camera: the item's first two columns are the camera's right and up.
            const Vector3 right{item->World(0, 0), item->World(1, 0), item->World(2, 0)};
            const Vector3 up{item->World(0, 1), item->World(1, 1), item->World(2, 1)};
            EXPECT_LT((right - camera.GetTransform().Right()).Magnitude(), 1e-4f);
            EXPECT_LT((up - camera.GetTransform().Up()).Magnitude(), 1e-4f);
        }
        // Gone, it leaves the list although nothing else changed.
        GameObject::Destroy(ps.GetGameObject());
        world.Step();
        EXPECT_EQ(Render().LastDrawList().CountOf(DrawItemKind::Particle), 0);
    }
}

TEST_F(ParticleBatchFixture, TheLastParticlesOfAOneShotEffectLeaveTheListWhenTheyDie) {
    ParticleSystem& ps = Cloud("Puff", {0, 0, 10}, {1, 1, 1}, 12);
    ps.Settings.Looping = false;
    ps.Settings.StartLifetime = 0.5f;
    world.Step();
    ASSERT_EQ(Render().LastDrawList().ParticlesDrawn(), 12);
    world.StepSeconds(1.0f);
    ASSERT_EQ(ps.ParticleCount(), 0);
    EXPECT_EQ(Render().LastDrawList().CountOf(DrawItemKind::Particle), 0);
    EXPECT_EQ(Render().LastDrawList().ParticlesDrawn(), 0);
}

TEST_F(ParticleBatchFixture, ASystemSortsAmongGlassByTheMiddleOfItsParticles) {
    auto glass = Material::Create("Glass");
    glass->SetBlendMode(BlendMode::Fade);
    for (const float z : {6.0f, 20.0f}) {
        MeshRenderer& r = world.CreateWith<MeshRenderer>("Glass at " + std::to_string(static_cast<int>(z)),
                                                         PrimitiveType::Cube, glass);
        r.GetTransform().SetPosition({0, 0, z});
    }
    // Its particles reach from 10 to 14: the middle, 12, lies between the two panes.
    Cloud("Sparks", {0, 0, 12}, {1, 1, 4}, 30);
    world.Step();
    std::vector<std::string_view> names;
    for (const DrawItem& item : Render().LastDrawList().Items) names.push_back(item.ObjectName());
    EXPECT_EQ(names, (std::vector<std::string_view>{"Glass at 20", "Sparks", "Glass at 6"}));
}

// The kept list against a fresh build, batches included.
void ExpectSameBatches(const DrawList& kept, const DrawList& fresh) {
    ASSERT_EQ(kept.Items.size(), fresh.Items.size());
    for (size_t i = 0; i < kept.Items.size(); ++i) {
        const DrawItem& a = kept.Items[i];
        const DrawItem& b = fresh.Items[i];
        EXPECT_EQ(a.ObjectName(), b.ObjectName()) << "item " << i;
        EXPECT_EQ(a.World, b.World) << "item " << i;
        EXPECT_FLOAT_EQ(a.ViewDepth, b.ViewDepth) << "item " << i;
        ASSERT_EQ(a.ParticleCount, b.ParticleCount) << "item " << i;
        for (uint32_t k = 0; k < a.ParticleCount; ++k) {
            const ParticleDraw& p = kept.Particles.at(a.FirstParticle + k);
            const ParticleDraw& q = fresh.Particles.at(b.FirstParticle + k);
            EXPECT_EQ(p.Position, q.Position) << "item " << i << " particle " << k;
            EXPECT_EQ(p.Tint, q.Tint) << "item " << i << " particle " << k;
        }
    }
}

TEST_F(ParticleBatchFixture, TheKeptListEqualsAFreshBuildWhileParticlesBoxesAndTheCameraMove) {
    Random rng(17);
    std::vector<MeshRenderer*> boxes;
    auto glass = Material::Create("Glass");
    glass->SetBlendMode(BlendMode::Fade);
    for (int i = 0; i < 30; ++i) {
        MeshRenderer& r = world.CreateWith<MeshRenderer>("Box " + std::to_string(i), PrimitiveType::Cube,
                                                         i % 4 == 0 ? glass : Material::Create("Paint"));
        r.GetTransform().SetPosition({rng.Range(-8.0f, 8.0f), rng.Range(-4.0f, 4.0f), rng.Range(3.0f, 30.0f)});
        boxes.push_back(&r);
    }
    // Sparks rising and falling through the view all the time, so every frame builds the list.
    for (int i = 0; i < 3; ++i) {
        Engine::CreationBatch batch(world.Engine());
        ParticleSystem& ps = world.CreateWith<ParticleSystem>("Fountain " + std::to_string(i));
        ps.Settings.RateOverTime = 30.0f;
        ps.Settings.StartLifetime = 1.5f;
        ps.Settings.StartSpeed = 4.0f;
        ps.Settings.GravityModifier = 0.5f;
        ps.Settings.SimulateInWorldSpace = i != 1;
        ps.Settings.RandomSeed = static_cast<uint32_t>(40 + i);
        ps.GetTransform().SetPositionAndRotation({-6.0f + 6.0f * static_cast<float>(i), -3, 10},
                                                 Quaternion::Euler(-90, 0, 0));
    }
    DrawList fresh;
    for (int frame = 0; frame < 90; ++frame) {
        // Most frames only the particles move; now and then a box moves (in or out of view) or the camera turns.
        if (frame % 7 == 3) {
            MeshRenderer& some = *boxes[static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())))];
            some.GetTransform().SetPosition({rng.Range(-30.0f, 30.0f), 0, rng.Range(-5.0f, 30.0f)});
        }
        if (frame % 11 == 5) camera.GetTransform().SetRotation(Quaternion::Euler(0, rng.Range(-40.0f, 40.0f), 0));
        world.Step();
        Render().BuildDrawList(fresh);
        ExpectSameBatches(Render().LastDrawList(), fresh);
        if (HasFailure()) FAIL() << "frame " << frame;
    }
    EXPECT_GE(Render().LastDrawList().CountOf(DrawItemKind::Particle), 1);
}

}  // namespace
