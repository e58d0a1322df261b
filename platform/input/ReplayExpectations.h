#pragma once
// The kinds of expectation a replay can check, by name: "expect frame 300 scene Level_1". The platform brings
// "scene", "log", "nolog", "key" and "action"; game code registers its own kinds at start-up (a player inside a
// box, a notice seen on the bus, a progress flag). A check that needs to watch the whole run (a notice seen at any
// time) registers a watcher: one is created per kind at the start of each run and sees every frame. A check
// that cannot look at all (a malformed line, an unknown name, nothing of the kind in the scene) says so with
// ReplayProblem, so that "expect ... not KIND" fails on it too instead of passing.
//
// Built-in kinds:
//   scene NAME                          the active scene is NAME
//   log [info|warning|error] TEXT       a line containing TEXT (of that level, when given) was logged so far
//   nolog [info|warning|error] [TEXT]   no such line was logged so far
//   key held|released|down|up KEY       the keyboard state in that frame
//   action PLAYER ACTION STATE [VALUE]  an action of the action-mapping service: STATE is held, released, down,
//                                       up, positive, negative, raw V or value V (the smoothed axis; within 0.001)
//   overlap OBJECT OBJECT               the world boxes of the two objects' box colliders overlap (touching
//                                       counts); objects by name, as FindObject finds them
//   label OBJECT TEXT                   the object's label (plain or rich) shows exactly TEXT
//   label OBJECT contains TEXT          ... shows TEXT somewhere in its text

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Replay.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/object/Engine.h"

namespace platform {

// What a check can look at.
struct ReplayContext {
    Engine& RunEngine;
    int Frame = 0;                                 ///< the frame that just ran
    const std::vector<LogEntry>* LogLines = nullptr;   ///< lines logged so far, when the replay checks the log
};

// What a check found when the expectation does not hold: what it saw instead, or why it could not look (Problem).
struct ReplayFound {
    std::string Text;
    bool Problem = false;

    ReplayFound(std::string text, bool problem = false) : Text(std::move(text)), Problem(problem) {}
    ReplayFound(const char* text, bool problem = false) : Text(text), Problem(problem) {}
};
// None when the expectation holds.
using ReplayResult = std::optional<ReplayFound>;

inline ReplayResult ReplayProblem(std::string what) { return ReplayFound(std::move(what), true); }
// "malformed (expected: FORM)", a problem.
inline ReplayResult ReplayUsage(std::string_view form) {
    return ReplayProblem("malformed (expected: " + std::string(form) + ")");
}

class ReplayWatcher {
public:
    virtual ~ReplayWatcher() = default;
    // After every frame of the run, before that frame's expectations are checked.
    virtual void AfterFrame(const ReplayContext&) {}
    // None when the expectation holds; otherwise what was found instead ("the active scene is \"Title\"").
    virtual ReplayResult Check(const ReplayContext& context, const ReplayExpectation& expectation) = 0;
};

using ReplayCheck = std::function<ReplayResult(const ReplayContext&, const ReplayExpectation&)>;
using ReplayWatcherFactory = std::function<std::unique_ptr<ReplayWatcher>(Engine&)>;

// The words every kind reads the same way, and the way it writes what it found.
namespace replaywords {
// A scene object by name, the first in scene order, active or not; none when no object has that name.
GameObject* FindObject(Engine& engine, const std::string& name);
// A finite decimal number; none for anything else.
std::optional<float> Number(const std::string& text);
// A whole number 0..1000000 (counts, frames, slots); none for anything else.
std::optional<int> Count(const std::string& text);
std::string Text(float value);      // "%g"
std::string Text(Vector3 value);    // "(x, y, z)"

// "N" or "N since F": a count of things that happened so far, or in frame F (from 1) and the frames after it.
struct CountSince {
    int Count = 0;
    int From = 1;          ///< the first frame counted
    bool Since = false;    ///< "since F" was given
    // " since frame F" when given, for messages.
    std::string Suffix() const { return Since ? " since frame " + std::to_string(From) : std::string(); }
};
// Reads Args[first..] to the end; none when they are not one of the two forms.
std::optional<CountSince> ReadCountSince(const ReplayExpectation& x, std::size_t first);

// "X Y Z", "X Y Z D" or "X Y Z DX DY DZ": a point or a speed with its tolerance, either one distance or one per
// axis (so a check can be strict across a lane and loose along it).
struct Near {
    Vector3 Value;
    Vector3 Tolerance;
    bool PerAxis = false;
};
// Reads Args[first..] to the end; none when they are not one of the three forms or a tolerance is negative.
std::optional<Near> ReadNear(const ReplayExpectation& x, std::size_t first, float defaultDistance);
// None when `seen` is within the tolerance; otherwise "WHO is at (x, y, z), D away" (per axis: "off by (dx, dy, dz)").
ReplayResult CheckNear(Vector3 seen, const Near& want, const std::string& who);
}  // namespace replaywords

class ReplayExpectations {
public:
    // Registers (or replaces) a kind. Process-wide; main thread.
    static void Register(std::string kind, ReplayCheck check);
    static void RegisterWatcher(std::string kind, ReplayWatcherFactory factory);
    static void Unregister(std::string_view kind);
    static bool IsRegistered(std::string_view kind);
    // Every registered kind, sorted.
    static std::vector<std::string> Kinds();
    // A fresh watcher for one run; nullptr for an unknown kind.
    static std::unique_ptr<ReplayWatcher> Create(std::string_view kind, Engine& engine);
    // Kinds whose checks read the log: the run captures log lines only when one of them is used.
    static bool ReadsLog(std::string_view kind) { return kind == "log" || kind == "nolog"; }
};

}  // namespace platform
