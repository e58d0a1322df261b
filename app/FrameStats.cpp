/*
 * Adds up frame times and the calling thread's allocations for the `--stats` report. BeginFrame
 * notes the thread's counter and EndFrame takes the difference, so the two must be called in pairs
 * on the same thread. Times cover every frame, allocations only the steady ones.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

#include "app/AllocationCounter.h"
#include "platform/scene/SceneManager.h"

namespace tesmora::app {

// The game thread's own count: the save writer's thread allocates for the files it writes, not for the frame.
void FrameStats::BeginFrame() { _frameStart = t_threadAllocations; }

void FrameStats::EndFrame(double logicSeconds, double renderSeconds) {
    ++_frames;
    _logicSeconds += logicSeconds;
    _renderSeconds += renderSeconds;
    if (_frames <= WarmUpFrames) return;
    // With a scene loaded during frame 2001, _sceneChangedAt is 2000: frames 2001 to 3200 are left
    // out and 3201 counts again. The first warm-up returned earlier, so SteadyFrames never
    // subtracts a frame twice.
    if (_sceneChangedAt >= 0 && _frames - _sceneChangedAt <= WarmUpFrames) {
        ++_afterSceneChange;
        return;
    }
    const uint64_t made = t_threadAllocations - _frameStart;
    _steadyAllocations += made;
    _mostInOneFrame = std::max(_mostInOneFrame, made);
}

// The listener holds a reference to stats, so stats must outlive the watch.
SceneLoadWatch::SceneLoadWatch(FrameStats& stats)
    : _token(platform::SceneManager::AddSceneLoadedListener([&stats](const std::string&) { stats.SceneChanged(); })) {}

SceneLoadWatch::~SceneLoadWatch() { platform::SceneManager::RemoveSceneLoadedListener(_token); }

std::string FrameStats::AllocationLine() const {
    if (!AllocationCountingActive()) return "allocations not counted in this build (the sanitizer owns operator new)";
    // This return also keeps the average below from dividing by zero.
    if (SteadyFrames() == 0)
        return "allocations not counted: no steady frames (the first " + std::to_string(WarmUpFrames) +
               " frames are warm-up)";
    char line[200];
    int n = std::snprintf(line, sizeof line, "allocations per steady frame %.2f (%llu in frames %lld-%lld, at most %llu in one",
                          static_cast<double>(_steadyAllocations) / static_cast<double>(SteadyFrames()),
                          static_cast<unsigned long long>(_steadyAllocations), static_cast<long long>(WarmUpFrames + 1),
                          static_cast<long long>(_frames), static_cast<unsigned long long>(_mostInOneFrame));
    // snprintf returns the length it wanted, so n may exceed the buffer; appending at line + n is
    // valid only below its size.
    if (_afterSceneChange > 0 && n > 0 && n < static_cast<int>(sizeof line))
        n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "; %lld frames after a scene change left out",
                           static_cast<long long>(_afterSceneChange));
    std::string text = line;
    return text + ")";
}

}  // namespace tesmora::app
