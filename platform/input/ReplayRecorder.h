#pragma once
// Writes down every event fed to an input system while it records, with the frame it is applied in, counted from
// the start of the recording: played back from a fresh start, the replay feeds the same events in the same frames.
// The window's `--record FILE` saves one.

#include <filesystem>
#include <string>

#include "platform/input/Replay.h"

namespace platform {

class InputSystem;

class ReplayRecorder {
public:
    // Starts recording at once; frame 1 is the next input step.
    explicit ReplayRecorder(InputSystem& input);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The scene the recording starts in, written as its "scene" line so a replay starts there by itself.
    void SetScene(std::string scene) { _replay.Scene = std::move(scene); }
    // The language the run was forced to, so the replay plays back in it; empty for the device's.
    void SetLanguage(std::string language) { _replay.Language = std::move(language); }
    // What was recorded so far, "frames" set to the frames run since the start, expecting to end in the scene
    // active now.
    Replay Recorded() const;
    // Writes Recorded() atomically; false (with the storage layer's log line) on failure.
    bool Save(const std::filesystem::path& file) const;

private:
    InputSystem& _input;
    uint64_t _startFrames;
    Replay _replay;
};

}  // namespace platform
