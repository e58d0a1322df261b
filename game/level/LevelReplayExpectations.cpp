/*
 * Answers a replay script's questions about a level by comparing the words after a kind's name
 * with the running game or its saved progress. A check returns nullopt when the words hold, a
 * sentence about what was found when they don't, and a usage or problem result when they can't be
 * judged. Questions about what has happened so far go to watchers, which gather notices, scene
 * loads or frame counts during the run and read their own records in Check. Questions about the
 * present go to plain functions that keep nothing between calls. Registration at the end ties both
 * sorts to their kind names.
 */
#include "game/level/LevelReplayExpectations.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterReplayExpectations.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/FileManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/GameStateReplayExpectations.h"
#include "game/level/progress/Progress.h"
#include "game/level/progress/ProgressManager.h"
#include "game/sound/SoundReplayExpectations.h"
#include "game/ui/GEFader.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

namespace {

using platform::ReplayContext;
using platform::ReplayExpectation;
using Found = platform::ReplayResult;
using platform::ReplayProblem;
using platform::ReplayUsage;

// Largest opacity difference that still matches, the limit included: for a wanted opacity of 1,
// 0.995 passes and 0.98 does not.
constexpr float ScreenTolerance = 0.01f;
// Used by CheckNear when the words give a point but no distance.
constexpr float DefaultNearDistance = 0.5f;

// Member names of EngineEventTypes, in the order of their fixed numbers.
constexpr std::array<const char*, 14> EngineNames = {
    "LevelStart", "LevelComplete", "LevelEnd",        "Pause",          "UnPause",        "PlayerDeath",  "Respawn",
    "Restart",    "GameOver",      "GameEnded",       "ScenarioStarted", "ScenarioEnded", "InputEnabled", "InputDisabled"};
// CheckPlayer indexes this with the number of the condition state, so the order must follow that
// enum. A state added there but not here is reported by its number and can't be asked for.
constexpr std::array<const char*, 5> ConditionNames = {"Normal", "ControlledMovement", "Frozen", "Paused", "Dead"};

using platform::replaywords::Count;
using platform::replaywords::Text;

// Puts a space before each word once there is some text, so "A" and "B" give "A B". An empty list
// gives "none", which keeps a message from ending at its colon.
std::string Joined(const std::vector<std::string>& words) {
    if (words.empty()) return "none";
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Tells a misspelt notice from one that was not raised. Without this test a wrong name would just
// count as zero and the message would blame the game.
bool IsNoticeName(const std::string& name) {
    for (const char* n : EngineNames)
        if (name == n) return true;
    // "Game:" is five characters, so the size test demands at least one more: "Game:Save" is
    // accepted and a bare "Game:" is not. Whether the game ever raises an event of that name is
    // not checked.
    return name == "FadeIn" || name == "FadeOut" || name == "Points:Set" || name == "Points:Add" ||
           (name.size() > 5 && name.compare(0, 5, "Game:") == 0);
}

Found UnknownNotice(const std::string& name) {
    return ReplayProblem("unknown notice \"" + name +
                         "\" (expected an EngineEvent type such as LevelStart, Game:NAME, FadeIn, FadeOut, Points:Set "
                         "or Points:Add)");
}

// Hears the level-flow records on the bus for the whole run and keeps their names in order. It subscribes first
// (it is created before the run's first frame), so it hears each record before the game reacts to it.
class NoticeWatcher : public platform::ReplayWatcher,
                      public EventListener<EngineEvent>,
                      public EventListener<GameEvent>,
                      public EventListener<FadeInEvent>,
                      public EventListener<FadeOutEvent>,
                      public EventListener<EnginePointsEvent> {
public:
    NoticeWatcher() {
        EventManager::AddListener<EngineEvent>(this);
        EventManager::AddListener<GameEvent>(this);
        EventManager::AddListener<FadeInEvent>(this);
        EventManager::AddListener<FadeOutEvent>(this);
        EventManager::AddListener<EnginePointsEvent>(this);
    }
    // The bus was given a raw pointer to this watcher, so every AddListener in the constructor
    // needs its RemoveListener here. One left out would leave the bus with a pointer to a
    // destroyed object.
    ~NoticeWatcher() override {
        EventManager::RemoveListener<EngineEvent>(this);
        EventManager::RemoveListener<GameEvent>(this);
        EventManager::RemoveListener<FadeInEvent>(this);
        EventManager::RemoveListener<FadeOutEvent>(this);
        EventManager::RemoveListener<EnginePointsEvent>(this);
    }
    // A copy would not be subscribed itself, yet its destructor would still ask the bus to remove
    // it.
    NoticeWatcher(const NoticeWatcher&) = delete;
    NoticeWatcher& operator=(const NoticeWatcher&) = delete;

    void OnKelEvent(EngineEvent e) override {
        // A value past the end of the table is kept under its number, such as "Engine:14", so the
        // record is not lost and the array is not read out of bounds. IsNoticeName does not accept
        // that form in a script.
        const auto index = static_cast<std::size_t>(e.EventType);
        Seen(index < EngineNames.size() ? EngineNames[index] : "Engine:" + std::to_string(index));
    }
    // The prefix keeps a GameEvent called "LevelStart" apart from the EngineEvent of that name.
    void OnKelEvent(GameEvent e) override { Seen("Game:" + e.EventName); }
    void OnKelEvent(FadeInEvent) override { Seen("FadeIn"); }
    void OnKelEvent(FadeOutEvent) override { Seen("FadeOut"); }
    // Only Set is told apart; any other method is recorded as "Points:Add". The amount is not
    // kept.
    void OnKelEvent(EnginePointsEvent e) override {
        Seen(e.PointsMethod == PointsMethods::Set ? "Points:Set" : "Points:Add");
    }
    // Notices raised now belong to the frame after the last one that ran.
    void AfterFrame(const ReplayContext& context) override { _frame = context.Frame + 1; }

protected:
    // The one place that adds records. Both lists grow together, so _frames[i] is the frame of
    // _seen[i]; CountWatcher relies on that pairing.
    void Seen(std::string name) {
        _seen.push_back(std::move(name));
        _frames.push_back(_frame);
    }
    std::vector<std::string> _seen;
    std::vector<int> _frames;   ///< the frame each of _seen was raised in (1 is the replay's first)

private:
    // AfterFrame first runs when frame 1 is over, so notices raised before then need this starting
    // value.
    int _frame = 1;
};

// Wants the exact count, not a minimum: two deaths fail an expectation of one.
class CountWatcher : public NoticeWatcher {
public:
    Found Check(const ReplayContext&, const ReplayExpectation& x) override {
        // The count is read from index 1, behind the name. Testing for an empty list here also
        // makes the uses of Args[0] below valid.
        const auto want = x.Args.empty() ? std::nullopt : platform::replaywords::ReadCountSince(x, 1);
        if (!want) return ReplayUsage("notice NAME N [since F]");
        if (!IsNoticeName(x.Args[0])) return UnknownNotice(x.Args[0]);
        int seen = 0;
        // The starting frame is included: with PlayerDeath in frames 120, 300 and 410, "since 300"
        // counts 2.
        for (std::size_t i = 0; i < _seen.size(); ++i) seen += _seen[i] == x.Args[0] && _frames[i] >= want->From ? 1 : 0;
        if (seen == want->Count) return std::nullopt;
        return x.Args[0] + " was raised " + std::to_string(seen) + (seen == 1 ? " time" : " times") + want->Suffix();
    }
};

// Passes when the words can be found in the records from left to right, with gaps allowed. A name
// written twice needs two records.
class OrderWatcher : public NoticeWatcher {
public:
    Found Check(const ReplayContext&, const ReplayExpectation& x) override {
        if (x.Args.empty()) return ReplayUsage("order NAME NAME ...");
        for (const auto& name : x.Args)
            if (!IsNoticeName(name)) return UnknownNotice(name);
        // Index of the word still waited for; taking the earliest match for each word is enough to
        // find an order if there is one. For the words LevelComplete FadeIn LevelEnd and the
        // records LevelComplete, LevelEnd, FadeIn it goes 1, 1, 2, so LevelEnd is named as missing
        // although it was raised too early.
        std::size_t next = 0;
        for (const auto& name : _seen)
            if (next < x.Args.size() && name == x.Args[next]) ++next;
        if (next == x.Args.size()) return std::nullopt;
        // Only the notices the expectation names, so the message stays readable.
        std::vector<std::string> relevant;
        for (const auto& name : _seen)
            for (const auto& wanted : x.Args)
                if (name == wanted) {
                    relevant.push_back(name);
                    // One record is listed once, even if the words name it twice.
                    break;
                }
        // Args[next] is in range, because the case where next equals the size has returned above.
        return "the notices named came as: " + Joined(relevant) + " (" + x.Args[next] + " missing in that order)";
    }
};

// Every scene the scene manager announced as loaded, in order.
class LoadsWatcher : public platform::ReplayWatcher {
public:
    LoadsWatcher() {
        // The callback captures this, so the token must be kept for the destructor to take it off
        // again.
        _token = platform::SceneManager::AddSceneLoadedListener([this](const std::string& name) { _loads.push_back(name); });
    }
    ~LoadsWatcher() override { platform::SceneManager::RemoveSceneLoadedListener(_token); }
    // A copy would hold the same token, and destroying it would end the original's listening.
    LoadsWatcher(const LoadsWatcher&) = delete;
    LoadsWatcher& operator=(const LoadsWatcher&) = delete;

    Found Check(const ReplayContext&, const ReplayExpectation& x) override {
        if (x.Args.empty()) return ReplayUsage("loads SCENE SCENE ...");
        // Compares the whole lists: after loads of A, B and A, the words "A B" fail.
        if (_loads == x.Args) return std::nullopt;
        return "the scenes loaded were: " + Joined(_loads);
    }

private:
    int _token = 0;
    std::vector<std::string> _loads;
};

class SceneFramesWatcher : public platform::ReplayWatcher {
public:
    // A frame is credited to the scene that is active once it has run, so a frame in which the
    // active scene changes counts for the new one.
    void AfterFrame(const ReplayContext&) override { ++_frames[platform::SceneManager::ActiveSceneName()]; }

    Found Check(const ReplayContext&, const ReplayExpectation& x) override {
        const char* usage = "sceneframes SCENE MIN MAX";
        if (x.Args.size() != 3) return ReplayUsage(usage);
        const std::optional<int> low = Count(x.Args[1]);
        const std::optional<int> high = Count(x.Args[2]);
        // A minimum above the maximum is refused as bad usage, since no count could meet it. Equal
        // values ask for an exact number of frames.
        if (!low || !high || *low > *high) return ReplayUsage(usage);
        const auto it = _frames.find(x.Args[0]);
        // A scene with no entry counts as 0 frames; find also avoids adding an entry just by
        // asking.
        const int seen = it == _frames.end() ? 0 : it->second;
        if (seen >= *low && seen <= *high) return std::nullopt;
        return x.Args[0] + " was active for " + std::to_string(seen) + " frames";
    }

private:
    std::map<std::string, int, std::less<>> _frames;
};

Found CheckProgress(const ReplayContext&, const ReplayExpectation& x) {
    const char* usage = "progress SLOT SCENE completed|notcompleted|unlocked|locked";
    // A wrong number of words and an unreadable slot both leave this empty, so one test covers
    // them.
    const auto slot = x.Args.size() == 3 ? Count(x.Args[0]) : std::nullopt;
    if (!slot) return ReplayUsage(usage);
    const std::string& state = x.Args[2];
    if (state != "completed" && state != "notcompleted" && state != "unlocked" && state != "locked")
        return ReplayUsage(usage);
    // The file, not the manager's memory: what a later run would find. Load waits for the pending writes.
    const std::string file = std::to_string(*slot) + "_Progress";
    const std::optional<Progress> progress = FileManager::Load<Progress>(file, ProgressManager::FolderName);
    // Without this a missing save could be taken for "notcompleted" or "locked".
    if (!progress) return ReplayProblem("slot " + x.Args[0] + " has no readable progress file");
    for (const ProgressWing& wing : progress->Wings)
        for (const ProgressScene& scene : wing.Scenes) {
            // The wing doesn't matter: the first scene of that name in any wing decides the
            // result.
            if (scene.SceneName != x.Args[1]) continue;
            // Completed and unlocked are separate flags and only the one asked about is tested,
            // though a failure reports both. The last branch can only be "locked", as other words
            // were refused above.
            const bool holds = state == "completed"      ? scene.LevelCompleted
                               : state == "notcompleted" ? !scene.LevelCompleted
                               : state == "unlocked"     ? scene.LevelUnlocked
                                                         : !scene.LevelUnlocked;
            if (holds) return std::nullopt;
            return "the progress file of slot " + x.Args[0] + " has " + x.Args[1] + " " +
                   (scene.LevelCompleted ? "completed" : "not completed") + " and " +
                   (scene.LevelUnlocked ? "unlocked" : "locked");
        }
    return ReplayProblem("the progress file of slot " + x.Args[0] + " does not name " + x.Args[1]);
}

// The character of type Player, active or not: the level manager keeps it inactive before it appears.
Character* FindPlayer(platform::Engine& engine) {
    // If there are several, the first one returned is used. Callers must handle the null result
    // when there is none.
    for (Character* character : engine.FindObjectsOfType<Character>(true))
        if (character->CharacterType == Character::CharacterTypes::Player) return character;
    return nullptr;
}

// "near X Y Z [D | DX DY DZ]" on an object, from Args[first].
Found CheckNear(const platform::GameObject& object, const ReplayExpectation& x, std::size_t first, const char* usage,
                const std::string& who) {
    // Args[first] is X: index 1 for the player, 2 for an object, whose name comes before "near".
    const auto want = platform::replaywords::ReadNear(x, first, DefaultNearDistance);
    if (!want) return ReplayUsage(usage);
    return platform::replaywords::CheckNear(object.GetTransform().Position(), *want, who + " is at");
}

using platform::replaywords::FindObject;

Found CheckObject(const ReplayContext& context, const ReplayExpectation& x) {
    const char* usage = "object NAME near X Y Z [D | DX DY DZ], or object NAME active|inactive";
    if (x.Args.size() < 2) return ReplayUsage(usage);
    platform::GameObject* object = FindObject(context.RunEngine, x.Args[0]);
    if (!object) return ReplayProblem("there is no object named \"" + x.Args[0] + "\" in the scenes");
    // Handled before the word count is tested, because "near" takes a varying number of words and
    // ReadNear judges them.
    if (x.Args[1] == "near") return CheckNear(*object, x, 2, usage, x.Args[0]);
    if ((x.Args[1] != "active" && x.Args[1] != "inactive") || x.Args.size() != 2) return ReplayUsage(usage);
    const bool active = object->ActiveInHierarchy();
    // Compares two yes-or-no values: "inactive" makes the right side false, so it holds when
    // active is false too.
    if (active == (x.Args[1] == "active")) return std::nullopt;
    return x.Args[0] + " is " + (active ? "active" : "inactive");
}

Found CheckPlayer(const ReplayContext& context, const ReplayExpectation& x) {
    const char* usage = "player near X Y Z [D | DX DY DZ], player active|inactive, player enabled|disabled, player "
                        "condition NAME";
    if (x.Args.empty()) return ReplayUsage(usage);
    // Looked up before the first word is judged, so in a level without a player even an unknown
    // word gets the answer that the player is missing.
    Character* player = FindPlayer(context.RunEngine);
    if (!player) return ReplayProblem("there is no player character in the level");
    platform::GameObject& object = player->GetGameObject();
    const std::string& what = x.Args[0];
    if (what == "near") return CheckNear(object, x, 1, usage, "the player");
    if (what == "active" || what == "inactive") {
        if (x.Args.size() != 1) return ReplayUsage(usage);
        const bool active = object.ActiveInHierarchy();
        if (active == (what == "active")) return std::nullopt;
        return std::string("the player's object is ") + (active ? "active" : "inactive");
    }
    if (what == "enabled" || what == "disabled") {
        // A level change disables the player: its controller and its collider are switched off.
        if (x.Args.size() != 1) return ReplayUsage(usage);
        const auto* controller = object.GetComponent<CharacterControllerAbility>();
        const auto* collider = object.GetComponent<platform::BoxCollider>();
        // These two are not opposites. With the controller on and the collider off both are false,
        // so "enabled" and "disabled" both fail and the message shows the half-way state. A
        // missing component counts as off.
        const bool on = controller && controller->IsEnabled() && collider && collider->IsEnabled();
        const bool off = (!controller || !controller->IsEnabled()) && (!collider || !collider->IsEnabled());
        if (what == "enabled" ? on : off) return std::nullopt;
        return std::string("the player's controller is ") + (controller && controller->IsEnabled() ? "on" : "off") +
               " and its collider " + (collider && collider->IsEnabled() ? "on" : "off");
    }
    if (what == "condition") {
        if (x.Args.size() != 2) return ReplayUsage(usage);
        // Must come before the state is read through this pointer.
        if (!player->ConditionState) return ReplayProblem("the player has no condition yet");
        const auto index = static_cast<std::size_t>(player->ConditionState->CurrentState());
        const std::string seen = index < ConditionNames.size() ? ConditionNames[index] : std::to_string(index);
        // The word asked for must be in the table, so a typo is reported as a problem and a state
        // shown by number can't be matched by writing that number.
        bool known = false;
        for (const char* name : ConditionNames) known = known || x.Args[1] == name;
        if (!known)
            return ReplayProblem("unknown condition \"" + x.Args[1] +
                                 "\" (expected Normal, ControlledMovement, Frozen, Paused or Dead)");
        if (seen == x.Args[1]) return std::nullopt;
        return "the player's condition is " + seen;
    }
    return ReplayUsage(usage);
}

Found CheckScreen(const ReplayContext& context, const ReplayExpectation& x) {
    if (x.Args.size() != 1 || (x.Args[0] != "dark" && x.Args[0] != "clear"))
        return ReplayUsage("screen dark|clear");
    GEFader* fader = context.RunEngine.FindObjectOfType<GEFader>();
    if (!fader) return ReplayProblem("there is no screen fader in the scene");
    const platform::OpacityGroup* group = fader->GetGameObject().GetComponent<platform::OpacityGroup>();
    // A fader without an opacity group is read as fully clear.
    const float alpha = group ? group->Alpha : 0.0f;
    // Dark means the fader's own default opacity, not 1: with a default of 0.8, an opacity of
    // 0.795 is dark and 1 is not. Half-way through that fade, at 0.4, neither word holds.
    const float want = x.Args[0] == "dark" ? fader->DefaultAlpha() : 0.0f;
    if (std::fabs(alpha - want) <= ScreenTolerance) return std::nullopt;
    return "the screen fader's opacity is " + Text(alpha) + " (dark is " + Text(fader->DefaultAlpha()) + ")";
}

// Read by UnregisterLevelReplayExpectations, so a kind registered below must be listed here as
// well. Raising the size without adding a name would leave a null pointer at the end.
constexpr std::array<const char*, 8> Kinds = {"notice",   "order",  "loads",  "sceneframes",
                                              "progress", "player", "object", "screen"};

}  // namespace

// Watchers are registered as factories: each call makes a new one with empty records and hands
// over its ownership, so counts don't carry over from one watcher to the next. The other kinds
// need no history and are registered as plain functions.
void RegisterLevelReplayExpectations() {
    using platform::ReplayExpectations;
    ReplayExpectations::RegisterWatcher("notice", [](platform::Engine&) { return std::make_unique<CountWatcher>(); });
    ReplayExpectations::RegisterWatcher("order", [](platform::Engine&) { return std::make_unique<OrderWatcher>(); });
    ReplayExpectations::RegisterWatcher("loads", [](platform::Engine&) { return std::make_unique<LoadsWatcher>(); });
    ReplayExpectations::RegisterWatcher("sceneframes",
                                        [](platform::Engine&) { return std::make_unique<SceneFramesWatcher>(); });
    ReplayExpectations::Register("progress", CheckProgress);
    ReplayExpectations::Register("player", CheckPlayer);
    ReplayExpectations::Register("object", CheckObject);
    ReplayExpectations::Register("screen", CheckScreen);
    // A level's replays check the run's state and its characters' too.
    RegisterGameStateReplayExpectations();
    RegisterCharacterReplayExpectations();
    RegisterSoundReplayExpectations();
}

// Mirrors the registration: this file's own kinds by name, then the three groups that were added
// with them.
void UnregisterLevelReplayExpectations() {
    for (const char* kind : Kinds) platform::ReplayExpectations::Unregister(kind);
    UnregisterGameStateReplayExpectations();
    UnregisterCharacterReplayExpectations();
    UnregisterSoundReplayExpectations();
}

}  // namespace GameEngine
