#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/RunLanguage.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/input/ReplaySavedState.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "platform/ui/UIWorld.h"

namespace tesmora::app {

namespace {
constexpr float FixedStep = 1.0f / 60.0f;
constexpr int64_t DefaultHeadlessFrames = 600;

// Steps the frames one by one, timing each and counting what it allocates.
FrameStats RunMeasured(platform::Engine& engine, int64_t frames) {
    FrameStats stats;
    const SceneLoadWatch watch(stats);
    for (int64_t i = 0; i < frames; ++i) {
        stats.BeginFrame();
        const auto begin = std::chrono::steady_clock::now();
        engine.Step(FixedStep);
        stats.EndFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 0.0);
    }
    return stats;
}
}  // namespace

int RunHeadless(const AppOptions& options) {
    std::optional<platform::Replay> replay;
    if (!options.Replay.empty()) {
        replay = platform::Replay::Load(options.Replay);
        if (!replay) return 1;  // its problems are logged, one line each
        // An empty replay would play nothing and pass: a test that cannot fail.
        if (std::string why = replay->NothingToCheck(); !why.empty()) {
            platform::Log::Error("replay " + why);
            return 1;
        }
        // A saved state must be in place before the first scene's managers read their files.
        if (auto problem = platform::CopyReplaySavedState(*replay, options.Replay, platform::SceneManager::ContentRoot(),
                                                          platform::AppData::Folder())) {
            platform::Log::Error(*problem);
            return 1;
        }
    }
    // A replay names the scene it was made in; a scene on the command line still wins.
    std::string scene = options.Scene;
    if (replay && !options.SceneGiven && !replay->Scene.empty()) scene = replay->Scene;
    // Likewise its language: --language wins over the replay's line.
    ApplyRunLanguage(!options.Language.empty() ? options.Language : replay ? replay->Language : std::string());
    platform::Engine engine;
    engine.GetClock().FixedDeltaTime = FixedStep;
    // Nobody looks at what a headless run would draw: build no draw lists at all.
    engine.GetSystem<platform::RenderWorld>().NullBackend().SetRecording(false);
    engine.GetSystem<platform::UIWorld>().SetRecording(false);
    // A replay may leave the first scene (a level exit, a reload): what counts is that it was loaded at all.
    bool sceneLoaded = false;
    const int loadedToken = platform::SceneManager::AddSceneLoadedListener(
        [&](const std::string& name) { sceneLoaded = sceneLoaded || name == scene; });
    if (!platform::SceneManager::LoadScene(scene)) return 1;

    const auto begin = std::chrono::steady_clock::now();
    int64_t frames = 0;
    std::vector<std::string> failures;
    std::optional<FrameStats> stats;
    if (replay) {
        // The load is applied at the end of the first frame, as every scene change is.
        // --frames 0 plays the replay's own length, so the summary must say that length, not 0. The command line
        // keeps the count within what a replay can number.
        // A replay that plays others may end before its limit: the summary says the frames that ran.
        frames = options.Frames.value_or(0) > 0 ? *options.Frames : replay->Length();
        int ran = 0;
        failures = platform::RunReplay(engine, *replay, static_cast<int>(frames), &ran);
        frames = ran;
    } else {
        frames = options.Frames.value_or(DefaultHeadlessFrames);
        if (options.Stats) stats = RunMeasured(engine, frames);
        else
            for (int64_t i = 0; i < frames; ++i) engine.Step(FixedStep);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    platform::SceneManager::RemoveSceneLoadedListener(loadedToken);
    if (frames > 0 && !sceneLoaded) {
        platform::Log::Error("tesmora: scene '" + scene + "' did not load; see the errors above");
        return 1;
    }
    std::printf("tesmora: scene %s, %lld frames, %d objects, %.3f s wall time\n", scene.c_str(),
                static_cast<long long>(frames), engine.ObjectCount(), wall);
    if (stats && stats->Frames() > 0)
        std::printf("tesmora: stats: mean frame %.4f ms of game logic (nothing is drawn headless); %s\n",
                    stats->LogicSeconds() * 1000.0 / static_cast<double>(stats->Frames()),
                    stats->AllocationLine().c_str());
    for (const auto& line : failures) std::fprintf(stderr, "replay: %s\n", line.c_str());
    std::fflush(stdout);
    if (!failures.empty()) {
        std::fprintf(stderr, "replay: %zu expectation(s) failed\n", failures.size());
        return 1;
    }
    return 0;
}

}  // namespace tesmora::app
