// Ray query throughput on static levels of random boxes (half of them turned), as the character controller casts
// them: short rays of 0.1 to 3 units, and long ones of 50. Each ray is independent and random, so caches are
// colder than for a controller's grid of neighbouring rays. The same rays go through Bullet's collision world
// (when it is installed): first both must agree on the nearest hits, then "vs_bullet" is our rate over Bullet's,
// both timed by hand back to back, with Bullet's default (fastest) ray test.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#if TESMORA_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#endif

namespace {

using platform::Physics;
using platform::Quaternion;
using platform::RaycastHit;
using platform::Vector3;

struct BoxSpec {
    Vector3 position;
    Quaternion rotation;
    Vector3 size;
};

struct RaySpec {
    Vector3 origin;
    Vector3 direction;  // unit
    float length;
};

constexpr int RayCount = 8192;

#if TESMORA_HAVE_BULLET
// Bullet's collision world holding the same boxes, static, with a dynamic-tree broadphase. Its boxes keep the
// default collision margin: the same outer size, with edges and corners rounded by that radius.
struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BulletWorld(const std::vector<BoxSpec>& boxes) {
        for (const BoxSpec& b : boxes) {
            auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x * 0.5f, b.size.y * 0.5f, b.size.z * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            btTransform t;
            t.setOrigin(btVector3(b.position.x, b.position.y, b.position.z));
            t.setRotation(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w));
            object->setWorldTransform(t);
            object->setCollisionShape(shape.get());
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
        broadphase.optimize();
    }
    ~BulletWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // Nearest hit. The default ray test is Bullet's faster, approximate one; `accurate` selects its GJK cast,
    // which is slower but lands within a small tolerance of the surface.
    bool Cast(const RaySpec& r, float& distance, bool accurate = false) const {
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        Vector3 e = r.origin + r.direction * r.length;
        btVector3 to(e.x, e.y, e.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        if (accurate) cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world.rayTest(from, to, cb);
        if (!cb.hasHit()) return false;
        distance = cb.m_closestHitFraction * r.length;
        return true;
    }
};
#endif

// A level held by one engine: `count` random boxes, half turned at random, at a fixed density (about 5% of the
// volume filled), and ray sets whose origins lie outside every box.
struct Level {
    int count;
    platform::Engine engine;
    std::vector<BoxSpec> boxes;
    std::vector<RaySpec> shortRays;
    std::vector<RaySpec> longRays;
#if TESMORA_HAVE_BULLET
    std::unique_ptr<BulletWorld> bullet;
#endif

    explicit Level(int n) : count(n) {
        platform::Random rng(20240611u + static_cast<unsigned>(n));
        const float side = std::sqrt(static_cast<float>(n) * 10.0f);  // 1,000 boxes: 100 x 20 x 100
        for (int i = 0; i < n; ++i) {
            BoxSpec b;
            b.position = {rng.Range(0.0f, side), rng.Range(0.0f, 20.0f), rng.Range(0.0f, side)};
            b.rotation = i % 2 == 0 ? Quaternion::Identity()
                                    : Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f),
                                                        rng.Range(0.0f, 360.0f));
            b.size = {rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f)};
            boxes.push_back(b);
            platform::GameObject& o = platform::GameObject::Create("Box");
            o.GetTransform().SetPositionAndRotation(b.position, b.rotation);
            o.AddComponent<platform::BoxCollider>().SetSize(b.size);
        }
        auto makeRays = [&](std::vector<RaySpec>& out, float minLength, float maxLength) {
            std::vector<platform::BoxCollider*> inside;
            while (static_cast<int>(out.size()) < RayCount) {
                RaySpec r{{rng.Range(0.0f, side), rng.Range(0.0f, 20.0f), rng.Range(0.0f, side)},
                          rng.OnUnitSphere(),
                          rng.Range(minLength, maxLength)};
                // Origins inside a box are left out: both libraries would then answer different questions.
                if (Physics::OverlapBox(r.origin, {1e-3f, 1e-3f, 1e-3f}, inside) > 0) continue;
                out.push_back(r);
            }
        };
        // One frame, as a game runs after loading: the still level is gathered into the static tree.
        engine.Step(1.0f / 60.0f);
        makeRays(shortRays, 0.1f, 3.0f);
        makeRays(longRays, 50.0f, 50.0f);
#if TESMORA_HAVE_BULLET
        bullet = std::make_unique<BulletWorld>(boxes);
#endif
    }
};

// One level alive at a time, so Physics always queries the engine that holds it.
Level& GetLevel(int n) {
    static std::unique_ptr<Level> level;
    if (!level || level->count != n) {
        level.reset();
        level = std::make_unique<Level>(n);
    }
    return *level;
}

const std::vector<RaySpec>& Rays(Level& level, bool longRays) { return longRays ? level.longRays : level.shortRays; }

// Rays per second over the whole set for `seconds`, timed by hand so the two libraries are compared alike.
template <class Cast>
double ManualRate(const std::vector<RaySpec>& rays, double seconds, Cast&& cast) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    long done = 0;
    int sink = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        for (const RaySpec& r : rays) sink += cast(r) ? 1 : 0;
        done += static_cast<long>(rays.size());
    }
    benchmark::DoNotOptimize(sink);
    return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Raycast(benchmark::State& state) {
    Level& level = GetLevel(static_cast<int>(state.range(0)));
    const bool longRays = state.range(1) != 0;
    const auto& rays = Rays(level, longRays);
    auto ours = [](const RaySpec& r) {
        RaycastHit hit;
        return Physics::Raycast(r.origin, r.direction, hit, r.length);
    };

    int hits = 0;
    for (const RaySpec& r : rays) hits += ours(r) ? 1 : 0;

#if TESMORA_HAVE_BULLET
    // Same nearest hits first, against Bullet's accurate (GJK) ray test. Its boxes have edges rounded by the
    // collision margin (0.04) and its cast stops within a small distance of the surface, so a hit may sit up to
    // about that far off ours across the surface ("approx"), and a ray passing that close to an edge may hit on
    // one side only ("grazing"). Anything else is a real disagreement; more than one in a thousand aborts.
    constexpr float CastTolerance = 0.04f;
    int exact = 0, approx = 0, grazing = 0, mismatches = 0;
    std::vector<platform::BoxCollider*> near;
    std::vector<RaycastHit> along;
    // Length of the ray's path through the box it hit: a corner clipped by a sliver is a graze.
    auto chord = [&](const RaySpec& r, const RaycastHit& h) {
        Vector3 beyond = r.origin + r.direction * (h.Distance + 20.0f);
        Physics::RaycastAll(beyond, -r.direction, along, 20.0f);
        for (const RaycastHit& back : along)
            if (back.Collider == h.Collider) return 20.0f - back.Distance;
        return 0.0f;
    };
    for (const RaySpec& r : rays) {
        RaycastHit hit;
        const bool a = Physics::Raycast(r.origin, r.direction, hit, r.length);
        float bulletDistance = 0.0f;
        const bool b = level.bullet->Cast(r, bulletDistance, true);
        if (!a && !b) {
            ++exact;
            continue;
        }
        if (a && b) {
            float across = std::fabs(hit.Distance - bulletDistance) * std::fabs(Vector3::Dot(r.direction, hit.Normal));
            if (across <= 1e-4f) {
                ++exact;
                continue;
            }
            if (across <= CastTolerance) {
                ++approx;
                continue;
            }
        }
        // Different answers. Ours nearer: the box Bullet skipped must be one the ray barely clips. Bullet's
        // nearer: its hit point must lie within the tolerance of some box.
        bool graze;
        if (a && (!b || hit.Distance < bulletDistance))
            graze = chord(r, hit) <= 4.0f * CastTolerance;
        else {
            Vector3 p = r.origin + r.direction * bulletDistance;
            graze = Physics::OverlapBox(p, {CastTolerance, CastTolerance, CastTolerance}, near) > 0;
        }
        ++(graze ? grazing : mismatches);
    }
    state.counters["exact"] = exact;
    state.counters["approx"] = approx;
    state.counters["grazing"] = grazing;
    state.counters["mismatches"] = mismatches;
    if (mismatches * 1000 > static_cast<int>(rays.size())) {
        state.SkipWithError(("nearest hits disagree with Bullet on " + std::to_string(mismatches) + " of " +
                             std::to_string(rays.size()) + " rays")
                                .c_str());
        return;
    }
#endif

    size_t i = 0;
    for (auto _ : state) {
        const RaySpec& r = rays[i];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(r.origin, r.direction, hit, r.length));
        i = i + 1 == rays.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(rays.size());
#if TESMORA_HAVE_BULLET
    const double ourRate = ManualRate(rays, 0.3, ours);
    const double bulletRate = ManualRate(rays, 0.3, [&](const RaySpec& r) {
        float d;
        return level.bullet->Cast(r, d);
    });
    state.counters["bullet_rays_per_s"] = bulletRate;
    state.counters["vs_bullet"] = ourRate / bulletRate;
#endif
}

#if TESMORA_HAVE_BULLET
void BM_RaycastBullet(benchmark::State& state) {
    Level& level = GetLevel(static_cast<int>(state.range(0)));
    const auto& rays = Rays(level, state.range(1) != 0);
    size_t i = 0;
    for (auto _ : state) {
        float d;
        benchmark::DoNotOptimize(level.bullet->Cast(rays[i], d));
        i = i + 1 == rays.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
#endif

// Arguments: box count, long rays (0 = short rays of 0.1..3 units, 1 = 50 units).
void LevelArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"boxes", "long"});
    for (int n : {1000, 10000})
        for (int l : {0, 1}) b->Args({n, l});
}

BENCHMARK(BM_Raycast)->Apply(LevelArgs);
#if TESMORA_HAVE_BULLET
BENCHMARK(BM_RaycastBullet)->Apply(LevelArgs);
#endif

}  // namespace
