/*
 * Lets a replay script check unlocks and pop-up rows. Each expectation word is registered with a
 * factory for its watcher, whose Check returns nothing when the expectation holds, and otherwise a
 * usage message, a problem, or a sentence saying what was found instead. The locked state is read
 * from the manager at the moment of the check and row counts from the displayer, while
 * announcements are past events and so must be recorded as they happen.
 */
#include "game/achievements/AchievementReplayExpectations.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementDisplayer.h"
#include "game/achievements/AchievementManager.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/AchievementUnlockedEvent.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

namespace {

using platform::ReplayContext;
using platform::ReplayExpectation;
using platform::ReplayProblem;
using platform::ReplayUsage;
using Found = platform::ReplayResult;

constexpr const char* AchievementUsage = "achievement ID unlocked|locked, or achievement ID announced N [since F]";
constexpr const char* PopupUsage = "popup OBJECT showing|shown N";

Found UnknownAchievement(const std::string& id) {
    return ReplayProblem("no achievement \"" + id + "\" in the list (expected an identifier of "
                         "Achievements/AchievementList, punctuation exact)");
}

// Hears every unlock announcement of the run, with the frame it came in.
class AchievementWatcher : public platform::ReplayWatcher, public EventListener<AchievementUnlockedEvent> {
public:
    // Listening lasts exactly as long as the watcher. Without the removal in the destructor the
    // event manager would keep a pointer to a dead object.
    AchievementWatcher() { EventManager::AddListener<AchievementUnlockedEvent>(this); }
    ~AchievementWatcher() override { EventManager::RemoveListener<AchievementUnlockedEvent>(this); }
    // A copy would never have been added as a listener, yet its destructor would still try to
    // remove one.
    AchievementWatcher(const AchievementWatcher&) = delete;
    AchievementWatcher& operator=(const AchievementWatcher&) = delete;

    void OnKelEvent(AchievementUnlockedEvent e) override {
        // Stores the identifier and not the reference, so the record stays readable after the
        // working list is reloaded.
        if (e.Achievement) _heard.emplace_back(e.Achievement->AchievementID, _frame);
    }
    // Whatever is heard after frame 399 has ended belongs to frame 400, hence the + 1; the initial
    // 1 covers events before the first call.
    void AfterFrame(const ReplayContext& context) override { _frame = context.Frame + 1; }

    Found Check(const ReplayContext&, const ReplayExpectation& x) override {
        if (x.Args.size() < 2) return ReplayUsage(AchievementUsage);
        const std::string& id = x.Args[0];
        const Achievement* a = AchievementManager::AchievementManagerContains(id);
        if (!a) return UnknownAchievement(id);
        const std::string& what = x.Args[1];
        if ((what == "unlocked" || what == "locked") && x.Args.size() == 2) {
            // One comparison serves both words: for "locked" the right side is false, so the check
            // passes when the status is false too. With extra words the outer test fails and the
            // usage message below is given.
            if (a->UnlockedStatus == (what == "unlocked")) return std::nullopt;
            return id + " is " + (a->UnlockedStatus ? "unlocked" : "locked");
        }
        if (what != "announced") return ReplayUsage(AchievementUsage);
        const auto want = platform::replaywords::ReadCountSince(x, 2);
        if (!want) return ReplayUsage(AchievementUsage);
        int seen = 0;
        // The starting frame is included: heard in frames 10 and 40, "since 40" counts 1. The
        // total must then match exactly, so too many announcements fail as well as too few.
        for (const auto& [heard, frame] : _heard) seen += heard == id && frame >= want->From ? 1 : 0;
        if (seen == want->Count) return std::nullopt;
        return id + " was announced " + std::to_string(seen) + (seen == 1 ? " time" : " times") + want->Suffix();
    }

private:
    std::vector<std::pair<std::string, int>> _heard;
    int _frame = 1;
};

// The displayer's counts are its own, from its creation; the run's start is taken as the zero point.
class PopupWatcher : public platform::ReplayWatcher {
public:
    Found Check(const ReplayContext& context, const ReplayExpectation& x) override {
        // The object's name may have spaces: every word but the last two.
        if (x.Args.size() < 3) return ReplayUsage(PopupUsage);
        std::string name;
        // For the words Achievement, Pop-ups, shown, 3 the loop takes i = 0 and 1 and joins them
        // to "Achievement Pop-ups".
        for (std::size_t i = 0; i + 2 < x.Args.size(); ++i) name += (i ? " " : "") + x.Args[i];
        const std::string& what = x.Args[x.Args.size() - 2];
        const auto count = platform::replaywords::Count(x.Args.back());
        if (!count || (what != "showing" && what != "shown")) return ReplayUsage(PopupUsage);
        platform::GameObject* object = platform::replaywords::FindObject(context.RunEngine, name);
        const AchievementDisplayer* popups = object ? object->GetComponent<AchievementDisplayer>() : nullptr;
        // A problem and not a count of zero, or a mistyped name would satisfy "showing 0".
        if (!popups) return ReplayProblem("no object \"" + name + "\" with an AchievementDisplayer in the scene");
        const int seen = what == "showing" ? popups->RowsAlive() : popups->RowsShown();
        if (seen == *count) return std::nullopt;
        return name + (what == "showing" ? " shows " : " has shown ") + std::to_string(seen) +
               (seen == 1 ? " row" : " rows");
    }
};

}  // namespace

// The two words must stay the same as those in the unregister function below.
void RegisterAchievementReplayExpectations() {
    using platform::ReplayExpectations;
    ReplayExpectations::RegisterWatcher("achievement",
                                        [](platform::Engine&) { return std::make_unique<AchievementWatcher>(); });
    ReplayExpectations::RegisterWatcher("popup", [](platform::Engine&) { return std::make_unique<PopupWatcher>(); });
}

void UnregisterAchievementReplayExpectations() {
    platform::ReplayExpectations::Unregister("achievement");
    platform::ReplayExpectations::Unregister("popup");
}

}  // namespace GameEngine
