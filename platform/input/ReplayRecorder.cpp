/*
 * Collects input events through an observer on the input system and turns them into a replay. The
 * constructor notes the input frame count and installs the observer; Recorded() builds a finished
 * copy, so recording can go on afterwards, and Save() writes that copy as text.
 */
#include "platform/input/ReplayRecorder.h"

#include "platform/input/InputSystem.h"
#include "platform/object/Engine.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

ReplayRecorder::ReplayRecorder(InputSystem& input) : _input(input), _startFrames(input.InputFrames()) {
    _input.SetFeedObserver([this](const InputEvent& e) {
        // Numbers count from 1: with a start count of 120, an event fed while the count is still
        // 120 gets frame 1.
        const int frame = static_cast<int>(_input.InputFrames() - _startFrames) + 1;
        _replay.Events.push_back({frame, e, 0});
    });
}

// The observer holds this recorder's address, so it must go first; the input system must outlive
// the recorder.
ReplayRecorder::~ReplayRecorder() { _input.SetFeedObserver(nullptr); }

Replay ReplayRecorder::Recorded() const {
    Replay out = _replay;
    out.Source = "recording";
    out.Frames = static_cast<int>(_input.InputFrames() - _startFrames);
    out.TouchScreen = _input.GetTouches().Supported();
    // A replay that expects nothing is refused when played: the recording expects to end where the player did.
    if (Engine* engine = Engine::Current())
        if (const SceneInfo* scene = engine->GetScene(engine->ActiveScene()); scene && !scene->Name.empty()) {
            ReplayExpectation end;
            end.AtEnd = true;
            end.Kind = "scene";
            end.Args = {scene->Name};
            end.Text = "expect end scene " + scene->Name;
            out.Expectations.push_back(std::move(end));
        }
    return out;
}

bool ReplayRecorder::Save(const std::filesystem::path& file) const {
    return AtomicFile::Replace(file, "# recorded input\n" + Recorded().ToText());
}

}  // namespace platform
