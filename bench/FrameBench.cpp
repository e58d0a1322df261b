// One steady-state frame of a level: 1,000 still boxes, ten trigger zones, and 100 walkers that move every
// frame and probe the level with short rays as the character controller does. Reports the frame time and the
// heap allocations per frame, read from the bench binary's shared allocation counter (the target is none).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/alloc/AllocationCounter.h"
#include "platform/math/Random.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

// ---- the level ---------------------------------------------------------------------------------------------------

namespace {

using platform::BoxCollider;
using platform::Component;
using platform::GameObject;
using platform::Physics;
using platform::RaycastHit;
using platform::Vector3;

// Walks back and forth and probes below and ahead every frame, casting from inside its own box as the controller
// does (its own box is never reported).
class Walker : public Component {
public:
    float Phase = 0.0f;
    int32_t Mask = 0;
    long Hits = 0;

    void Update() override {
        platform::Transform& t = GetTransform();
        const float time = static_cast<float>(platform::Engine::Current()->GetClock().GameTime);
        const float speed = 3.0f * std::sin(time * 1.3f + Phase);
        Vector3 p = t.Position();
        p.x += speed / 60.0f;
        t.SetPosition(p);
        RaycastHit hit;
        if (Physics::Raycast(p, Vector3::Down(), hit, 1.5f, Mask)) ++Hits;
        if (Physics::Raycast(p, speed >= 0.0f ? Vector3::Right() : Vector3::Left(), hit, 1.0f, Mask)) ++Hits;
    }
};

// A zone that counts what passes through it.
class Zone : public Component {
public:
    long Events = 0;
    void OnTriggerEnter(BoxCollider&) override { ++Events; }
    void OnTriggerStay(BoxCollider&) override { ++Events; }
    void OnTriggerExit(BoxCollider&) override { ++Events; }
};

struct FrameLevel {
    platform::Engine engine;

    FrameLevel() {
        platform::Random rng(777);
        const int platforms = platform::LayerMask::NameToLayer("Platforms");
        const int player = platform::LayerMask::NameToLayer("Player");
        const float side = 100.0f;
        for (int i = 0; i < 1000; ++i) {
            GameObject& o = GameObject::Create("Block");
            o.SetLayer(platforms);
            o.GetTransform().SetPositionAndRotation(
                {rng.Range(0.0f, side), rng.Range(0.0f, 20.0f), rng.Range(0.0f, side)},
                i % 2 == 0 ? platform::Quaternion::Identity()
                           : platform::Quaternion::Euler(0.0f, rng.Range(0.0f, 90.0f), 0.0f));
            o.AddComponent<BoxCollider>().SetSize(
                {rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f)});
        }
        std::vector<Vector3> starts;
        for (int i = 0; i < 100; ++i)
            starts.push_back({rng.Range(0.0f, side), rng.Range(1.0f, 19.0f), rng.Range(0.0f, side)});
        // Ten zones, each on the path of one walker, which goes in and out of it as it paces.
        for (int i = 0; i < 10; ++i) {
            GameObject& z = GameObject::Create("Zone");
            z.GetTransform().SetPosition(starts[static_cast<size_t>(i) * 10] + Vector3{1.5f, 0.0f, 0.0f});
            BoxCollider& c = z.AddComponent<BoxCollider>();
            c.IsTrigger = true;
            c.SetSize({3.0f, 3.0f, 3.0f});
            z.AddComponent<Zone>();
        }
        for (int i = 0; i < 100; ++i) {
            GameObject& w = GameObject::Create("Walker");
            w.SetLayer(player);
            w.GetTransform().SetPosition(starts[static_cast<size_t>(i)]);
            w.AddComponent<BoxCollider>().SetSize({0.8f, 1.6f, 0.8f});
            Walker& walker = w.AddComponent<Walker>();
            walker.Phase = rng.Range(0.0f, 6.28f);
            walker.Mask = platform::LayerMask::GetMask("Platforms");
        }
    }
};

void BM_Frame(benchmark::State& state) {
    FrameLevel level;
    const float dt = 1.0f / 60.0f;
    // Warm-up: the first frame gathers the still level into the static tree; the walkers' pairs, trigger lists
    // and scratch buffers reach their steady sizes within a few seconds of play.
    for (int i = 0; i < 300; ++i) level.engine.Step(dt);
    const uint64_t before = g_allocations.load();
    for (auto _ : state) level.engine.Step(dt);
    const uint64_t allocations = g_allocations.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["rays_per_frame"] = 200;
    auto& physics = level.engine.GetSystem<platform::PhysicsWorld>();
    state.counters["static_colliders"] = physics.StaticColliderCount();
    state.counters["trigger_pairs"] = physics.TriggerPairCount();
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
