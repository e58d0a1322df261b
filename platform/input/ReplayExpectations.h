#pragma once
// The kinds of expectation a replay can check, by name: "expect frame 300 scene Level_1". The platform brings
// "scene", "log", "nolog", "key" and "action"; game code registers its own kinds at start-up (a player inside a
// box, a notice seen on the bus, a progress flag). A check that needs to watch the whole run (a notice seen at any
// time) registers a watcher: one is created per kind at the start of each run and sees every frame.
//
// Built-in kinds:
//   scene NAME                          the active scene is NAME
//   log [info|warning|error] TEXT       a line containing TEXT (of that level, when given) was logged so far
//   nolog [info|warning|error] [TEXT]   no such line was logged so far
//   key held|released|down|up KEY       the keyboard state in that frame
//   action PLAYER ACTION STATE [VALUE]  an action of the action-mapping service: STATE is held, released, down,
//                                       up, positive, negative, raw V or value V (the smoothed axis; within 0.001)

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Replay.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"

namespace platform {

// What a check can look at.
struct ReplayContext {
    Engine& RunEngine;
    int Frame = 0;                                 ///< the frame that just ran
    const std::vector<LogEntry>* LogLines = nullptr;   ///< lines logged so far, when the replay checks the log
};

class ReplayWatcher {
public:
    virtual ~ReplayWatcher() = default;
    // After every frame of the run, before that frame's expectations are checked.
    virtual void AfterFrame(const ReplayContext&) {}
    // None when the expectation holds; otherwise what was found instead ("the active scene is \"Title\"").
    virtual std::optional<std::string> Check(const ReplayContext& context, const ReplayExpectation& expectation) = 0;
};

using ReplayCheck = std::function<std::optional<std::string>(const ReplayContext&, const ReplayExpectation&)>;
using ReplayWatcherFactory = std::function<std::unique_ptr<ReplayWatcher>(Engine&)>;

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
