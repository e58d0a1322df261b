// Cost of the character controller per character-frame on a level of 1,000 static boxes (a tiled floor with
// pillars), with half the characters walking and turning at walls and half falling from height and landing;
// and the heap allocations of 500 such characters over 600 frames once the first frames have sized every
// buffer (the steady state must allocate nothing).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/alloc/AllocationCounter.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using GameEngine::CharacterControllerAbility;
using platform::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTiles = 30;            // 30 × 30 floor tiles of 2 × 1 × 2
constexpr int kPillars = 100;         // so the level holds exactly 1,000 static boxes
constexpr float kTileSize = 2.0f;
constexpr float kHalfExtent = kTiles * kTileSize * 0.5f;   // the floor spans ±30

struct Walker {
    CharacterControllerAbility* controller = nullptr;
    bool falls = false;
    Vector3 direction;   // walking direction (x and z of ±1)
};

// The level and its characters, built once per benchmark run.
class ControllerLevel {
public:
    explicit ControllerLevel(int characters) {
        platform::Log::SetPrintEnabled(false);
        platform::Random random(1234);
        const int platforms = platform::LayerMask::NameToLayer("Platforms");
        {
            platform::Engine::CreationBatch batch(_engine);
            for (int i = 0; i < kTiles; ++i)
                for (int j = 0; j < kTiles; ++j)
                    AddBox({-kHalfExtent + (i + 0.5f) * kTileSize, -0.5f, -kHalfExtent + (j + 0.5f) * kTileSize},
                           {kTileSize, 1.0f, kTileSize}, platforms);
            for (int p = 0; p < kPillars; ++p)
                AddBox({random.Range(-kHalfExtent + 2, kHalfExtent - 2), 1.5f, random.Range(-kHalfExtent + 2, kHalfExtent - 2)},
                       {0.8f, 3.0f, 0.8f}, platforms);
            for (int c = 0; c < characters; ++c) {
                platform::GameObject& o = platform::GameObject::Create("Character");
                o.SetLayer(platform::LayerMask::NameToLayer("Player"));
                const bool falls = (c % 2) == 1;
                o.GetTransform().SetPosition({random.Range(-kHalfExtent + 1, kHalfExtent - 1),
                                              falls ? random.Range(2.0f, 20.0f) : 0.05f,
                                              random.Range(-kHalfExtent + 1, kHalfExtent - 1)});
                auto& box = o.AddComponent<platform::BoxCollider>();
                box.Size = {1.0f, 2.0f, 1.0f};
                box.Center = {0.0f, 1.0f, 0.0f};
                auto& controller = o.AddComponent<CharacterControllerAbility>();
                controller.PlatformMask = platform::LayerMask::GetMask("Platforms");
                controller.OneWayPlatformMask = platform::LayerMask::GetMask("OneWayPlatforms");
                Walker w;
                w.controller = &controller;
                w.falls = falls;
                w.direction = {random.Value() < 0.5f ? -1.0f : 1.0f, 0.0f, random.Value() < 0.5f ? -1.0f : 1.0f};
                _walkers.push_back(w);
            }
        }
        platform::PhysicsWorld::Current()->RebuildTree();
        // One engine frame sets the clock's dt, which the controllers read.
        _engine.Step(kDt);
    }

    // One frame of every controller: walkers set their walking force first (as the movement ability does),
    // turn at walls and at the floor's edge; fallers that have landed are lifted back up to fall again.
    void Frame() {
        for (Walker& w : _walkers) {
            CharacterControllerAbility& c = *w.controller;
            if (w.falls) {
                if (c.State().IsGrounded()) {
                    platform::Transform& t = c.GetTransform();
                    const Vector3 p = t.Position();
                    t.SetPosition({p.x, 15.0f, p.z});
                    c.SetForce(Vector3::Zero());
                }
            } else {
                const Vector3 p = c.CurrentPosition();
                const auto& s = c.State();
                if (s.IsCollidingLeft || s.IsCollidingRight || std::fabs(p.x) > kHalfExtent - 2) w.direction.x = -w.direction.x;
                if (s.IsCollidingFront || s.IsCollidingBack || std::fabs(p.z) > kHalfExtent - 2) w.direction.z = -w.direction.z;
                if (std::fabs(p.x) > kHalfExtent - 2) w.direction.x = p.x > 0 ? -1.0f : 1.0f;
                if (std::fabs(p.z) > kHalfExtent - 2) w.direction.z = p.z > 0 ? -1.0f : 1.0f;
                c.SetAxisXForce(3.0f * w.direction.x);
                c.SetAxisZForce(3.0f * w.direction.z);
            }
            c.ExecuteController();
        }
    }

    int Characters() const { return static_cast<int>(_walkers.size()); }

private:
    void AddBox(Vector3 center, Vector3 size, int layer) {
        platform::GameObject& o = platform::GameObject::Create("Box");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(center);
        o.AddComponent<platform::BoxCollider>().Size = size;
    }

    platform::Engine _engine;
    std::vector<Walker> _walkers;
};

// Time per character-frame (the "per_character_frame" counter, in seconds).
void BM_ControllerPerCharacterFrame(benchmark::State& state) {
    ControllerLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) level.Frame();   // warm up: buffers sized, walkers on the ground
    for (auto _ : state) level.Frame();
    const double characterFrames = static_cast<double>(state.iterations()) * level.Characters();
    state.counters["per_character_frame"] =
        benchmark::Counter(characterFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(characterFrames));
}
BENCHMARK(BM_ControllerPerCharacterFrame)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// 500 characters for 600 frames: the allocations counted after the first 60 frames must be zero.
void BM_ControllerSteadyStateAllocations(benchmark::State& state) {
    uint64_t steady = 0;
    for (auto _ : state) {
        ControllerLevel level(500);
        for (int i = 0; i < 60; ++i) level.Frame();
        const uint64_t before = g_allocations.load();
        for (int i = 60; i < 600; ++i) level.Frame();
        steady = g_allocations.load() - before;
    }
    state.counters["steady_allocations"] = static_cast<double>(steady);
    if (steady != 0) state.SkipWithError("the controller allocated in steady state");
}
BENCHMARK(BM_ControllerSteadyStateAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
