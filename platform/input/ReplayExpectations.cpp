/*
 * Maps the name of an expectation kind to a factory that makes its watcher, and implements the
 * built-in kinds. Plain check functions are wrapped in CheckWatcher, so Create hands out the same
 * interface for simple checks and for watchers that follow a run. Checks share one convention:
 * none means the expectation holds, and a text says what was found instead or how the statement is
 * malformed. All access goes through one process-wide map without locking.
 */
#include "platform/input/ReplayExpectations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

// Adapts a check function to the watcher interface. It keeps no state between frames, since
// AfterFrame stays the empty default.
class CheckWatcher : public ReplayWatcher {
public:
    explicit CheckWatcher(ReplayCheck check) : _check(std::move(check)) {}
    std::optional<std::string> Check(const ReplayContext& c, const ReplayExpectation& x) override { return _check(c, x); }

private:
    ReplayCheck _check;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Returns the same type as a failed check, so a statement with wrong arguments counts as a failed
// expectation.
std::optional<std::string> Usage(const char* form) { return std::string("malformed (expected: ") + form + ")"; }

std::optional<std::string> CheckScene(const ReplayContext& c, const ReplayExpectation& x) {
    if (x.Args.size() != 1) return Usage("scene NAME");
    // No active scene is treated as an empty name, so the check fails with a message instead of
    // reading through a null pointer.
    const SceneInfo* scene = c.RunEngine.GetScene(c.RunEngine.ActiveScene());
    const std::string name = scene ? scene->Name : std::string();
    if (name == x.Args[0]) return std::nullopt;
    return "the active scene is " + Quoted(name);
}

std::optional<LogLevel> LevelOf(std::string_view word) {
    if (word == "info") return LogLevel::Info;
    if (word == "warning") return LogLevel::Warning;
    if (word == "error") return LogLevel::Error;
    return std::nullopt;
}

// Splits "[level] [text]" arguments.
bool LogFilter(const ReplayExpectation& x, bool textRequired, std::optional<LogLevel>& level, std::string& text) {
    std::size_t i = 0;
    // A first word that names a level is taken as the level, never as text. "nolog error" means no
    // error line at all, while "log error" lacks its text and is malformed; "log error error"
    // looks for the word in error lines.
    if (i < x.Args.size()) {
        level = LevelOf(x.Args[i]);
        if (level) ++i;
    }
    if (i < x.Args.size()) text = x.Args[i++];
    else if (textRequired) return false;
    // Words left over make the statement malformed, so a text with blanks must be quoted.
    return i == x.Args.size();
}

const LogEntry* FindLine(const ReplayContext& c, std::optional<LogLevel> level, const std::string& text) {
    if (!c.LogLines) return nullptr;
    // An empty text is found in every line, so "nolog" without arguments fails on the first line
    // logged, whatever its level.
    for (const auto& e : *c.LogLines)
        if ((!level || e.Level == *level) && e.Text.find(text) != std::string::npos) return &e;
    return nullptr;
}

std::optional<std::string> CheckLog(const ReplayContext& c, const ReplayExpectation& x) {
    std::optional<LogLevel> level;
    std::string text;
    if (!LogFilter(x, true, level, text)) return Usage("log [info|warning|error] TEXT");
    if (FindLine(c, level, text)) return std::nullopt;
    return "no log line contains " + Quoted(text);
}

std::optional<std::string> CheckNoLog(const ReplayContext& c, const ReplayExpectation& x) {
    std::optional<LogLevel> level;
    std::string text;
    if (!LogFilter(x, false, level, text)) return Usage("nolog [info|warning|error] [TEXT]");
    if (const LogEntry* e = FindLine(c, level, text)) return "logged " + Quoted(e->Text);
    return std::nullopt;
}

std::optional<std::string> CheckKey(const ReplayContext& c, const ReplayExpectation& x) {
    if (x.Args.size() != 2) return Usage("key held|released|down|up KEY");
    auto key = KeyCodes::FromName(x.Args[1]);
    if (!key) return "unknown key " + Quoted(x.Args[1]);
    const Keyboard& k = c.RunEngine.GetSystem<InputSystem>().GetKeyboard();
    const std::string& state = x.Args[0];
    bool ok;
    // "held" and "released" are lasting states, "down" and "up" the changes of this frame. A key
    // that was just pressed satisfies both "held" and "down".
    if (state == "held") ok = k.GetKey(*key);
    else if (state == "released") ok = !k.GetKey(*key);
    else if (state == "down") ok = k.GetKeyDown(*key);
    else if (state == "up") ok = k.GetKeyUp(*key);
    else return Usage("key held|released|down|up KEY");
    if (ok) return std::nullopt;
    std::string found = k.GetKey(*key) ? "held" : "released";
    if (k.GetKeyDown(*key)) found += ", down this frame";
    if (k.GetKeyUp(*key)) found += ", up this frame";
    return "the key is " + found;
}

// Rounds to four significant digits for messages: 0.333333 prints as 0.3333.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.4g", static_cast<double>(v));
    return buffer;
}

std::optional<std::string> CheckAction(const ReplayContext& c, const ReplayExpectation& x) {
    const char* form = "action PLAYER ACTION held|released|down|up|positive|negative|raw V|value V";
    if (x.Args.size() < 3) return Usage(form);
    // The mapping service may be absent, which is reported as a missing player. mapping is
    // therefore non-null after the player check.
    InputMapping* mapping = c.RunEngine.FindSystem<InputMapping>();
    InputPlayer* player = mapping ? mapping->GetPlayer(std::string_view(x.Args[0])) : nullptr;
    if (!player) return "no input player " + Quoted(x.Args[0]);
    // Checked up front so that a misspelt action is named in the message before its state is
    // queried.
    if (!mapping->GetAction(std::string_view(x.Args[1]))) return "no input action " + Quoted(x.Args[1]);
    const std::string_view a = x.Args[1];
    const std::string& state = x.Args[2];
    if (state == "raw" || state == "value") {
        if (x.Args.size() != 4) return Usage(form);
        char* end = nullptr;
        const float want = std::strtof(x.Args[3].c_str(), &end);
        // The whole word must be a number: end stays at the start when nothing was read and stops
        // before the terminator when something trails, as in "0.5x".
        if (end == x.Args[3].c_str() || *end != '\0') return Usage(form);
        const float got = state == "raw" ? player->GetAxisRaw(a) : player->GetAxis(a);
        // The tolerance absorbs rounding and smoothing remainders: 0.8004 meets an expected 0.8,
        // 0.802 does not.
        if (std::abs(got - want) <= 0.001f) return std::nullopt;
        return "the " + state + " value is " + Number(got);
    }
    if (x.Args.size() != 3) return Usage(form);
    bool ok;
    if (state == "held") ok = player->GetButton(a);
    else if (state == "released") ok = !player->GetButton(a);
    else if (state == "down") ok = player->GetButtonDown(a);
    else if (state == "up") ok = player->GetButtonUp(a);
    else if (state == "positive") ok = player->GetPositiveButton(a);
    else if (state == "negative") ok = player->GetNegativeButton(a);
    else return Usage(form);
    if (ok) return std::nullopt;
    std::string found = player->GetButton(a) ? "held" : "released";
    if (player->GetButtonDown(a)) found += ", down this frame";
    if (player->GetButtonUp(a)) found += ", up this frame";
    return "the action is " + found + " (raw " + Number(player->GetAxisRaw(a)) + ")";
}

struct Registry {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, ReplayWatcherFactory, std::less<>> Kinds;
    Registry() {
        auto add = [&](const char* kind, ReplayCheck check) {
            Kinds[kind] = [check](Engine&) { return std::make_unique<CheckWatcher>(check); };
        };
        add("scene", CheckScene);
        add("log", CheckLog);
        add("nolog", CheckNoLog);
        add("key", CheckKey);
        add("action", CheckAction);
    }
};

Registry& TheRegistry() {
    // Built on first use, so kinds can be registered from static initialisers in any order. The
    // constructor adds the built-in kinds first, and a later registration under the same name
    // replaces them.
    static Registry registry;
    return registry;
}

}  // namespace

void ReplayExpectations::Register(std::string kind, ReplayCheck check) {
    // The factory keeps the check and copies it into each watcher, so one registration serves any
    // number of runs.
    TheRegistry().Kinds[std::move(kind)] = [check = std::move(check)](Engine&) { return std::make_unique<CheckWatcher>(check); };
}

void ReplayExpectations::RegisterWatcher(std::string kind, ReplayWatcherFactory factory) {
    TheRegistry().Kinds[std::move(kind)] = std::move(factory);
}

void ReplayExpectations::Unregister(std::string_view kind) {
    auto& k = TheRegistry().Kinds;
    // Unknown kinds are ignored.
    if (auto it = k.find(kind); it != k.end()) k.erase(it);
}

bool ReplayExpectations::IsRegistered(std::string_view kind) {
    const auto& k = TheRegistry().Kinds;
    return k.find(kind) != k.end();
}

std::vector<std::string> ReplayExpectations::Kinds() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : TheRegistry().Kinds) out.push_back(name);
    return out;
}

std::unique_ptr<ReplayWatcher> ReplayExpectations::Create(std::string_view kind, Engine& engine) {
    const auto& k = TheRegistry().Kinds;
    auto it = k.find(kind);
    // A kind registered with an empty factory gives nullptr like an unknown one, because calling
    // an empty std::function would throw.
    return it == k.end() || !it->second ? nullptr : it->second(engine);
}

}  // namespace platform
