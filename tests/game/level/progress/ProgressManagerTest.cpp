#include "game/level/progress/ProgressManager.h"

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/FileManager.h"
#include "game/level/progress/Progress.h"
#include "game/level/progress/ProgressContent.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using platform::LogCapture;
using platform::LogLevel;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;
namespace fs = std::filesystem;

namespace {

ProgressScene Scene(std::string name, bool unlocked = false, bool completed = false, int playCount = 0) {
    return ProgressScene{std::move(name), completed, unlocked, playCount};
}

// The smallest list that has a wing change: A = [a1, a2], B = [b1]; only A and a1 open, as a new game starts.
std::vector<ProgressWing> TwoWings() {
    return {ProgressWing{"A", false, true, {Scene("a1", true), Scene("a2")}},
            ProgressWing{"B", false, false, {Scene("b1")}}};
}

class ProgressManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        platform::AppData::SetOverride(folder.Path());
        // The manager's default list is the shipped one; the tests then author their own small list.
        _contentRoot = platform::ContentFolder::Root();
        platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
    }
    void TearDown() override {
        FileManager::Flush();
        platform::AppData::Reset();
        platform::ContentFolder::SetRoot(_contentRoot);
    }

    // A manager created the way a scene creates it: authored fields set before it wakes (and reads its files).
    ProgressManager& Create(std::vector<ProgressWing> wings = TwoWings(), int slotCount = 1) {
        ProgressManager* manager = nullptr;
        {
            platform::Engine::CreationBatch batch(world.Engine());
            manager = &world.Create("Progress").AddComponent<ProgressManager>();
            manager->Wings = std::move(wings);
            manager->SlotCount = slotCount;
        }
        return *manager;
    }

    // The game ends and starts again: the manager goes, a new one reads the files.
    ProgressManager& Restart(ProgressManager& old, std::vector<ProgressWing> wings = TwoWings(), int slotCount = 1) {
        platform::GameObject::Destroy(old.GetGameObject());
        world.Step();
        return Create(std::move(wings), slotCount);
    }

    void Play(const std::string& sceneName) {
        world.Engine().SetActiveScene(world.Engine().CreateScene(sceneName));
    }
    void CompleteLevel(const std::string& sceneName) {
        Play(sceneName);
        EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelComplete));
    }

    fs::path ProgressFolder() const { return folder.Path() / "Data" / "Progress"; }

    TempFolder folder;
    tesmora::test::TestWorld world;
    LogCapture log;
    fs::path _contentRoot;
};

struct Flags {
    bool Unlocked;
    bool Completed;
};

void ExpectScene(ProgressManager& m, const char* name, Flags expected) {
    ProgressScene* scene = m.GetScene(name);
    ASSERT_NE(scene, nullptr) << name;
    EXPECT_EQ(scene->LevelUnlocked, expected.Unlocked) << name << " unlocked";
    EXPECT_EQ(scene->LevelCompleted, expected.Completed) << name << " completed";
}

}  // namespace

// The next wing's first scene opens with the completion itself, not only at the next load: otherwise the level
// list and "continue" would treat it as locked for the rest of the run.
TEST_F(ProgressManagerTest, CompletingTheLastSceneOfAWingOpensTheNextWingAndItsFirstScene) {
    ProgressManager& m = Create();
    CompleteLevel("a1");
    ExpectScene(m, "a1", {true, true});
    ExpectScene(m, "a2", {true, false});
    EXPECT_FALSE(m.GetWing("A")->WingCompleted);

    CompleteLevel("a2");
    EXPECT_TRUE(m.GetWing("A")->WingCompleted);
    EXPECT_TRUE(m.GetWing("B")->WingUnlocked);
    ExpectScene(m, "b1", {true, false});

    m.LoadProgress();  // reads back what the two completions wrote
    ExpectScene(m, "b1", {true, false});
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ProgressManagerTest, CompletingTheLastSceneOfTheGameOpensNothingFurther) {
    ProgressManager& m = Create();
    Play("b1");
    EXPECT_EQ(m.GetNextScene(), nullptr);
    CompleteLevel("b1");
    EXPECT_TRUE(m.GetWing("B")->WingCompleted);
    EXPECT_TRUE(m.GetWing("B")->WingUnlocked);
    ExpectScene(m, "b1", {true, true});
    ExpectScene(m, "a2", {false, false});  // nothing behind it opens either

    // A completed scene that is not in the list unlocks nothing, but both files are still written.
    FileManager::DeleteSaveFolder("Progress/");
    CompleteLevel("NotInTheList");
    FileManager::Flush();
    EXPECT_TRUE(fs::exists(ProgressFolder() / "SaveSlot.binary"));
    EXPECT_TRUE(fs::exists(ProgressFolder() / "0_Progress.binary"));
}

TEST_F(ProgressManagerTest, GlobalOrderRunsThroughTheWingsInOrder) {
    ProgressManager& m = Create();
    EXPECT_EQ(m.GetSceneIndex("a1"), 0);
    EXPECT_EQ(m.GetSceneIndex("b1"), 2);  // a1, a2 of wing A come first
    EXPECT_EQ(m.GetSceneAtIndex(2), m.GetScene("b1"));
    EXPECT_EQ(m.GetSceneAtIndex(3), nullptr);
    EXPECT_EQ(m.GetSceneAtIndex(-1), nullptr);
    for (const char* name : {"", "   ", "\t", "missing", "A1"}) EXPECT_EQ(m.GetSceneIndex(name), -1) << '"' << name << '"';

    struct Next {
        const char* Active;
        const char* Expected;  // nullptr: none
    };
    for (Next c : {Next{"a1", "a2"}, Next{"a2", "b1"}, Next{"b1", nullptr}, Next{"elsewhere", nullptr}}) {
        Play(c.Active);
        ProgressScene* next = m.GetNextScene();
        if (c.Expected == nullptr) {
            EXPECT_EQ(next, nullptr) << c.Active;
        } else {
            ASSERT_NE(next, nullptr) << c.Active;
            EXPECT_EQ(next->SceneName, c.Expected);
        }
    }
    // A wing without scenes ends the order there: nothing comes after the last scene before it.
    std::vector<ProgressWing> withEmpty = TwoWings();
    withEmpty.insert(withEmpty.begin() + 1, ProgressWing{"Empty", false, false, {}});
    ProgressManager& other = Restart(m, withEmpty);
    Play("a2");
    EXPECT_EQ(other.GetNextScene(), nullptr);
    EXPECT_EQ(other.GetSceneIndex("b1"), 2);
}

TEST_F(ProgressManagerTest, LookupsSearchTheNamedWingFirstAndFallBackToTheWholeList) {
    std::vector<ProgressWing> wings = TwoWings();
    ProgressManager& m = Create(wings);
    struct Case {
        const char* Wing;
        const char* Scene;
        int W, S;  // expected indices; -1 for none
    };
    const Case cases[] = {
        {"A", "a2", 0, 1}, {"B", "b1", 1, 0},
        {"B", "a1", 0, 0},       // not in B: found in A
        {"Nope", "b1", 1, 0},    // unknown wing: global search
        {"", "a2", 0, 1},        // no wing name: global search
        {"A", "missing", -1, -1}, {"A", "", -1, -1},
    };
    for (const Case& c : cases) {
        int w = 7, s = 7;
        ProgressScene* scene = m.GetScene(c.Wing, c.Scene, w, s);
        EXPECT_EQ(w, c.W) << c.Wing << "/" << c.Scene;
        EXPECT_EQ(s, c.S) << c.Wing << "/" << c.Scene;
        EXPECT_EQ(scene == nullptr, c.W == -1);
        if (scene) {
            EXPECT_EQ(scene->SceneName, c.Scene);
        }
    }
    int w = 5;
    EXPECT_EQ(m.GetWing("B", w), &m.Wings[1]);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(m.GetWing("b", w), nullptr);  // names are case-sensitive
    EXPECT_EQ(w, -1);
    Play("a2");
    EXPECT_EQ(m.GetCurrentScene(), &m.Wings[0].Scenes[1]);
}

TEST_F(ProgressManagerTest, LastUnlockedWingAndScene) {
    ProgressManager& m = Create();
    int w = 0, s = 0;
    EXPECT_TRUE(m.GetLastUnlockedWingAndScene(w, s));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(s, 0);

    m.GetScene("a2")->LevelUnlocked = true;
    m.GetScene("b1")->LevelUnlocked = true;
    m.GetWing("B")->WingUnlocked = true;
    EXPECT_TRUE(m.GetLastUnlockedWingAndScene(w, s));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(s, 0);

    // An open wing with no open scene yet (just after finishing the wing before it) is not a place to start.
    m.GetScene("b1")->LevelUnlocked = false;
    EXPECT_FALSE(m.GetLastUnlockedWingAndScene(w, s));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(s, -1);

    for (ProgressWing& wing : m.Wings) wing.WingUnlocked = false;
    EXPECT_FALSE(m.GetLastUnlockedWingAndScene(w, s));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(s, -1);
}

TEST_F(ProgressManagerTest, CheckUnlockedScenesOpensWhatFollowsACompletedScene) {
    // Completed flags as a hand-edited file could leave them, with nothing opened.
    std::vector<ProgressWing> wings = {
        ProgressWing{"A", false, false, {Scene("a1", false, true)}},
        ProgressWing{"B", false, false, {Scene("b1"), Scene("b2", false, true), Scene("b3")}},
        ProgressWing{"C", false, false, {Scene("c1")}},
    };
    ProgressManager& m = Create(wings);
    ExpectScene(m, "a1", {true, true});   // completed, so open; the first scene of the game has no predecessor
    EXPECT_FALSE(m.GetWing("A")->WingUnlocked) << "a completed scene opens itself, not its wing";
    ExpectScene(m, "b1", {true, false});  // the last scene of wing A is completed: b1 and wing B open
    EXPECT_TRUE(m.GetWing("B")->WingUnlocked);
    ExpectScene(m, "b2", {true, true});   // its predecessor is not completed, but it is
    ExpectScene(m, "b3", {true, false});
    ExpectScene(m, "c1", {false, false}); // b3 is not completed
    EXPECT_FALSE(m.GetWing("C")->WingUnlocked);
}

TEST_F(ProgressManagerTest, ProgressSurvivesARestartAndFileOnlyWingsAreIgnored) {
    ProgressManager& m = Create();
    CompleteLevel("a1");
    // A file from a version with an extra wing and an extra scene: both ignored, the rest merged.
    Progress file{m.Wings};
    file.Wings[0].Scenes.push_back(Scene("a9", true, true, 4));
    file.Wings.push_back(ProgressWing{"Gone", true, true, {Scene("g1", true, true)}});
    file.Wings[0].Scenes[0].PlayCount = 3;
    FileManager::Save(file, "0_Progress", "Progress/");

    ProgressManager& next = Restart(m);
    ASSERT_EQ(next.Wings.size(), 2u);
    EXPECT_EQ(next.Wings[0].Scenes.size(), 2u);
    ExpectScene(next, "a1", {true, true});
    ExpectScene(next, "a2", {true, false});
    EXPECT_EQ(next.GetScene("a1")->PlayCount, 3);
    EXPECT_EQ(next.GetScene("g1"), nullptr);
    EXPECT_EQ(next.CurrentSaveSlot, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(ProgressManagerTest, ASlotFileWithMoreSlotsThanTheGameHasKeepsTheFirstOnes) {
    SlotProgress file{0, SaveSlots{SaveSlot{{}, "A", "a1"}, SaveSlot{{}, "B", "b1"}, std::nullopt}};
    FileManager::Save(file, "SaveSlot", "Progress/");
    ProgressManager& m = Create(TwoWings(), 1);
    ASSERT_EQ(m.Slots().size(), 1u);
    ASSERT_TRUE(m.Slots()[0]);
    EXPECT_EQ(m.Slots()[0]->LastSceneName, "a1");

    // And more slots than the file holds: the new ones are empty.
    ProgressManager& wider = Restart(m, TwoWings(), 4);
    ASSERT_EQ(wider.Slots().size(), 4u);
    EXPECT_TRUE(wider.Slots()[1]);
    EXPECT_FALSE(wider.Slots()[2]);
    EXPECT_FALSE(wider.Slots()[3]);
}

TEST_F(ProgressManagerTest, ALastPlayedSlotOutsideTheSlotsFallsBackToSlotZero) {
    struct Case {
        int LastPlayed;
        int SlotCount;
        int Expected;
        int Warnings;
    };
    const Case cases[] = {
        {1, 2, 1, 0},   // in range: kept
        {7, 2, 0, 1},   // hand-edited or damaged
        {-3, 2, 0, 1},
        {2, 2, 0, 1},   // one past the end: the game went from 3 slots to 2
        {0, 0, -1, 1},  // no slots at all: no current slot
    };
    ProgressManager* m = &Create();
    for (const Case& c : cases) {
        FileManager::Save(SlotProgress{c.LastPlayed, SaveSlots(3)}, "SaveSlot", "Progress/");
        log.Clear();
        m = &Restart(*m, TwoWings(), c.SlotCount);
        EXPECT_EQ(m->CurrentSaveSlot, c.Expected) << c.LastPlayed << " of " << c.SlotCount;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warnings) << c.LastPlayed << " of " << c.SlotCount;
        EXPECT_EQ(m->GetCurrentSlot(), nullptr);
    }
    // With no slot in use nothing is written under a made-up slot number.
    m->SaveProgress();
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(ProgressFolder() / "-1_Progress.binary"));
}

TEST_F(ProgressManagerTest, SlotOperationsOutsideTheSlotsDoNothing) {
    ProgressManager& m = Create(TwoWings(), 1);
    CompleteLevel("a1");
    FileManager::Flush();
    const std::vector<ProgressWing> before = m.Wings;
    const auto slotFileTime = fs::last_write_time(ProgressFolder() / "SaveSlot.binary");
    const auto slotFile = tesmora::test::ReadFile(ProgressFolder() / "SaveSlot.binary");

    m.ResetSlotProgress(5);
    m.ResetSlotProgress(-1);
    m.LoadProgress(3);
    m.SetSaveSlot(1);
    FileManager::Flush();
    EXPECT_EQ(m.CurrentSaveSlot, 0);
    EXPECT_EQ(m.Wings, before);
    EXPECT_EQ(tesmora::test::ReadFile(ProgressFolder() / "SaveSlot.binary"), slotFile);
    EXPECT_EQ(fs::last_write_time(ProgressFolder() / "SaveSlot.binary"), slotFileTime);
    EXPECT_TRUE(fs::exists(ProgressFolder() / "0_Progress.binary"));
}

TEST_F(ProgressManagerTest, ResettingAnotherSlotLeavesTheLiveProgressAlone) {
    ProgressManager& m = Create(TwoWings(), 2);
    m.LoadProgress(1);
    CompleteLevel("a1");  // slot 1 has progress, on disk and live
    FileManager::Save(Progress{TwoWings()}, "0_Progress", "Progress/");
    const std::vector<ProgressWing> live = m.Wings;

    m.ResetSlotProgress(0);
    EXPECT_EQ(m.Wings, live);
    m.SaveProgress();  // the next save must still be slot 1's progress
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(ProgressFolder() / "0_Progress.binary"));
    std::optional<Progress> saved = FileManager::Load<Progress>("1_Progress", "Progress/");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Wings, live);

    // Resetting the current slot empties it and returns the live list to the authored defaults.
    ASSERT_NE(m.GetCurrentSlot(), nullptr);
    m.ResetSlotProgress(1);
    EXPECT_EQ(m.GetCurrentSlot(), nullptr);
    EXPECT_EQ(m.Wings, TwoWings());
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(ProgressFolder() / "1_Progress.binary"));
    std::optional<SlotProgress> slots = FileManager::Load<SlotProgress>("SaveSlot", "Progress/");
    ASSERT_TRUE(slots && slots->Slots);
    EXPECT_FALSE((*slots->Slots)[1]);
}

TEST_F(ProgressManagerTest, LoadingASlotNeverKeepsAnotherSlotsFlags) {
    ProgressManager& m = Create(TwoWings(), 2);
    CompleteLevel("a1");
    CompleteLevel("a2");  // slot 0: all of wing A done
    // Slot 1's file knows only a2 (written by a version where a1 did not exist yet).
    FileManager::Save(Progress{{ProgressWing{"A", false, true, {Scene("a2", true, false)}}}}, "1_Progress",
                      "Progress/");
    m.LoadProgress(1);
    ExpectScene(m, "a1", {true, false});  // the authored flags, not slot 0's completion
    ExpectScene(m, "a2", {true, false});
    EXPECT_FALSE(m.GetWing("A")->WingCompleted);
    EXPECT_FALSE(m.GetWing("B")->WingUnlocked);

    m.LoadProgress(0);
    ExpectScene(m, "a1", {true, true});
    ExpectScene(m, "b1", {true, false});
}

TEST_F(ProgressManagerTest, AFileOfAnotherKindIsSetAsideAndTheDefaultsUsed) {
    // A slot file where the progress file should be, and bytes that are no save file at all.
    FileManager::Save(SlotProgress{0, SaveSlots(1)}, "0_Progress", "Progress/");
    FileManager::SaveBytes({'n', 'o', 'p', 'e'}, "SaveSlot", "Progress/");
    FileManager::Flush();
    ProgressManager& m = Create();
    EXPECT_EQ(m.Wings, TwoWings());
    EXPECT_EQ(m.CurrentSaveSlot, 0);
    ASSERT_EQ(m.Slots().size(), 1u);
    EXPECT_FALSE(m.Slots()[0]);
    EXPECT_TRUE(fs::exists(ProgressFolder() / "0_Progress.binary.corrupt"));
    EXPECT_TRUE(fs::exists(ProgressFolder() / "SaveSlot.binary.corrupt"));
    EXPECT_FALSE(fs::exists(ProgressFolder() / "0_Progress.binary"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "0_Progress.binary.corrupt"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "SaveSlot.binary.corrupt"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // The next save writes a fresh file; the damaged one stays aside.
    CompleteLevel("a1");
    FileManager::Flush();
    EXPECT_TRUE(FileManager::Load<Progress>("0_Progress", "Progress/"));
    EXPECT_TRUE(fs::exists(ProgressFolder() / "0_Progress.binary.corrupt"));
}

TEST_F(ProgressManagerTest, CompletionRecordsTheLastUnlockedSceneInTheCurrentSlot) {
    using platform::nrbf::DateTime;
    // The player's wall clock: the system time shifted by the local offset from UTC.
    auto nowTicks = [] {
        auto now = std::chrono::system_clock::now();
        time_t whole = std::chrono::system_clock::to_time_t(now);
        tm local{};
        localtime_r(&whole, &local);
        double seconds = std::chrono::duration<double>(now.time_since_epoch()).count() + local.tm_gmtoff;
        return DateTime::FromUnixSeconds(seconds).Ticks;
    };
    ProgressManager& m = Create();
    EXPECT_EQ(m.GetCurrentSlot(), nullptr);
    const auto before = nowTicks();
    CompleteLevel("a1");
    const auto after = nowTicks();
    const SaveSlot* slot = m.GetCurrentSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->LastWingName, "A");
    EXPECT_EQ(slot->LastSceneName, "a2");  // the scene the player can go on with, not the one just finished
    EXPECT_GE(slot->LastPlayTime.Ticks, before);
    EXPECT_LE(slot->LastPlayTime.Ticks, after);
    EXPECT_EQ(slot->LastPlayTime.Kind, platform::nrbf::DateTimeKind::Local);

    // Finishing wing A opens wing B and its first scene: that is where the player goes on.
    CompleteLevel("a2");
    ASSERT_NE(m.GetCurrentSlot(), nullptr);
    const SaveSlot kept = *m.GetCurrentSlot();
    EXPECT_EQ(kept.LastWingName, "B");
    EXPECT_EQ(kept.LastSceneName, "b1");

    // Both files hold what the completion left: the next start sees it.
    ProgressManager& next = Restart(m);
    ASSERT_NE(next.GetCurrentSlot(), nullptr);
    EXPECT_EQ(*next.GetCurrentSlot(), kept);
    ExpectScene(next, "b1", {true, false});
}

TEST_F(ProgressManagerTest, ResetProgressDeletesTheFilesButKeepsTheGameGoing) {
    ProgressManager& m = Create();
    CompleteLevel("a1");
    const std::vector<ProgressWing> live = m.Wings;
    ProgressManager::ResetAllProgress();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Progress Reset!"));
    EXPECT_EQ(m.Wings, live);
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(ProgressFolder()));

    ProgressManager& next = Restart(m);
    EXPECT_EQ(next.Wings, TwoWings());
    EXPECT_EQ(next.GetCurrentSlot(), nullptr);
}

TEST_F(ProgressManagerTest, ListensToTheBusOnlyWhileEnabled) {
    ProgressManager& m = Create();
    EXPECT_TRUE(EventManager::SubscriptionExists<EngineEvent>(m));
    m.SetEnabled(false);
    EXPECT_FALSE(EventManager::SubscriptionExists<EngineEvent>(m));
    CompleteLevel("a1");
    ExpectScene(m, "a1", {true, false});
    m.SetEnabled(true);
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::GameOver));
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelEnd));
    ExpectScene(m, "a1", {true, false});
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(ProgressFolder()));  // only a completion writes
}

TEST_F(ProgressManagerTest, ASecondManagerGivesWayToTheFirst) {
    ProgressManager& first = Create();
    CompleteLevel("a1");
    ProgressManager& second = Create();  // the copy the next scene carries
    EXPECT_EQ(ProgressManager::TryGetInstance(), &first);
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_FALSE(EventManager::SubscriptionExists<EngineEvent>(second));
    ExpectScene(first, "a2", {true, false});
}

TEST_F(ProgressManagerTest, ASaveTakesTheProgressAsItWasAtTheCall) {
    ProgressManager& m = Create();
    m.GetScene("a2")->LevelUnlocked = true;
    m.SaveProgress();
    m.GetScene("b1")->LevelCompleted = true;  // after the call: must not reach the file
    std::optional<Progress> saved = FileManager::Load<Progress>("0_Progress", "Progress/");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Wings[0].Scenes[1].LevelUnlocked);
    EXPECT_FALSE(saved->Wings[1].Scenes[0].LevelCompleted);
}

TEST_F(ProgressManagerTest, WithoutAnAuthoredListTheShippedOneIsUsed) {
    ProgressManager& m = world.CreateWith<ProgressManager>("Progress");
    EXPECT_EQ(m.DefaultWings,
              ProgressContent::LoadFile(fs::path(TESMORA_CONTENT_DIR) / ProgressContent::FileName));
    EXPECT_EQ(m.Wings, m.DefaultWings);  // nothing saved yet
    int w = -1, s = -1;
    ASSERT_TRUE(m.GetLastUnlockedWingAndScene(w, s));
    EXPECT_EQ(m.Wings[static_cast<size_t>(w)].Scenes[static_cast<size_t>(s)].SceneName, "_StartCorridor");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
