// Path tweens in bulk: 10,000 live tweens, each moving its own object back and forth along an 8-point Catmull-Rom
// path, advanced as the engine's frame does. The counter is the cost of one tween in one frame (target: at most
// 100 ns); allocs_per_frame counts the heap allocations of the steady frames and must stay 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace {

using platform::Vector3;

struct TweenCrowd {
    platform::Engine engine;
    platform::TweenSystem& tweens = engine.GetSystem<platform::TweenSystem>();

    TweenCrowd(int count, platform::PathMode mode) {
        std::vector<Vector3> points(8);
        for (int i = 0; i < count; ++i) {
            // Each path its own: a wave along x, offset per tween so the table rows differ from tween to tween.
            const float row = static_cast<float>(i % 100), column = static_cast<float>(i / 100);
            for (int p = 0; p < 8; ++p)
                points[static_cast<size_t>(p)] = {column * 3.0f + static_cast<float>(p) * 2.0f,
                                                  p % 2 == 0 ? 0.0f : 1.0f,
                                                  row * 3.0f + static_cast<float>((p * 7 + i) % 3)};
            platform::GameObject& object = platform::GameObject::Create("Mover");
            platform::PathTweenSettings settings;
            settings.Duration = 2.0f + static_cast<float>(i % 17) * 0.1f;
            settings.Loops = -1;
            settings.LoopType = platform::TweenLoop::Yoyo;
            settings.Mode = mode;
            settings.EaseType = i % 2 == 0 ? platform::Ease::Linear : platform::Ease::InOutSine;
            auto handle = tweens.CreatePath(object, points, settings);
            handle->OnWaypointChange = [this](int) { ++waypoints; };
        }
        for (int i = 0; i < 60; ++i) tweens.Advance(1.0f / 60.0f);  // initialised and past their first turns
    }
    long waypoints = 0;
};

// Arg: 1 to turn each object along its path (Full3D, the movers' default), 0 to only move it.
void BM_PathTweenFrame(benchmark::State& state) {
    constexpr int Count = 10000;
    TweenCrowd crowd(Count, state.range(0) == 1 ? platform::PathMode::Full3D : platform::PathMode::Ignore);
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) crowd.tweens.Advance(1.0f / 60.0f);
    const double allocations = static_cast<double>(t_threadAllocations - before);
    const double tweenFrames = static_cast<double>(state.iterations()) * Count;
    state.counters["per_tween_frame"] =
        benchmark::Counter(tweenFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.SetLabel(state.range(0) == 1 ? "moved and turned" : "moved");
    static std::string failure;
    failure = "10,000 path tweens allocated " + std::to_string(static_cast<long>(allocations)) +
              " times in steady frames";
    if (AllocationCountingActive() && allocations != 0) state.SkipWithError(failure.c_str());
}
BENCHMARK(BM_PathTweenFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
