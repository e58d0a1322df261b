/*
 * Checks what the input manager read during a replay. The movement expectation compares the
 * manager's movement at the moment of the check, while the button expectation uses a watcher that
 * notes every press frame by frame, so a later check can count them. Both look the manager up anew
 * on each call, and an empty result means the expectation holds.
 */
#include "game/input/InputReplayExpectations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/input/InputManager.h"
#include "platform/input/ReplayExpectations.h"

namespace GameEngine {

namespace {

using platform::ReplayContext;
using platform::ReplayExpectation;
using ButtonStates = IMInput::ButtonStates;

constexpr float Tolerance = 0.001f;
// Indexed by the numeric value of ButtonStates, so the order must follow the enum: state 3 gives
// "ButtonUp".
constexpr std::array<const char*, 4> StateNames = {"Off", "ButtonDown", "ButtonPressed", "ButtonUp"};

using platform::ReplayProblem;
using platform::ReplayResult;
using platform::ReplayUsage;
using platform::replaywords::Number;
using platform::replaywords::Text;

ReplayResult NoManager() { return ReplayProblem("there is no input manager in the level"); }

ReplayResult CheckMovement(const ReplayContext&, const ReplayExpectation& x) {
    // A wrong number of arguments leaves both values empty, so the one usage test below covers
    // that case as well as an unreadable number.
    const auto wantX = x.Args.size() == 2 ? Number(x.Args[0]) : std::nullopt;
    const auto wantZ = x.Args.size() == 2 ? Number(x.Args[1]) : std::nullopt;
    if (!wantX || !wantZ) return ReplayUsage("movement X Z");
    const InputManager* manager = InputManager::TryGetInstance();
    if (!manager) return NoManager();
    const platform::Vector3 m = manager->PrimaryMovement();
    // Each component has its own tolerance: with "1 0" expected, (0.9995, 0) passes and (0.998, 0)
    // fails.
    if (std::fabs(m.x - *wantX) <= Tolerance && std::fabs(m.z - *wantZ) <= Tolerance) return std::nullopt;
    return "the primary movement is (" + Text(m.x) + ", " + Text(m.z) + ")";
}

// The index in ButtonList of the button named without its player prefix, or -1.
int ButtonIndex(const InputManager& manager, const std::string& name) {
    const auto& buttons = manager.ButtonList();
    // With PlayerID "Player1" the name "Pause" matches the button "Player1_Pause". The index found
    // also selects the button's list in _downs.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->ButtonID == manager.PlayerID + "_" + name) return static_cast<int>(i);
    return -1;
}

class ButtonWatcher : public platform::ReplayWatcher {
public:
    void AfterFrame(const ReplayContext& context) override {
        const InputManager* manager = InputManager::TryGetInstance();
        if (!manager) return;
        // Uses the state the updates saw, because the end-of-frame step may already have turned
        // ButtonDown into ButtonPressed. A button going down adds the current frame number to its
        // own list.
        for (int i = 0; i < static_cast<int>(_downs.size()); ++i)
            if (manager->ButtonStateInUpdates(i) == ButtonStates::ButtonDown)
                _downs[static_cast<std::size_t>(i)].push_back(context.Frame);
    }

    ReplayResult Check(const ReplayContext&, const ReplayExpectation& x) override {
        const char* usage = "button NAME STATE, or button NAME downs N [since F]";
        if (x.Args.size() < 2) return ReplayUsage(usage);
        const bool downs = x.Args[1] == "downs";
        if (!downs && x.Args.size() != 2) return ReplayUsage(usage);
        const InputManager* manager = InputManager::TryGetInstance();
        if (!manager) return NoManager();
        const int index = ButtonIndex(*manager, x.Args[0]);
        if (index < 0)
            return ReplayProblem("the input manager has no button \"" + x.Args[0] +
                                 "\" (expected Pause, Interact, RotateCameraLeft or RotateCameraRight)");
        if (downs) {
            const auto want = platform::replaywords::ReadCountSince(x, 2);
            if (!want) return ReplayUsage(usage);
            const auto& frames = _downs[static_cast<std::size_t>(index)];
            // The start frame itself counts: presses in frames 12 and 55 give 1 for "since 55".
            const auto seen = static_cast<int>(
                std::count_if(frames.begin(), frames.end(), [&](int frame) { return frame >= want->From; }));
            if (seen == want->Count) return std::nullopt;
            return "the updates saw " + x.Args[0] + " go down in " + std::to_string(seen) + " frames" + want->Suffix();
        }
        const ButtonStates state = manager->ButtonStateInUpdates(index);
        const char* seen = StateNames[static_cast<std::size_t>(state)];
        // A known state that differs from the one seen is a failed expectation; a name that
        // matches none of the four is reported as a problem in the replay's wording.
        for (const char* name : StateNames)
            if (x.Args[1] == name) {
                if (x.Args[1] == seen) return std::nullopt;
                return "the updates saw " + x.Args[0] + " in " + seen;
            }
        return ReplayProblem("unknown button state \"" + x.Args[1] +
                             "\" (expected Off, ButtonDown, ButtonPressed or ButtonUp)");
    }

private:
    std::array<std::vector<int>, 4> _downs;   ///< per button, the frames in which the updates saw ButtonDown
};

}  // namespace

void RegisterInputReplayExpectations() {
    platform::ReplayExpectations::Register("movement", CheckMovement);
    // Registers a factory, so each watcher made starts with empty press lists.
    platform::ReplayExpectations::RegisterWatcher(
        "button", [](platform::Engine&) { return std::make_unique<ButtonWatcher>(); });
}

}  // namespace GameEngine
