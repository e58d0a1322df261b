/*
 * Turns the kind name of a replay expectation into a watcher and judges the built-in kinds against
 * the running engine. RunReplay gets its watchers from Create; their Check either passes through
 * CheckWatcher to a plain check function or belongs to a watcher whose factory was registered
 * directly. An empty result means the expectation holds, a plain finding satisfies a negated
 * expectation, and a problem fails both forms. The table of kinds is shared by the whole process,
 * while the built-in checks keep no state between calls. The replaywords functions give other
 * kinds the same argument parsing and message format.
 */
#include "platform/input/ReplayExpectations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/TextGraphic.h"

namespace platform {

namespace {

// Adapts a plain function to the watcher interface. It leaves AfterFrame at its empty default, so
// such a check sees only the moment it is asked, not the frames before.
class CheckWatcher : public ReplayWatcher {
public:
    explicit CheckWatcher(ReplayCheck check) : _check(std::move(check)) {}
    ReplayResult Check(const ReplayContext& c, const ReplayExpectation& x) override { return _check(c, x); }

private:
    ReplayCheck _check;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

ReplayResult Usage(const char* form) { return ReplayUsage(form); }

ReplayResult CheckScene(const ReplayContext& c, const ReplayExpectation& x) {
    if (x.Args.size() != 1) return Usage("scene NAME");
    const SceneInfo* scene = c.RunEngine.GetScene(c.RunEngine.ActiveScene());
    // With no active scene the name is empty, so the check reports a plain finding rather than a
    // problem, and a negated expectation still holds.
    const std::string name = scene ? scene->Name : std::string();
    if (name == x.Args[0]) return std::nullopt;
    return "the active scene is " + Quoted(name);
}

// None means the word is no level, which lets LogFilter take it as the text instead. The match is
// case-sensitive: "Error" counts as text.
std::optional<LogLevel> LevelOf(std::string_view word) {
    if (word == "info") return LogLevel::Info;
    if (word == "warning") return LogLevel::Warning;
    if (word == "error") return LogLevel::Error;
    return std::nullopt;
}

// Splits "[level] [text]" arguments.
bool LogFilter(const ReplayExpectation& x, bool textRequired, std::optional<LogLevel>& level, std::string& text) {
    // Counts the arguments consumed; anything left over at the end makes the line malformed.
    // "error disk full" as two arguments gives level Error and text "disk full", while "disk full"
    // alone gives no level and that text.
    std::size_t i = 0;
    if (i < x.Args.size()) {
        level = LevelOf(x.Args[i]);
        if (level) ++i;
    }
    // A lone level word has already been consumed as the level, so "log error" fails here for lack
    // of text, while "nolog error" is accepted and covers any error line.
    if (i < x.Args.size()) text = x.Args[i++];
    else if (textRequired) return false;
    return i == x.Args.size();
}

// Returns the first match in log order. An empty text is found in any line, so a bare "nolog"
// matches whatever was logged. The pointer refers into the captured lines and is meant for
// immediate use.
const LogEntry* FindLine(const ReplayContext& c, std::optional<LogLevel> level, const std::string& text) {
    if (!c.LogLines) return nullptr;
    for (const auto& e : *c.LogLines)
        if ((!level || e.Level == *level) && e.Text.find(text) != std::string::npos) return &e;
    return nullptr;
}

ReplayResult CheckLog(const ReplayContext& c, const ReplayExpectation& x) {
    std::optional<LogLevel> level;
    std::string text;
    if (!LogFilter(x, true, level, text)) return Usage("log [info|warning|error] TEXT");
    if (FindLine(c, level, text)) return std::nullopt;
    return "no log line contains " + Quoted(text);
}

ReplayResult CheckNoLog(const ReplayContext& c, const ReplayExpectation& x) {
    std::optional<LogLevel> level;
    std::string text;
    if (!LogFilter(x, false, level, text)) return Usage("nolog [info|warning|error] [TEXT]");
    if (const LogEntry* e = FindLine(c, level, text)) return "logged " + Quoted(e->Text);
    return std::nullopt;
}

ReplayResult CheckKey(const ReplayContext& c, const ReplayExpectation& x) {
    if (x.Args.size() != 2) return Usage("key held|released|down|up KEY");
    auto key = KeyCodes::FromName(x.Args[1]);
    // A problem rather than a finding: otherwise "not key held" with a misspelled key would pass.
    if (!key) return ReplayProblem("unknown key " + Quoted(x.Args[1]));
    const Keyboard& k = c.RunEngine.GetSystem<InputSystem>().GetKeyboard();
    const std::string& state = x.Args[0];
    bool ok;
    if (state == "held") ok = k.GetKey(*key);
    else if (state == "released") ok = !k.GetKey(*key);
    else if (state == "down") ok = k.GetKeyDown(*key);
    else if (state == "up") ok = k.GetKeyUp(*key);
    else return Usage("key held|released|down|up KEY");
    if (ok) return std::nullopt;
    // The edges are listed beside the held state, so a failed "up" can read "released, up this
    // frame" or plain "released".
    std::string found = k.GetKey(*key) ? "held" : "released";
    if (k.GetKeyDown(*key)) found += ", down this frame";
    if (k.GetKeyUp(*key)) found += ", up this frame";
    return "the key is " + found;
}

// Four significant digits for messages, so 0.70710 prints as 0.7071. The comparison itself uses
// the unrounded value.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.4g", static_cast<double>(v));
    return buffer;
}

ReplayResult CheckAction(const ReplayContext& c, const ReplayExpectation& x) {
    const char* form = "action PLAYER ACTION held|released|down|up|positive|negative|raw V|value V";
    if (x.Args.size() < 3) return Usage(form);
    InputMapping* mapping = c.RunEngine.FindSystem<InputMapping>();
    // A missing mapping service and an unknown player end in the same problem. Past this check
    // both pointers are valid, which the action lookup below relies on.
    InputPlayer* player = mapping ? mapping->GetPlayer(std::string_view(x.Args[0])) : nullptr;
    if (!player) return ReplayProblem("no input player " + Quoted(x.Args[0]));
    if (!mapping->GetAction(std::string_view(x.Args[1]))) return ReplayProblem("no input action " + Quoted(x.Args[1]));
    const std::string_view a = x.Args[1];
    const std::string& state = x.Args[2];
    if (state == "raw" || state == "value") {
        if (x.Args.size() != 4) return Usage(form);
        char* end = nullptr;
        const float want = std::strtof(x.Args[3].c_str(), &end);
        // The first test catches text with no number at all, the second catches trailing
        // characters such as "0.5x".
        if (end == x.Args[3].c_str() || *end != '\0') return Usage(form);
        const float got = state == "raw" ? player->GetAxisRaw(a) : player->GetAxis(a);
        // The tolerance absorbs float rounding: wanting 0.7, a value of 0.7005 passes and 0.702
        // does not.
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

ReplayResult CheckOverlap(const ReplayContext& c, const ReplayExpectation& x) {
    if (x.Args.size() != 2) return Usage("overlap OBJECT OBJECT");
    // Both boxes are collected before the comparison, since a failure message quotes the two spans
    // together.
    Bounds boxes[2];
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject* object = replaywords::FindObject(c.RunEngine, x.Args[i]);
        if (!object) return ReplayProblem("there is no object named " + Quoted(x.Args[i]));
        const BoxCollider* box = object->GetComponent<BoxCollider>();
        if (!box) return ReplayProblem(Quoted(x.Args[i]) + " has no box collider");
        boxes[i] = box->WorldBounds();
    }
    if (boxes[0].Intersects(boxes[1])) return std::nullopt;
    using replaywords::Text;
    return "their boxes are apart: " + x.Args[0] + " spans " + Text(boxes[0].Min()) + " to " + Text(boxes[0].Max()) +
           ", " + x.Args[1] + " " + Text(boxes[1].Min()) + " to " + Text(boxes[1].Max());
}

ReplayResult CheckLabel(const ReplayContext& c, const ReplayExpectation& x) {
    const char* form = "label OBJECT TEXT, or label OBJECT contains TEXT";
    // The word is a keyword only among three arguments. With two, "label Title contains" asks for
    // a label that reads exactly "contains".
    const bool contains = x.Args.size() == 3 && x.Args[1] == "contains";
    if (x.Args.size() != 2 && !contains) return Usage(form);
    GameObject* object = replaywords::FindObject(c.RunEngine, x.Args[0]);
    if (!object) return ReplayProblem("there is no object named " + Quoted(x.Args[0]));
    const TextGraphic* label = object->GetComponent<TextGraphic>();
    if (!label) return ReplayProblem(Quoted(x.Args[0]) + " has no label");
    // The wanted text is the last argument in both forms.
    const std::string& want = x.Args.back();
    if (contains ? label->Text.find(want) != std::string::npos : label->Text == want) return std::nullopt;
    return "the label shows " + Quoted(label->Text);
}

struct Registry {
    std::map<std::string, ReplayWatcherFactory, std::less<>> Kinds;
    // The built-ins go in while the table is constructed, so a later Register under the same name
    // replaces one of them.
    Registry() {
        auto add = [&](const char* kind, ReplayCheck check) {
            Kinds[kind] = [check](Engine&) { return std::make_unique<CheckWatcher>(check); };
        };
        add("scene", CheckScene);
        add("log", CheckLog);
        add("nolog", CheckNoLog);
        add("key", CheckKey);
        add("action", CheckAction);
        add("overlap", CheckOverlap);
        add("label", CheckLabel);
    }
};

Registry& TheRegistry() {
    // Built on first use, so code that registers kinds during static initialisation finds the
    // table ready with the built-ins in it.
    static Registry registry;
    return registry;
}

}  // namespace

namespace replaywords {

GameObject* FindObject(Engine& engine, const std::string& name) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        // The visit goes on after a match, so the test on found is what keeps the first object
        // when several share a name.
        if (!found && o.Name() == name) found = &o;
    });
    return found;
}

std::optional<float> Number(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Empty text needs its own test because the parse then ends exactly at the end of the string
    // and would read as 0. The finite test rejects "inf", "nan" and overflow such as "1e99".
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> Count(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Input too large for a long is clamped by strtol to its limits, which the range test then
    // rejects.
    if (text.empty() || end != text.c_str() + text.size() || value < 0 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

std::string Text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string Text(Vector3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

std::optional<CountSince> ReadCountSince(const ReplayExpectation& x, std::size_t first) {
    // The size is compared before subtracting because the unsigned difference would wrap when
    // there are fewer than first arguments.
    const std::size_t n = x.Args.size() > first ? x.Args.size() - first : 0;
    if (n != 1 && n != 3) return std::nullopt;
    const auto count = Count(x.Args[first]);
    if (!count) return std::nullopt;
    // With first = 1, "coin 3" gives count 3 from frame 1, and "coin 3 since 120" gives count 3
    // from frame 120.
    if (n == 1) return CountSince{*count, 1, false};
    const auto from = Count(x.Args[first + 2]);
    if (x.Args[first + 1] != "since" || !from || *from < 1) return std::nullopt;
    return CountSince{*count, *from, true};
}

std::optional<Near> ReadNear(const ReplayExpectation& x, std::size_t first, float defaultDistance) {
    const std::size_t n = x.Args.size() > first ? x.Args.size() - first : 0;
    if (n != 3 && n != 4 && n != 6) return std::nullopt;
    float v[6] = {0, 0, 0, defaultDistance, defaultDistance, defaultDistance};
    for (std::size_t i = 0; i < n; ++i) {
        auto read = Number(x.Args[first + i]);
        // Coordinates may be negative; from the fourth number on the values are tolerances and may
        // not.
        if (!read || (i >= 3 && *read < 0.0f)) return std::nullopt;
        v[i] = *read;
    }
    // A single distance is copied to all three axes, so "1 2 3 0.5" gives tolerance (0.5, 0.5,
    // 0.5) with PerAxis false. Three numbers leave the default in place.
    if (n == 4) v[4] = v[5] = v[3];
    return Near{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, n == 6};
}

// The message puts the position straight after what, so the caller supplies the verb too, as in
// "the player is at".
ReplayResult CheckNear(Vector3 seen, const Near& want, const std::string& what) {
    const Vector3 off = seen - want.Value;
    if (want.PerAxis) {
        if (std::fabs(off.x) <= want.Tolerance.x && std::fabs(off.y) <= want.Tolerance.y &&
            std::fabs(off.z) <= want.Tolerance.z)
            return std::nullopt;
        return what + " " + Text(seen) + ", off by " + Text(off);
    }
    // Without PerAxis the three tolerances are equal and x stands for the distance. An offset of
    // (3, 0, 4) is 5 away and fails a distance of 4, though it would pass 4 on each axis.
    const float distance = off.Magnitude();
    if (distance <= want.Tolerance.x) return std::nullopt;
    return what + " " + Text(seen) + ", " + Text(distance) + " away";
}

}  // namespace replaywords

void ReplayExpectations::Register(std::string kind, ReplayCheck check) {
    // The factory keeps the check and copies it into each watcher, so replacing or removing the
    // kind later leaves existing watchers working.
    TheRegistry().Kinds[std::move(kind)] = [check = std::move(check)](Engine&) { return std::make_unique<CheckWatcher>(check); };
}

void ReplayExpectations::RegisterWatcher(std::string kind, ReplayWatcherFactory factory) {
    TheRegistry().Kinds[std::move(kind)] = std::move(factory);
}

void ReplayExpectations::Unregister(std::string_view kind) {
    auto& k = TheRegistry().Kinds;
    // Erases through the iterator because map::erase accepts a string_view key only from C++23 on.
    // An unknown kind is ignored.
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
    // An empty factory is treated like an unknown kind, since calling an empty std::function
    // throws. The run reports a null watcher as an unknown expectation kind.
    return it == k.end() || !it->second ? nullptr : it->second(engine);
}

}  // namespace platform
