// The time of one scene load as a session makes it: a level, the corridor, the hub or the start menu replaces the
// one before it at the end of a frame (read, built, its objects' first frame run). The soak test shows that many
// loads grow nothing; this says what each costs. Each iteration loads the next scene in turn and steps the two
// frames a load takes (the load lands at the end of the first).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "game/GameTypes.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/AppData.h"
#include "platform/ui/UIWorld.h"
#include "tests/support/SessionScenes.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchContent() { return fs::path(__FILE__).parent_path().parent_path() / "content"; }

void BM_SceneLoadInTurn(benchmark::State& state) {
    platform::SceneManager::SetContentRoot(BenchContent());
    platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
    GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
    // Levels save progress: never into the player's own data folder.
    platform::AppData::SetOverride(fs::temp_directory_path() / "tesmora-bench-data");
    const std::vector<std::string> scenes = tesmora::test::SessionScenes(BenchContent());
    platform::Engine engine;
    engine.GetSystem<platform::RenderWorld>().NullBackend().SetRecording(false);
    engine.GetSystem<platform::UIWorld>().SetRecording(false);
    // One round first, so the template and clip caches are as a session has them.
    for (const std::string& scene : scenes) {
        platform::SceneManager::LoadScene(scene);
        engine.Step(1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
    }
    std::size_t next = 0;
    const uint64_t before = t_threadAllocations;
    for (auto _ : state) {
        platform::SceneManager::LoadScene(scenes[next]);
        engine.Step(1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
        next = (next + 1) % scenes.size();
    }
    state.counters["allocs_per_load"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(state.iterations());
    state.counters["scenes"] = static_cast<double>(scenes.size());
}

}  // namespace

BENCHMARK(BM_SceneLoadInTurn)->Unit(benchmark::kMicrosecond);
