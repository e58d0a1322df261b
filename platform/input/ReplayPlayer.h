#pragma once
// Plays a replay into an engine frame-exactly: before each frame it feeds that frame's events to the engine's input
// system, which applies them in the frame's input step. RunReplay drives a whole run and checks the expectations;
// the headless `--replay` option is a thin wrapper round it.

#include <string>
#include <vector>

#include "platform/input/Replay.h"
#include "platform/object/Engine.h"

namespace platform {

class ReplayPlayer {
public:
    // Keeps a reference: the replay must outlive the player.
    explicit ReplayPlayer(const Replay& replay) : _replay(replay) {}

    // Applies the replay's device settings (a touch screen or not) to the engine. Call once before the first frame.
    void Begin(Engine& engine);
    // Feeds the events of the next frame (Frame() + 1) and counts it; call right before Engine::Step.
    void FeedNextFrame(Engine& engine);
    // Feeds every frame up to `frame` not fed yet (a played replay's frame 1 goes in with its frame 2: it is
    // known to have started only once that frame has run).
    void FeedUpTo(Engine& engine, int frame) {
        while (_frame < frame) FeedNextFrame(engine);
    }
    // Frames fed so far.
    int Frame() const { return _frame; }
    bool AllEventsFed() const { return _next >= _replay.Events.size(); }

private:
    const Replay& _replay;
    std::size_t _next = 0;
    int _frame = 0;
};

// Runs `replay` on `engine` for `frames` frames of the clock's fixed step (the replay's own Length() when 0 or
// less), checking each expectation after its frame and the "end" ones after the last. Returns one line per
// expectation that failed: "walk.replay:14: expect frame 300 scene Level_1: the active scene is \"Title\"";
// empty when all held. A negated one fails when it holds ("it holds (expected it not to)") and when its check
// could not look. Unknown kinds and frames beyond the run fail too. While a replay that checks the log
// runs, its lines are captured by the run (an outer LogCapture sees none of them). A replay's saved state is not
// copied here: it must be in place before the first scene loads (see ReplaySavedState; the headless run does it).
// The replays it plays ("play FILE", read by Replay::Load) run as Replay.h says; with plays, `frames` is the most
// the run may take, and a play that never started or was cut short fails with its own file and line. `framesRun`,
// when given, receives how many frames ran.
std::vector<std::string> RunReplay(Engine& engine, const Replay& replay, int frames = 0, int* framesRun = nullptr);

}  // namespace platform
