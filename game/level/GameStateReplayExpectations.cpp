/*
 * Answers replay expectations about the state of a run: the game manager's counts and paused flag,
 * the clock's time scale, a trigger zone's prompt and the save slot file. Each check gets the
 * words of one expectation, validates them and compares them with the live state or, for slots,
 * with what the file holds. It returns nothing when the expectation holds, a sentence telling what
 * was seen when it does not, and a ReplayProblem or ReplayUsage when it cannot be judged.
 * Registration ties each check to the first word of its expectations.
 */
#include "game/level/GameStateReplayExpectations.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "game/core/FileManager.h"
#include "game/level/GameManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/level/progress/SlotProgress.h"
#include "game/level/triggers/TriggerActivated.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {

using platform::ReplayContext;
using platform::ReplayExpectation;
using platform::ReplayProblem;
using platform::ReplayResult;
using platform::ReplayUsage;
using platform::replaywords::Count;
using platform::replaywords::Number;
using platform::replaywords::Text;

constexpr float DefaultTimeScaleTolerance = 0.001f;
// The position of a name is used as the numeric value of the facing, both when printing and when
// parsing, so the order has to follow Character::FacingDirections. Reordering one without the
// other would make expectations check the wrong facing.
constexpr std::array<const char*, 4> FacingNames = {"Left", "Right", "Forward", "Back"};

// A value beyond the four names is written as its number instead of reading past the array: 7
// prints as 7.
std::string FacingName(Character::FacingDirections facing) {
    const auto index = static_cast<std::size_t>(facing);
    return index < FacingNames.size() ? FacingNames[index] : std::to_string(index);
}

// The match is exact and case-sensitive: Forward is found, forward is not, and CheckEntry then
// reports an unknown facing.
std::optional<Character::FacingDirections> FacingFromName(const std::string& name) {
    for (std::size_t i = 0; i < FacingNames.size(); ++i)
        if (name == FacingNames[i]) return static_cast<Character::FacingDirections>(i);
    return std::nullopt;
}

// Parses the wanted count before comparing, so a misspelt number is reported as a problem and not
// as a mismatch. With 2 lives left and 3 wanted, the answer is "CurrentLives is 2".
ReplayResult Compare(const std::string& what, int seen, const std::string& want) {
    const auto n = Count(want);
    if (!n) return ReplayProblem("bad count \"" + want + "\" (expected a whole number from 0)");
    if (seen == *n) return std::nullopt;
    return what + " is " + std::to_string(seen);
}

// Args[0] is the word entry itself, so three arguments mean a level with an index or none, and
// four add a facing.
ReplayResult CheckEntry(const GameManager& manager, const ReplayExpectation& x, const char* usage) {
    if (x.Args.size() != 3 && x.Args.size() != 4) return ReplayUsage(usage);
    const PointsOfEntryStorage* entry = manager.GetPointsOfEntry(x.Args[1]);
    // Built up front because both ways of failing below, an unexpected entry and a different or
    // absent one, answer with this sentence.
    const std::string stored = entry ? "the point of entry stored for " + x.Args[1] + " is " +
                                           std::to_string(entry->PointOfEntryIndex) + " facing " +
                                           FacingName(entry->FacingDirection)
                                     : "no point of entry is stored for " + x.Args[1];
    if (x.Args[2] == "none") {
        if (x.Args.size() != 3) return ReplayUsage(usage);
        return entry ? ReplayResult(stored) : std::nullopt;
    }
    const auto index = Count(x.Args[2]);
    // Stays empty both when no facing was given and when the name is unknown; the argument count
    // tells the two apart below.
    const auto facing = x.Args.size() == 4 ? FacingFromName(x.Args[3]) : std::nullopt;
    if (!index) return ReplayUsage(usage);
    if (x.Args.size() == 4 && !facing)
        return ReplayProblem("unknown facing \"" + x.Args[3] + "\" (expected Left, Right, Forward or Back)");
    // A facing left out matches whatever is stored. With index 1 facing Forward stored, "1" and "1
    // Forward" hold, while "1 Back" and "2" answer with the stored entry.
    if (entry && entry->PointOfEntryIndex == *index && (!facing || entry->FacingDirection == *facing))
        return std::nullopt;
    return stored;
}

ReplayResult CheckGame(const ReplayContext&, const ReplayExpectation& x) {
    const char* usage = "game lives|maxlives|points N, game paused|running, or game entry LEVEL INDEX [FACING]|none";
    if (x.Args.empty()) return ReplayUsage(usage);
    // Looked up before the remaining words are checked, so without a manager even a misspelt
    // expectation reports the absent manager.
    const GameManager* manager = GameManager::TryGetInstance();
    if (!manager) return ReplayProblem("there is no game manager in the scenes");
    const std::string& what = x.Args[0];
    if (what == "entry") return CheckEntry(*manager, x, usage);
    if (what == "paused" || what == "running") {
        if (x.Args.size() != 1) return ReplayUsage(usage);
        // One comparison serves both words: for running the right side is false, which equals
        // Paused exactly when the game is not paused.
        if (manager->Paused == (what == "paused")) return std::nullopt;
        return std::string(manager->Paused ? "the game is paused" : "the game is running");
    }
    if (x.Args.size() != 2) return ReplayUsage(usage);
    if (what == "lives") return Compare("CurrentLives", manager->CurrentLives, x.Args[1]);
    if (what == "maxlives") return Compare("MaximumLives", manager->MaximumLives, x.Args[1]);
    if (what == "points") return Compare("Points", manager->Points, x.Args[1]);
    return ReplayUsage(usage);
}

ReplayResult CheckTimeScale(const ReplayContext&, const ReplayExpectation& x) {
    // Stays empty for no arguments, more than two, or a word that is not a number, so the single
    // test below rejects them together.
    const auto want = !x.Args.empty() && x.Args.size() <= 2 ? Number(x.Args[0]) : std::nullopt;
    const auto tolerance = x.Args.size() == 2 ? Number(x.Args[1]) : std::optional<float>(DefaultTimeScaleTolerance);
    // A negative tolerance could not be met by any time scale, so it counts as misuse instead of
    // failing as a mismatch.
    if (!want || !tolerance || *tolerance < 0.0f) return ReplayUsage("timescale S [D]");
    const float seen = platform::Time::TimeScale();
    if (std::fabs(seen - *want) <= *tolerance) return std::nullopt;
    return "the time scale is " + Text(seen);
}

ReplayResult CheckPrompt(const ReplayContext& context, const ReplayExpectation& x) {
    if (x.Args.size() != 2 || (x.Args[1] != "shown" && x.Args[1] != "hidden"))
        return ReplayUsage("prompt OBJECT shown|hidden");
    platform::GameObject* object = platform::replaywords::FindObject(context.RunEngine, x.Args[0]);
    if (!object) return ReplayProblem("there is no object named \"" + x.Args[0] + "\" in the scenes");
    const TriggerActivated* zone = object->GetComponent<TriggerActivated>();
    if (!zone) return ReplayProblem("\"" + x.Args[0] + "\" has no trigger zone");
    const platform::GameObject* prompt = zone->CurrentPrompt();
    // A prompt object that exists but is inactive in the hierarchy counts as hidden, just like
    // having no prompt.
    const bool shown = prompt && prompt->ActiveInHierarchy();
    if (shown == (x.Args[1] == "shown")) return std::nullopt;
    return "the zone's prompt is " + std::string(shown ? "shown" : "hidden");
}

// The caller guarantees at least two arguments and a file whose Slots is set; Slots is
// dereferenced here without another test.
ReplayResult CheckSlot(const SlotProgress& file, const ReplayExpectation& x, const char* usage) {
    const auto slot = Count(x.Args[0]);
    if (!slot) return ReplayUsage(usage);
    const SaveSlots& slots = *file.Slots;
    // Slot numbers start at 0, so a file with 3 slots accepts 0 to 2 and reports slot 3 as a
    // problem.
    if (*slot >= static_cast<int>(slots.size()))
        return ReplayProblem("the slot file holds " + std::to_string(slots.size()) + " slots, not slot " + x.Args[0]);
    const std::optional<SaveSlot>& s = slots[static_cast<std::size_t>(*slot)];
    const std::string& what = x.Args[1];
    const std::string name = "slot " + x.Args[0];
    if (what == "empty" || what == "used") {
        if (x.Args.size() != 2) return ReplayUsage(usage);
        if (s.has_value() == (what == "used")) return std::nullopt;
        return name + " is " + (s ? "used" : "empty");
    }
    // Only "played within S" takes four arguments; scene and wing take exactly three.
    const bool played = what == "played" && x.Args.size() == 4 && x.Args[2] == "within";
    if (!played && (x.Args.size() != 3 || (what != "scene" && what != "wing"))) return ReplayUsage(usage);
    // Tested after the wording, so a malformed expectation gets the usage text even for an empty
    // slot. The reads of s below rely on this return.
    if (!s) return name + " is empty";
    if (what != "played") {
        const std::string& seen = what == "scene" ? s->LastSceneName : s->LastWingName;
        if (seen == x.Args[2]) return std::nullopt;
        return name + "'s " + (what == "scene" ? "LastSceneName" : "LastWingName") + " is \"" + seen + "\"";
    }
    const auto within = Number(x.Args[3]);
    if (!within || *within < 0.0f) return ReplayUsage(usage);
    // The slot holds local wall-clock time; compared with now in the same clock, a second of slack for the write.
    const double age = SaveSlot::LocalNow().ToUnixSeconds() - s->LastPlayTime.ToUnixSeconds();
    // With "within 600", ages from -1 to 600 s hold, both ends included. A time further in the
    // future fails too.
    if (age >= -1.0 && age <= *within) return std::nullopt;
    return name + " was last played " + Text(static_cast<float>(age)) + " s ago";
}

ReplayResult CheckSaveSlot(const ReplayContext&, const ReplayExpectation& x) {
    const char* usage = "saveslot SLOT scene|wing NAME, saveslot SLOT empty|used, saveslot SLOT played within S, or "
                        "saveslot last SLOT";
    if (x.Args.size() < 2) return ReplayUsage(usage);
    // The file, not the manager's memory: what a later run would find. Load waits for the pending writes.
    const std::optional<SlotProgress> file =
        FileManager::Load<SlotProgress>(ProgressManager::SlotFileName, ProgressManager::FolderName);
    // Also guards CheckSlot, which needs the slot list to be there.
    if (!file || !file->Slots) return ReplayProblem("there is no readable slot file");
    // The word last stands where a slot number otherwise would, so it has to be told apart before
    // CheckSlot parses that argument.
    if (x.Args[0] != "last") return CheckSlot(*file, x, usage);
    const auto want = x.Args.size() == 2 ? Count(x.Args[1]) : std::nullopt;
    if (!want) return ReplayUsage(usage);
    if (file->LastPlayedSlotIndex == *want) return std::nullopt;
    return "the slot played last is " + std::to_string(file->LastPlayedSlotIndex);
}

// Has to name every kind registered below, because unregistering walks this list; a kind left out
// would stay registered.
constexpr std::array<const char*, 4> Kinds = {"game", "timescale", "prompt", "saveslot"};

}  // namespace

void RegisterGameStateReplayExpectations() {
    platform::ReplayExpectations::Register("game", CheckGame);
    platform::ReplayExpectations::Register("timescale", CheckTimeScale);
    platform::ReplayExpectations::Register("prompt", CheckPrompt);
    platform::ReplayExpectations::Register("saveslot", CheckSaveSlot);
}

void UnregisterGameStateReplayExpectations() {
    for (const char* kind : Kinds) platform::ReplayExpectations::Unregister(kind);
}

}  // namespace GameEngine
