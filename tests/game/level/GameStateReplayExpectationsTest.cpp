// The game state's replay expectation kinds against a shipped level whose state the test sets: each form that
// holds, each that does not (saying what was found), and each malformed or unlookable line (a problem, which a
// "not" cannot turn into a pass).

#include "game/level/GameStateReplayExpectations.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/FileManager.h"
#include "game/level/GameManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/level/progress/SlotProgress.h"
#include "game/level/triggers/TriggerActivated.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::Character;
using GameEngine::GameManager;
using tesmora::test::VerdictCase;

// Runs single expectation lines against the current state. Verdict answers "holds", the finding
// that contradicts the line, or a text beginning with "problem:" when the line cannot be judged.
// ExpectVerdicts goes through a table of such lines.
class GameStateReplayExpectationsTest : public tesmora::test::ShippedLevel {
protected:
    // The time scale outlives the level, and one test here halves it, so it goes back to 1 before
    // the base class takes the level down.
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        ShippedLevel::TearDown();
    }
    // Level_f_003 up to its LevelStart: the player stands at its first checkpoint.
    void StartLevel() { ASSERT_TRUE(Play("Level_f_003", "frames 160\n").empty()); }
};

TEST_F(GameStateReplayExpectationsTest, GameReadsTheGameManager) {
    StartLevel();
    // Looked up after StartLevel(), because the manager comes with the level's scene.
    GameManager* manager = GameManager::TryGetInstance();
    ASSERT_NE(manager, nullptr);
    manager->MaximumLives = 5;
    manager->CurrentLives = 3;
    manager->Points = 120;
    // Only the flag is set, without a pause notice, so the clock keeps running. The paused and
    // running forms must go by the flag alone.
    manager->Paused = true;
    manager->StorePointsOfEntry("Level_f_003", 1, Character::FacingDirections::Left);
    // The second text may be just part of the answer, as in "is 1" without the facing. An entry
    // line without a facing compares the index only; with one, both must match, so 1 Back fails
    // against the stored 1 Left.
    const VerdictCase cases[] = {
        {"expect end game lives 3", "holds"},
        {"expect end game lives 2", "CurrentLives is 3"},
        {"expect end game maxlives 5", "holds"},
        {"expect end game points 120", "holds"},
        {"expect end game points 12", "Points is 120"},
        {"expect end game paused", "holds"},
        {"expect end game running", "the game is paused"},
        {"expect end game entry Level_f_003 1", "holds"},
        {"expect end game entry Level_f_003 1 Left", "holds"},
        {"expect end game entry Level_f_003 1 Back", "the point of entry stored for Level_f_003 is 1 facing Left"},
        {"expect end game entry Level_f_003 0", "the point of entry stored for Level_f_003 is 1 facing Left"},
        {"expect end game entry Level_f_003 none", "the point of entry stored for Level_f_003 is 1"},
        {"expect end game entry Level_f_001 none", "holds"},
        {"expect end game entry Level_f_001 0", "no point of entry is stored for Level_f_001"},
        {"expect end game lives many", "problem: bad count \"many\" (expected a whole number from 0)"},
        {"expect end game entry Level_f_003 1 Up", "problem: unknown facing \"Up\" (expected Left, Right, Forward or Back)"},
        {"expect end game entry Level_f_003 none Left", "problem: malformed (expected: game lives|maxlives|points N"},
        {"expect end game wealth 3", "problem: malformed (expected: game lives|maxlives|points N"},
        {"expect end game paused now", "problem: malformed"},
        {"expect end game", "problem: malformed"},
    };
    ExpectVerdicts(cases);
    // Changed after the table, whose lines rely on the game being paused.
    manager->Paused = false;
    EXPECT_EQ(Verdict("expect end game running"), "holds");
}

// No level is started here. Asking for 0 lives matters: a missing manager must be reported as a
// problem and not be read as a count of zero.
TEST_F(GameStateReplayExpectationsTest, WithoutAGameManagerTheKindsThatNeedOneCannotLook) {
    EXPECT_EQ(Verdict("expect end game lives 0"), "problem: there is no game manager in the scenes");
    EXPECT_EQ(Verdict("expect end prompt Door shown"), "problem: there is no object named \"Door\" in the scenes");
}

TEST_F(GameStateReplayExpectationsTest, TimescaleReadsTheGameClock) {
    StartLevel();
    // Set after the level has started, so nothing in its start-up can overwrite it.
    platform::Time::SetTimeScale(0.5f);
    // Without a second number the tolerance is 0.001, so 0.502 is off by 0.002 and fails. With 0.1
    // given, 0.45 is off by 0.05 and holds. A negative tolerance makes the line malformed instead
    // of one that can never hold.
    const VerdictCase cases[] = {
        {"expect end timescale 0.5", "holds"},
        {"expect end timescale 0.502", "the time scale is 0.5"},   // beyond the default tolerance of 0.001
        {"expect end timescale 1", "the time scale is 0.5"},
        {"expect end timescale 0.45 0.1", "holds"},
        {"expect end timescale slow", "problem: malformed (expected: timescale S [D])"},
        {"expect end timescale 1 -1", "problem: malformed"},
        {"expect end timescale", "problem: malformed"},
    };
    ExpectVerdicts(cases);
}

TEST_F(GameStateReplayExpectationsTest, PromptFollowsTheZonesShownPrompt) {
    StartLevel();
    platform::GameObject* button = platform::GameObject::Find("Bridge Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Verdict("expect end prompt \"Bridge Button\" hidden"), "holds");
    EXPECT_EQ(Verdict("expect end prompt \"Bridge Button\" shown"), "the zone's prompt is hidden");
    // Shown by a direct call, so the player need not be walked into the zone first.
    button->GetComponent<GameEngine::TriggerActivated>()->ShowPrompt();
    // Door does exist in this level but carries no trigger zone, which is a different problem from
    // an object that cannot be found.
    const VerdictCase cases[] = {
        {"expect end prompt \"Bridge Button\" shown", "holds"},
        {"expect end prompt \"Bridge Button\" hidden", "the zone's prompt is shown"},
        {"expect end prompt Door shown", "problem: \"Door\" has no trigger zone"},
        {"expect end prompt \"Bridge Button\" visible", "problem: malformed (expected: prompt OBJECT shown|hidden)"},
        {"expect end prompt \"Bridge Button\"", "problem: malformed"},
    };
    ExpectVerdicts(cases);
}

TEST_F(GameStateReplayExpectationsTest, SaveslotReadsTheSlotFileNotTheManager) {
    // Asked before anything is saved: a missing file is a problem, even for a line that only asks
    // whether a slot is used.
    EXPECT_EQ(Verdict("expect end saveslot 0 used"), "problem: there is no readable slot file");
    GameEngine::SlotProgress file;
    // Points at the slot left empty below, which shows that the last form repeats the stored index
    // without checking that the slot is used.
    file.LastPlayedSlotIndex = 1;
    GameEngine::SaveSlot recent{GameEngine::SaveSlot::LocalNow(), "Wing_1", "Level_f_002"};
    // Copied from the recent slot, so the two differ only in play time and scene name.
    GameEngine::SaveSlot old = recent;
    // 7200 s times 10,000,000 ticks is 72,000,000,000, too large for 32 bits, hence the LL
    // factors.
    old.LastPlayTime.Ticks -= 7200LL * 10000000LL;   // two hours earlier, in 100 ns ticks
    old.LastSceneName = "Level_f_003";
    // Used, empty, used: the gap in the middle gives the empty answers, and three slots make index
    // 3 the first one out of range.
    file.Slots = GameEngine::SaveSlots{recent, std::nullopt, old};
    // Written under the progress manager's own file and folder names, where the expectation looks.
    // No level is running, so the answers can only come from this file.
    GameEngine::FileManager::Save(file, GameEngine::ProgressManager::SlotFileName,
                                  GameEngine::ProgressManager::FolderName);
    // Slot 2 is about 7200 s old, outside 60 and inside 8000. The expected text stops at 720 so
    // that an age of 7200 to 7209 s matches, however long the test takes to get there. Asking for
    // the scene of an empty slot fails with a finding, not a problem.
    const VerdictCase cases[] = {
        {"expect end saveslot 0 scene Level_f_002", "holds"},
        {"expect end saveslot 0 scene Level_f_001", "slot 0's LastSceneName is \"Level_f_002\""},
        {"expect end saveslot 0 wing Wing_1", "holds"},
        {"expect end saveslot 0 wing Wing_0", "slot 0's LastWingName is \"Wing_1\""},
        {"expect end saveslot 0 used", "holds"},
        {"expect end saveslot 0 empty", "slot 0 is used"},
        {"expect end saveslot 1 empty", "holds"},
        {"expect end saveslot 1 used", "slot 1 is empty"},
        {"expect end saveslot 1 scene Level_f_001", "slot 1 is empty"},
        {"expect end saveslot 0 played within 60", "holds"},
        {"expect end saveslot 2 played within 60", "slot 2 was last played 720"},   // 7200 s, give or take the run
        {"expect end saveslot 2 played within 8000", "holds"},
        {"expect end saveslot last 1", "holds"},
        {"expect end saveslot last 0", "the slot played last is 1"},
        {"expect end saveslot 3 used", "problem: the slot file holds 3 slots, not slot 3"},
        {"expect end saveslot 0 played 60", "problem: malformed (expected: saveslot SLOT scene|wing NAME"},
        {"expect end saveslot 0 played within soon", "problem: malformed"},
        {"expect end saveslot zero used", "problem: malformed"},
        {"expect end saveslot last", "problem: malformed"},
    };
    ExpectVerdicts(cases);
}

}  // namespace
