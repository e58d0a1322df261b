// One steady-state frame of a level: 1,000 still boxes, ten trigger zones, and 100 walkers that move every
// frame and probe the level with short rays as the character controller does. Reports the frame time and the
// heap allocations per frame, read from the bench binary's shared allocation counter (the target is none).
// Then the frames of the shipped levels themselves, headless (no draw list) and with the list a window gets, the
// draw list of a large still level seen by a still and by a moving camera, and the same level with particle
// effects over it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/AppData.h"
#include "platform/ui/UIWorld.h"
#include "app/AllocationCounter.h"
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

// ---- the shipped levels ------------------------------------------------------------------------------------------

// The start menu counts as one: its steady frame (a page shown, the selection held) must cost nothing either. The
// last two are a level of each wing with lava, its embers and an exit's swirl in view.
const char* const ShippedLevels[] = {"_StartCorridor", "Level_f_001", "Level_f_002", "Level_f_003",
                                     "_StartMenu",     "Level_f_005", "Level_f_016"};

// A shipped scene loaded as the game loads it, past its start (the level's name shown and gone: 600 frames).
struct ShippedLevel {
    platform::Engine engine;

    ShippedLevel(const char* scene, bool drawList) {
        static const bool registered = [] {
            // The repository's content, found from this file (bench/ lies beside content/).
            // Through the scene manager, so the levels' clips (music, effects) are found there too.
            platform::SceneManager::SetContentRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                                   "content");
            platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
            GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
            // Levels save progress: never into the player's own data folder.
            platform::AppData::SetOverride(std::filesystem::temp_directory_path() / "tesmora-bench-data");
            return true;
        }();
        (void)registered;
        engine.GetSystem<platform::RenderWorld>().NullBackend().SetRecording(drawList);
        engine.GetSystem<platform::UIWorld>().SetRecording(drawList);
        platform::SceneManager::LoadScene(scene);
        for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
    }
};

// Arg 0: the level (index into ShippedLevels); arg 1: 1 when the null backend records a list, as a window's would.
void BM_ShippedLevelFrame(benchmark::State& state) {
    ShippedLevel level(ShippedLevels[state.range(0)], state.range(1) != 0);
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) level.engine.Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
    state.counters["objects"] = level.engine.ObjectCount();
    state.SetLabel(ShippedLevels[state.range(0)]);
}

BENCHMARK(BM_ShippedLevelFrame)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMicrosecond);

// ---- the draw list -----------------------------------------------------------------------------------------------

// Takes the list as a window's backend does, without drawing or copying it: what is measured is the render model.
struct ListTakingBackend : platform::RenderBackend {
    size_t Items = 0;
    void Draw(const platform::DrawList& list) override { Items = list.Items.size(); }
    void Present() override {}
};

// A 40 x 40 floor of still boxes in the current engine and the main camera over it.
platform::Camera& StillFloor() {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    platform::Camera& camera = eye.AddComponent<platform::Camera>();
    camera.GetTransform().SetPositionAndRotation({20, 25, -10}, platform::Quaternion::Euler(45, 0, 0));
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z)
            GameObject::Create("Floor tile with a long name")
                .AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube)
                .GetTransform()
                .SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    return camera;
}

// The floor under one camera; arg 0 is 1 when the camera pans every frame (every box is culled
// and placed again, none is collected again), 0 when it stays (the last list stands).
void BM_DrawListOfStillBoxes(benchmark::State& state) {
    platform::Engine engine;
    ListTakingBackend backend;
    engine.GetSystem<platform::RenderWorld>().SetBackend(&backend);
    platform::Camera& camera = StillFloor();
    const bool pan = state.range(0) != 0;
    float t = 0.0f;
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) {
        if (pan) camera.GetTransform().SetPosition({20.0f + std::sin(t += 0.01f), 25, -10});
        engine.Step(1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(backend.Items);
    engine.GetSystem<platform::RenderWorld>().SetBackend(nullptr);
}

BENCHMARK(BM_DrawListOfStillBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same floor under a still camera with arg 0 looping effects of 24 particles each over it, as lava and exits
// have them: every frame the particles move and the list is built again around the still boxes. Half of the
// effects lie behind the camera, where they should cost one box test each.
void BM_DrawListOfParticles(benchmark::State& state) {
    platform::Engine engine;
    ListTakingBackend backend;
    engine.GetSystem<platform::RenderWorld>().SetBackend(&backend);
    StillFloor();
    const int effects = static_cast<int>(state.range(0));
    for (int i = 0; i < effects; ++i) {
        platform::Engine::CreationBatch batch(engine);
        GameObject& o = GameObject::Create("Embers");
        platform::ParticleSystem& ps = o.AddComponent<platform::ParticleSystem>();
        ps.Settings.MaxParticles = 24;
        ps.Settings.RateOverTime = 12.0f;
        ps.Settings.StartLifetime = 2.0f;
        ps.Settings.StartSpeed = 1.0f;
        ps.Settings.StartSize = 0.25f;
        ps.Settings.SimulateInWorldSpace = i % 2 == 0;
        ps.Settings.RandomSeed = static_cast<uint32_t>(100 + i);
        const float behind = i % 2 == 1 ? -60.0f : 0.0f;
        o.GetTransform().SetPositionAndRotation({static_cast<float>(4 * (i % 10)), 0.5f, 4.0f * (i / 10) + behind},
                                                platform::Quaternion::Euler(-90, 0, 0));
    }
    for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60.0f);
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(backend.Items);
    engine.GetSystem<platform::RenderWorld>().SetBackend(nullptr);
}

BENCHMARK(BM_DrawListOfParticles)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
