#pragma once
// What `--stats` prints at the end of a run: the mean frame time split into game logic and rendering, and the heap
// allocations the game thread made in steady frames (those after the warm-up), counted by the replaced operator
// new linked into the executable. A level is expected to allocate nothing once it is running.

#include <cstdint>
#include <string>

namespace tesmora::app {

class FrameStats {
public:
    // Frames a level needs before it runs steadily: everything it does once at its start is over by then. The
    // longest is the level's name on the screen (2 s delay, 1 s fade in, 5 s shown, 1 s fade out: 9 s, each fade
    // a sequence that takes its frame from the heap); the player's spawn, the camera settling on the first
    // checkpoint and containers growing to the size they keep come earlier. A returning player's corridor shows
    // its first hints later, and their fades end near 16 s. Twenty seconds at 60 frames a second.
    static constexpr int64_t WarmUpFrames = 1200;

    // Brackets one frame; the allocations between the two calls are the frame's.
    void BeginFrame();
    void EndFrame(double logicSeconds, double renderSeconds);
    // A scene loaded mid-run (the credits going back to the start menu, a level's exit) starts again what a level
    // does once: its frames are warm-up too until the new scene has run WarmUpFrames, and are not counted.
    void SceneChanged() { _sceneChangedAt = _frames; }

    int64_t Frames() const { return _frames; }
    int64_t SteadyFrames() const { return (_frames > WarmUpFrames ? _frames - WarmUpFrames : 0) - _afterSceneChange; }
    uint64_t SteadyAllocations() const { return _steadyAllocations; }
    // The largest number of allocations in one steady frame.
    uint64_t MostInOneSteadyFrame() const { return _mostInOneFrame; }
    double LogicSeconds() const { return _logicSeconds; }
    double RenderSeconds() const { return _renderSeconds; }

    // "allocations per steady frame 0.00 (0 in frames 301-600, at most 0 in one)", plus how many of those frames a
    // scene change left out when one did; says so when nothing was
    // counted (a sanitizer build owns operator new) or the run was too short to have steady frames.
    std::string AllocationLine() const;

private:
    int64_t _frames = 0;
    uint64_t _frameStart = 0;
    uint64_t _steadyAllocations = 0;
    uint64_t _mostInOneFrame = 0;
    int64_t _sceneChangedAt = -1;
    int64_t _afterSceneChange = 0;   ///< frames past the first warm-up left out because a scene had just loaded
    double _logicSeconds = 0.0;
    double _renderSeconds = 0.0;
};

// Tells a FrameStats of every scene loaded while it lives, for the run loops (window and headless) to hold around
// their frames.
class SceneLoadWatch {
public:
    explicit SceneLoadWatch(FrameStats& stats);
    ~SceneLoadWatch();
    SceneLoadWatch(const SceneLoadWatch&) = delete;
    SceneLoadWatch& operator=(const SceneLoadWatch&) = delete;

private:
    int _token = 0;
};

}  // namespace tesmora::app
