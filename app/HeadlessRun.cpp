#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/scene/SceneManager.h"

namespace tesmora::app {

namespace {
constexpr float FixedStep = 1.0f / 60.0f;
constexpr int64_t DefaultHeadlessFrames = 600;
}  // namespace

int RunHeadless(const AppOptions& options) {
    platform::Engine engine;
    if (!platform::SceneManager::LoadScene(options.Scene)) return 1;

    const int64_t frames = options.Frames.value_or(DefaultHeadlessFrames);
    const auto begin = std::chrono::steady_clock::now();
    // The load is applied at the end of the first frame, as every scene change is.
    for (int64_t i = 0; i < frames; ++i) engine.Step(FixedStep);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    if (frames > 0 && platform::SceneManager::ActiveSceneName() != options.Scene) {
        platform::Log::Error("tesmora: scene '" + options.Scene + "' did not load; see the errors above");
        return 1;
    }
    std::printf("tesmora: scene %s, %lld frames, %d objects, %.3f s wall time\n", options.Scene.c_str(),
                static_cast<long long>(frames), engine.ObjectCount(), wall);
    std::fflush(stdout);
    return 0;
}

}  // namespace tesmora::app
