// The game manager: lives, points by notice, pause and resume through the time manager (refused while pausing
// is off, a pause of a frozen game resumes it, the pause screen's agreement with the paused flag), points of
// entry by exact name, the start-up frame rate and the save folders it deletes.

#include "game/level/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/FileManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/core/events/SoundManagerSettings.h"
#include "game/level/LevelManager.h"
#include "game/level/TimeManager.h"
#include "game/ui/GUIManager.h"
#include "platform/object/Engine.h"
#include "platform/storage/AppData.h"
#include "platform/time/Time.h"
#include "game/level/GameFlowTypes.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/scene/SceneTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;
using platform::Time;
using Facing = Character::FacingDirections;
namespace fs = std::filesystem;

// Fixture that builds the managers by hand in a small test world. A created manager already hears
// notices, but its start waits for the first step, so a test that relies on start-up work calls
// world.Step() first and one that only counts points need not.
class GameManagerTest : public ::testing::Test {
protected:
    // Created the way a scene creates it: authored fields set before it wakes and starts.
    GameManager& CreateGame(int maximumLives = 3, int currentLives = 2) {
        // The batch holds back waking until it goes out of scope, which is at the return. The two
        // lives fields are therefore in place before the manager runs any code of its own.
        platform::Engine::CreationBatch batch(world.Engine());
        GameManager& game = world.CreateWith<GameManager>("Game");
        game.MaximumLives = maximumLives;
        game.CurrentLives = currentLives;
        return game;
    }
    // No batch here, so a test that wants another NormalTimescale sets it after this call and
    // before the first step.
    TimeManager& CreateTime() { return world.CreateWith<TimeManager>("Time"); }
    // A GUI manager with a pause screen that is hidden.
    GUIManager& CreateGui() {
        // One batch covers both objects: the screen is already inactive and PauseScreen already
        // assigned when the GUI manager wakes.
        platform::Engine::CreationBatch batch(world.Engine());
        pauseScreen = &world.Create("Pause Screen");
        pauseScreen->SetActive(false);
        GUIManager& gui = world.CreateWith<GUIManager>("GUI");
        gui.PauseScreen = pauseScreen;
        return gui;
    }
    // The datum is boxed as given: nothing passed leaves it empty, while a plain false arrives as
    // a bool. The game manager treats those two differently when it pauses or resumes.
    void Raise(EngineEventTypes type, std::any data = {}) {
        EventManager::TriggerEvent(EngineEvent(type, std::move(data)));
    }

    // Each test gets its own fixture object and so its own world. The pauseScreen pointer below
    // does not own its object and stays null until CreateGui() runs.
    tesmora::test::TestWorld world;
    platform::GameObject* pauseScreen = nullptr;
};

// One row of the lives table: Act runs on a game holding 2 of 3 lives, and Maximum and Current are
// what must be left afterwards.
struct LivesCase {
    const char* Name;
    std::function<void(GameManager&)> Act;
    int Maximum;
    int Current;
};

// Covers the cap, which GainLives has and AddLives has not, and the missing floor: three losses
// from 2 lives end at -1.
TEST_F(GameManagerTest, LivesChangeByTheirRules) {
    // Every case starts from 2 of 3 lives.
    const LivesCase cases[] = {
        {"GainLives is capped at the maximum", [](GameManager& g) { g.GainLives(5); }, 3, 3},
        {"GainLives below the cap", [](GameManager& g) { g.MaximumLives = 5; g.GainLives(1); }, 5, 3},
        {"AddLives without current", [](GameManager& g) { g.AddLives(2, false); }, 5, 2},
        {"AddLives with current", [](GameManager& g) { g.AddLives(2, true); }, 5, 4},
        {"AddLives with current has no cap", [](GameManager& g) { g.CurrentLives = 3; g.AddLives(2, true); }, 5, 5},
        {"LoseLife", [](GameManager& g) { g.LoseLife(); g.LoseLife(); g.LoseLife(); }, 3, -1},
        {"ResetLives returns to the values at start",
         [](GameManager& g) { g.AddLives(4, true); g.LoseLife(); g.ResetLives(); }, 3, 2},
    };
    GameManager& game = CreateGame(3, 2);
    world.Step();   // starts: the initial lives are taken now
    // The reset row shows what start captured: 3 and 2 become 7 and 6 with AddLives(4, true),
    // LoseLife leaves 5 current, and ResetLives brings back 3 and 2.
    for (const LivesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // All rows share one manager, so both fields are written back before each. Without this, a
        // row that raises the maximum to 5 would change the cap for the next one.
        game.MaximumLives = 3;
        game.CurrentLives = 2;
        c.Act(game);
        EXPECT_EQ(game.MaximumLives, c.Maximum);
        EXPECT_EQ(game.CurrentLives, c.Current);
    }
}

TEST_F(GameManagerTest, StartingAsksForTheSettingsFrameRate) {
    GameManager& game = CreateGame();
    // The wanted rate is derived from the present one, so it differs from it whatever that is and
    // the check cannot pass without the start having run.
    game.Settings.TargetMobileFrameRate = Time::TargetFrameRate() + 7;
    const int wanted = game.Settings.TargetMobileFrameRate;
    world.Step();
    EXPECT_EQ(Time::TargetFrameRate(), wanted);
}

// Add accumulates, 5 + 7 = 12, while Set replaces: the last notice leaves 3, not 15.
TEST_F(GameManagerTest, PointsNoticesAddAndSet) {
    GameManager& game = CreateGame();
    EventManager::TriggerEvent(EnginePointsEvent(PointsMethods::Add, 5));
    EventManager::TriggerEvent(EnginePointsEvent(PointsMethods::Add, 7));
    EXPECT_EQ(game.Points, 12);
    EventManager::TriggerEvent(EnginePointsEvent(PointsMethods::Set, 3));
    EXPECT_EQ(game.Points, 3);
}

TEST_F(GameManagerTest, PauseAndUnPauseNoticesStopAndRestartTimeThroughTheTimeManager) {
    GameManager& game = CreateGame();
    TimeManager& time = CreateTime();
    world.Step();

    Raise(EngineEventTypes::Pause);
    // The flag changes while the notice is being raised, so it is checked at once. The time scale
    // is read only after a step, which gives the time manager its turn.
    EXPECT_TRUE(game.Paused);
    world.Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // A further second must not wear the pause off: the freeze has no duration and ends only with
    // a resume.
    world.StepSeconds(1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    // The level change resumes with a sound record as datum: still a resume (with the menu flag on).
    Raise(EngineEventTypes::UnPause, SoundManagerSettings{false});
    EXPECT_FALSE(game.Paused);
    world.Step();
    EXPECT_EQ(Time::TimeScale(), time.NormalTimescale);
    // The resume took off the entry that the pause had put on the stack. One left behind would
    // keep a later resume from returning to the normal scale.
    EXPECT_TRUE(time.Stack().empty());
}

// The refusal works in both directions. A game paused before CanBePaused goes off stays paused,
// with its time at 0, until pausing is allowed again.
TEST_F(GameManagerTest, NothingPausesOrResumesWhilePausingIsOff) {
    GameManager& game = CreateGame();
    TimeManager& time = CreateTime();
    world.Step();
    game.CanBePaused = false;
    Raise(EngineEventTypes::Pause);
    world.Step();
    EXPECT_FALSE(game.Paused);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(time.Stack().empty());

    // Pausing is allowed just long enough to get into a real pause, so that the refused resume
    // below has something to undo.
    game.CanBePaused = true;
    Raise(EngineEventTypes::Pause);
    world.Step();
    game.CanBePaused = false;
    Raise(EngineEventTypes::UnPause);
    world.Step();
    EXPECT_TRUE(game.Paused);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(GameManagerTest, PausingAFrozenGameResumesIt) {
    GameManager& game = CreateGame();
    TimeManager& time = CreateTime();
    // A value other than the usual 1 shows that the scale comes from NormalTimescale and not from
    // a fixed default.
    time.NormalTimescale = 0.9f;
    world.Step();
    // Setting the clock directly bypasses the time manager, so its stack stays empty. The pause
    // request then finds a scale of 0 and takes the resume branch instead.
    Time::SetTimeScale(0.0f);   // frozen by something else, with nothing on the stack

    Raise(EngineEventTypes::Pause);
    EXPECT_FALSE(game.Paused);
    EXPECT_TRUE(time.Stack().empty()) << "nothing pushed";
    // No step comes between the notice and this check, so the reset to 0.9 has to happen within
    // the notice itself.
    EXPECT_EQ(Time::TimeScale(), 0.9f) << "the resume's Unfreeze on an empty stack resets at once";
}

// The rule under test: a request goes through only when the screen's visibility matches the paused
// flag, both on or both off. While the screen is still on its way in or out, requests are dropped
// and not queued.
TEST_F(GameManagerTest, WithAPauseScreenARequestThatDisagreesWithThePausedFlagIsIgnored) {
    GameManager& game = CreateGame();
    TimeManager& time = CreateTime();
    GUIManager& gui = CreateGui();
    world.Step();

    Raise(EngineEventTypes::Pause);
    ASSERT_TRUE(game.Paused);
    EXPECT_TRUE(game.PauseMenuOpen());
    EXPECT_TRUE(gui.LastPauseSequence()) << "the pause screen is on its way";
    // The refusals below depend on the screen still being hidden, so the test stops here if it
    // already shows.
    ASSERT_FALSE(pauseScreen->ActiveSelf());

    // Paused, but the screen is not shown yet: a second pause and a resume are both refused.
    Raise(EngineEventTypes::Pause);
    Raise(EngineEventTypes::UnPause);
    EXPECT_TRUE(game.Paused);
    // The size tells both refusals apart: an accepted second pause would have made it 2, an
    // accepted resume 0.
    EXPECT_EQ(time.Stack().size(), 1u);

    // The extra 0.1 s carries the run past the end of the fade, so the screen is active whatever
    // duration is set.
    world.StepSeconds(gui.PauseScreenOutroFadeDuration + 0.1f);   // real time: runs while paused
    ASSERT_TRUE(pauseScreen->ActiveSelf());
    // Flag and screen now agree, so the same notice that was refused above is accepted.
    Raise(EngineEventTypes::UnPause);
    EXPECT_FALSE(game.Paused);
    EXPECT_FALSE(game.PauseMenuOpen());
    EXPECT_TRUE(time.Stack().empty());

    // Resumed while the screen is still shown: a pause is refused until it has gone.
    Raise(EngineEventTypes::Pause);
    EXPECT_FALSE(game.Paused);
}

// With false as datum the GUI manager is left alone and the agreement rule does not apply. The
// resume is accepted straight after the pause, although the screen was never shown.
TEST_F(GameManagerTest, ABoxedFalseSkipsThePauseScreen) {
    GameManager& game = CreateGame();
    TimeManager& time = CreateTime();
    GUIManager& gui = CreateGui();
    world.Step();

    Raise(EngineEventTypes::Pause, false);
    EXPECT_TRUE(game.Paused);
    EXPECT_FALSE(game.PauseMenuOpen());
    EXPECT_FALSE(gui.LastPauseSequence());
    Raise(EngineEventTypes::UnPause, false);
    EXPECT_FALSE(game.Paused);
    EXPECT_TRUE(time.Stack().empty());
}

// Writes down the paused flag each time the game manager asks it to toggle the character's pause.
class ToggleRecorder : public LevelManager {
public:
    std::vector<bool> PausedAtToggle;
    // Reads the flag through the game manager's instance, so a game manager must exist before the
    // first toggle.
    void ToggleCharacterPause() override { PausedAtToggle.push_back(GameManager::TryGetInstance()->Paused); }
};

TEST_F(GameManagerTest, TheLevelTogglesTheCharactersPauseAfterThePausedFlagChanged) {
    CreateGame();
    CreateTime();
    world.Step();
    ToggleRecorder& level = world.CreateWith<ToggleRecorder>("Level");   // its start never runs: no step
    Raise(EngineEventTypes::Pause, false);
    Raise(EngineEventTypes::UnPause, false);
    // The order proves the point: toggling before the flag changes would have recorded false, then
    // true.
    EXPECT_EQ(level.PausedAtToggle, (std::vector<bool>{true, false}));
}

TEST_F(GameManagerTest, PointsOfEntryAreOnePerExactNameAndReplaced) {
    GameManager& game = CreateGame();
    EXPECT_EQ(game.GetPointsOfEntry("Level_f_002"), nullptr);

    game.StorePointsOfEntry("Level_f_002", 1, Facing::Left);
    game.StorePointsOfEntry("Level_f_002", 2, Facing::Right);
    game.StorePointsOfEntry("level_f_002", 5, Facing::Back);   // another name: case counts
    // Three stores leave two entries, because the second one for Level_f_002 overwrote index 1
    // facing Left with index 2 facing Right.
    ASSERT_EQ(game.PointsOfEntry.size(), 2u);
    const PointsOfEntryStorage* entry = game.GetPointsOfEntry("Level_f_002");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PointOfEntryIndex, 2);
    EXPECT_EQ(entry->FacingDirection, Facing::Right);
    ASSERT_NE(game.GetPointsOfEntry("level_f_002"), nullptr);
    EXPECT_EQ(game.GetPointsOfEntry("level_f_002")->PointOfEntryIndex, 5);

    // This spelling matches neither stored name, so nothing may be removed.
    game.ClearPointOfEntry("LEVEL_F_002");
    EXPECT_EQ(game.PointsOfEntry.size(), 2u) << "clearing is by exact name too";
    game.ClearPointOfEntry("Level_f_002");
    EXPECT_EQ(game.GetPointsOfEntry("Level_f_002"), nullptr);
    EXPECT_NE(game.GetPointsOfEntry("level_f_002"), nullptr);
    game.ClearAllPointsOfEntry();
    EXPECT_TRUE(game.PointsOfEntry.empty());
}

TEST_F(GameManagerTest, TheStoredCharacterIsSetAndCleared) {
    GameManager& game = CreateGame();
    EXPECT_TRUE(game.StoredCharacter.IsEmpty());
    game.StoreSelectedCharacter(platform::TemplateRef{"Characters/Other"});
    EXPECT_EQ(game.StoredCharacter.Name, "Characters/Other");
    game.ClearSelectedCharacter();
    EXPECT_TRUE(game.StoredCharacter.IsEmpty());
}

TEST_F(GameManagerTest, ResetAllSavesDeletesItsThreeFoldersAndNothingElse) {
    tesmora::test::TempFolder folder;
    // The override must come before DataFolder() is asked for; otherwise the folders would be
    // made, and deleted, in the real data location.
    platform::AppData::SetOverride(folder.Path());
    const fs::path data = FileManager::DataFolder();
    for (const char* name : {"Engine", "Achievements", "Progress", "Other"}) {
        fs::create_directories(data / name);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the saves are reset.
        std::ofstream(data / name / "file.binary") << "x";
    }
    CreateGame().ResetAllSaves();
    // Flushed before looking, so that file work still pending cannot decide the outcome of the
    // checks.
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(data / "Engine"));
    EXPECT_FALSE(fs::exists(data / "Achievements"));
    EXPECT_FALSE(fs::exists(data / "Progress"));
    EXPECT_TRUE(fs::exists(data / "Other" / "file.binary"));
    // The checks above do not stop the test when they fail, so the override is still taken back
    // before the temporary folder goes.
    platform::AppData::Reset();
}

class GameManagerContent : public tesmora::test::scene::SceneTest {};

TEST_F(GameManagerContent, ASceneAuthorsTheManagersAndTheNestedSetting) {
    // The scene names its components by type, so the types must be registered before it is loaded.
    RegisterGameFlowTypes(platform::TypeRegistry::Global());
    WriteScene("First", R"({"objects": [
        {"id": "game", "components": [{"type": "GameManager", "fields": {
            "Settings": {"TargetMobileFrameRate": 24}, "MaximumLives": 4, "CurrentLives": 3,
            "StartScene": "_StartCorridor", "LevelSelectionScene": "_LevelSelect", "CreditsScene": "Credits",
            "LoadingScene": "Loading"}}]},
        {"id": "time", "components": [{"type": "TimeManager", "fields": {
            "NormalTimescale": 0.5, "LerpTimescale": false, "LerpSpeed": 2}}]}]})");
    // Loading only requests the scene. It is applied at the end of a frame, so the first step
    // brings the objects in and the second one starts them.
    ASSERT_TRUE(platform::SceneManager::LoadScene("First"));
    World.Step();
    World.Step();
    GameManager* game = GameManager::TryGetInstance();
    ASSERT_NE(game, nullptr);
    // The rate is checked twice: once as read from the nested Settings object, then as the start
    // passed it on to the clock.
    EXPECT_EQ(game->Settings.TargetFrameRate(), 24);
    EXPECT_EQ(Time::TargetFrameRate(), 24);
    EXPECT_EQ(game->MaximumLives, 4);
    EXPECT_EQ(game->CurrentLives, 3);
    EXPECT_EQ(game->StartScene, "_StartCorridor");
    EXPECT_EQ(game->LevelSelectionScene, "_LevelSelect");
    EXPECT_EQ(game->CreditsScene, "Credits");
    EXPECT_EQ(game->LoadingScene, "Loading");
    // The time manager's authored normal scale applies from the first frame on.
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

}  // namespace
