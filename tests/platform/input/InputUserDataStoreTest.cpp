/*
 * Checks that a player's rebindings survive in user_maps.json and that a bad file never costs the
 * player the game or the file. A test rebinds a key or writes the file by hand, calls Restart for
 * a new engine, and then looks at the key bound to Interact and at the log. A damaged file must
 * give the default maps and be renamed aside rather than overwritten. The second fixture swaps
 * between two versions of a small game in one engine, to check how saved keys combine with
 * defaults that have changed.
 */
#include "platform/input/InputUserDataStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputAssignment.h"
#include "tests/platform/input/InputTestSupport.h"
#include "tests/support/HostileFiles.h"

namespace {

using namespace tesmora::test::input;
using tesmora::test::ReadFile;
using tesmora::test::WriteFile;

// The helpers look up the live maps on every call. A reference taken from them must not be kept
// across Restart, which destroys the engine behind it.
class InputUserDataStoreTest : public InputTest {
protected:
    std::filesystem::path File() { return folders.DataFolder() / "input" / "user_maps.json"; }
    ControllerMap& Keyboard() { return *Player1().GetControllerMap(ControllerType::Keyboard, 0, "Default", "Player1"); }
    int Interact() { return Mapping().GetAction("Interact")->Id; }
    // Needs Interact to have a binding, since the result is used without a null check.
    KeyCode InteractKey() { return Keyboard().FirstElementMapShownFor(Interact(), AxisRange::Positive)->Key; }
    // Rebinds Interact from Space to F the way the keyboard menu does.
    void RebindInteractToF() {
        InputAssignment assignment;
        // Naming the present binding makes the new key take its place instead of joining it.
        const int spaceId = Keyboard().FirstElementMapShownFor(Interact(), AxisRange::Positive)->Id;
        ASSERT_TRUE(assignment.Start({Interact(), &Keyboard(), AxisRange::Positive, spaceId}));
        // Press feeds the event and runs a frame, which is when the waiting assignment can pick up
        // the key.
        Press(KeyCode::F);
        Release(KeyCode::F);
        // An ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_EQ(InteractKey(), KeyCode::F);
    }
    // Creates the folder first, as a fresh data folder need not have it. Some tests also use this
    // to write sound files, such as those of older versions.
    void WriteDamaged(std::string_view text) {
        std::filesystem::create_directories(File().parent_path());
        WriteFile(File(), text);
    }
};

TEST_F(InputUserDataStoreTest, ARebindingSavedIsInForceAfterARestart) {
    RebindInteractToF();
    EXPECT_EQ(Mapping().UserDataStore().Path(), File());
    ASSERT_TRUE(Mapping().UserDataStore().Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));

    Restart();
    // Opened after Restart but still in time: the saved file is read when Mapping() is first used,
    // on the next line.
    LogCapture log;
    ASSERT_TRUE(Mapping().IsReady());
    EXPECT_EQ(InteractKey(), KeyCode::F);
    EXPECT_TRUE(log.Entries().empty());
    Press(KeyCode::F);
    EXPECT_TRUE(Player1().GetButtonDown("Interact"));
    // F has to be up before Space is tried, or Interact would still count as held through F.
    Release(KeyCode::F);
    Press(KeyCode::Space);
    EXPECT_FALSE(Player1().GetButton("Interact"));
    // Everything else came back as it was saved, which here is the defaults.
    EXPECT_EQ(Keyboard().FirstElementMapShownFor(Mapping().GetAction("Horizontal")->Id, AxisRange::Negative)->Key,
              KeyCode::A);
}

TEST_F(InputUserDataStoreTest, WithoutASavedFileTheDefaultsHoldSilently) {
    LogCapture log;
    Restart();
    EXPECT_EQ(InteractKey(), KeyCode::Space);
    EXPECT_FALSE(Mapping().UserDataStore().HasSavedMaps());
    // A missing file makes Load return false, but it is no error and nothing is logged.
    EXPECT_FALSE(Mapping().UserDataStore().Load());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InputUserDataStoreTest, ADamagedFileGivesTheDefaultsOneLineAndIsKeptAside) {
    struct Case {
        const char* content;
        const char* problem;
    };
    // The cases fail at different stages: syntax, a key name, a map the game does not have, a
    // number too large for a double, and a key given twice in one object.
    const Case cases[] = {
        {"{ not json", "user_maps.json: malformed JSON at line 1, column 4"},
        {R"({"version": 1, "maps": [{"player": "Player1", "controller": "Keyboard", "category": "Default",
             "layout": "Player1", "elements": [{"action": "Interact", "key": "Banana"}]}]})",
         "user_maps.json: maps[0].elements[0].key: expected a key name such as A, 7, Space, LeftArrow, got "
         "\"Banana\""},
        {R"({"version": 1, "maps": [{"player": "Player1", "controller": "Mouse", "category": "UI",
             "layout": "Default", "elements": []}]})",
         "the game has no Mouse map UI/Default for that player"},
        // Once an uncaught exception at every start.
        {R"({"version": 1e400, "maps": []})",
         "user_maps.json: malformed JSON at line 1, column 17: number overflow parsing '1e400'"},
        {R"({"version": 1, "maps": [], "maps": []})",
         "user_maps.json: refused JSON: the key \"maps\" appears twice in the top object (expected each key once)"},
    };
    for (const Case& c : cases) {
        WriteDamaged(c.content);
        Restart();
        // The capture starts anew in each round, so the single line expected below belongs to this
        // case alone.
        LogCapture log;
        ASSERT_TRUE(Mapping().IsReady());
        EXPECT_EQ(InteractKey(), KeyCode::Space) << c.content;
        ASSERT_EQ(log.Entries().size(), 1u) << c.content;
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.problem)) << log.Entries()[0].Text;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "using the default maps"));
        // Moved aside, byte for byte, never overwritten.
        EXPECT_FALSE(std::filesystem::exists(File()));
        EXPECT_EQ(ReadFile(File().string() + ".damaged"), c.content);
        // Cleared for the next round, whose file would otherwise be set aside under another name,
        // "-2" added.
        std::filesystem::remove(File().string() + ".damaged");
    }
}

// Printing this in the error line once walked all its levels, recursively, past the end of the stack.
TEST_F(InputUserDataStoreTest, NestingTensOfThousandsDeepIsRefusedInOneLine) {
    // The brackets balance, so depth is the only thing wrong with this text: 65000 levels against
    // a limit of 256.
    WriteDamaged(R"({"version": 1, "maps": )" + std::string(65000, '[') + std::string(65000, ']') + "}");
    Restart();
    LogCapture log;
    ASSERT_TRUE(Mapping().IsReady());
    EXPECT_EQ(InteractKey(), KeyCode::Space);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "user_maps.json: refused JSON: nesting deeper than 256 levels"))
        << log.Entries()[0].Text;
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged"));
}

// A named pipe in place of the file once held the start in `open`; the defaults hold and the pipe is left alone.
TEST_F(InputUserDataStoreTest, ANamedPipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(File().parent_path());
    ASSERT_TRUE(tesmora::test::MakeNamedPipe(File()));
    LogCapture log;
    // Starts as true, so the check for false also proves that Load ran and returned.
    bool loaded = true;
    ASSERT_TRUE(tesmora::test::FinishesInTime(File(), [&] {
        Restart();  // the start reads the file
        // A second attempt on the same pipe, after the one made at the start.
        loaded = Mapping().UserDataStore().Load();
    }))
        << "loading the input maps waited on a named pipe";
    EXPECT_FALSE(loaded);
    EXPECT_EQ(InteractKey(), KeyCode::Space);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "it is a named pipe (expected a regular file)"));
}

TEST_F(InputUserDataStoreTest, AnOlderDamagedCopyIsKeptTooAndSavingWritesAFreshFile) {
    WriteDamaged("first");
    Restart();
    // Not idle: this first use reads the file and moves "first" aside. Without it the next write
    // would replace that text before it was kept.
    Mapping();
    WriteDamaged("second");
    Restart();
    Mapping();
    EXPECT_EQ(ReadFile(File().string() + ".damaged"), "first");
    // The plain ".damaged" name is taken by then, so the second copy gets a number and the first
    // stays as it was.
    EXPECT_EQ(ReadFile(File().string() + ".damaged-2"), "second");
    RebindInteractToF();
    // Both bad files have been moved away, so the usual path is free and saving is allowed again.
    ASSERT_TRUE(Mapping().UserDataStore().Save());
    Restart();
    EXPECT_EQ(InteractKey(), KeyCode::F);
    EXPECT_EQ(ReadFile(File().string() + ".damaged"), "first");
}

TEST_F(InputUserDataStoreTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    WriteDamaged("damaged");
    // Make the aside names impossible: a read-only folder refuses the rename.
    std::filesystem::permissions(File().parent_path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Restart();
    LogCapture log;
    Mapping();
    // Restored before the first check, so the temporary folder can be cleaned up even if an
    // assertion ends the test early. It also means the refusal to save below cannot come from the
    // folder's mode.
    std::filesystem::permissions(File().parent_path(), std::filesystem::perms::owner_all);
    // If the rename worked all the same, the process ignores file modes, as root does, and the
    // situation cannot be set up.
    if (std::filesystem::exists(File().string() + ".damaged")) GTEST_SKIP() << "running with rights that ignore modes";
    // Counted before Save, which logs an error of its own.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "could not be moved aside"));
    // The store remembers that an unread file still lies at its path and declines to write over
    // it, though the folder is writable again.
    EXPECT_FALSE(Mapping().UserDataStore().Save());
    EXPECT_EQ(ReadFile(File()), "damaged");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Input maps not saved"));
}

TEST_F(InputUserDataStoreTest, DeleteForgetsTheSavedMaps) {
    RebindInteractToF();
    ASSERT_TRUE(Mapping().UserDataStore().Save());
    EXPECT_TRUE(Mapping().UserDataStore().Delete());
    // Only a new engine shows that the file is gone: it starts on the default key.
    Restart();
    EXPECT_EQ(InteractKey(), KeyCode::Space);
}

// A small game in two versions: the second adds Dash and gives Interact a second default key.
std::string Game(bool withDash) {
    // The closing brackets are added after the optional entry, so both versions are complete JSON.
    // The tests below use these ids as bare numbers: 0, 12, 32 and 40.
    return std::string(R"({
    "categories": [{"id": 0, "name": "Default"}],
    "layouts": {"Keyboard": [{"id": 1, "name": "Player1"}]},
    "players": [{"id": 0, "name": "Player1"}],
    "actions": [{"id": 0, "name": "Horizontal", "type": "Axis", "category": "Default"},
                {"id": 12, "name": "Pause", "type": "Button", "category": "Default"},
                {"id": 32, "name": "Interact", "type": "Button", "category": "Default"})") +
           (withDash ? R"(, {"id": 40, "name": "Dash", "type": "Button", "category": "Default"})" : "") + "]}";
}
// D stands before A, and the tests expect the keys of Horizontal in that order. The flag adds two
// bindings, Enter as a second key for Interact and LeftShift for Dash.
std::string Defaults(bool withDash) {
    return std::string(R"({"version": 1, "maps": [{"player": "Player1", "controller": "Keyboard",
    "category": "Default", "layout": "Player1", "elements": [
        {"action": "Horizontal", "key": "D"}, {"action": "Horizontal", "key": "A", "contribution": "Negative"},
        {"action": "Pause", "key": "Escape"}, {"action": "Interact", "key": "Space"})") +
           (withDash ? R"(, {"action": "Interact", "key": "Enter"}, {"action": "Dash", "key": "LeftShift"})" : "") +
           "]}]}";
}

// Plays an update of the game within one engine: PlayerRemapsAndSaves writes the file under the
// first version, then UpdateAndLoad installs the second and reads that file back.
class SavedMapsAcrossVersionsTest : public InputUserDataStoreTest {
protected:
    ControllerMap& Map() { return *Player1().GetControllerMap(ControllerType::Keyboard, 0, "Default", "Player1"); }
    // The keys of an action in map order.
    std::vector<KeyCode> Keys(int action) {
        // An action without bindings gives an empty list, which is how the tests recognise an
        // unmapped one.
        std::vector<KeyCode> keys;
        for (const ActionElementMap& e : Map().ElementMapsWithAction(action)) keys.push_back(e.Key);
        return keys;
    }
    // Under the first version, the player takes Pause's key away and moves Interact to F, and saves.
    void PlayerRemapsAndSaves() {
        // Replaces the shipped content with the small game, whose defaults are then changed.
        ASSERT_TRUE(Mapping().LoadDefinitions(Game(false), Defaults(false)));
        // Pause has one key, Escape, so exactly one binding goes and the action is left with none.
        ASSERT_EQ(Map().DeleteElementMapsWithAction(12), 1);
        // A copy: the map itself changes only when ReplaceElementMap puts it back under the same
        // id.
        ActionElementMap f = *Map().FirstElementMapShownFor(32, AxisRange::Positive);
        f.Key = KeyCode::F;
        ASSERT_TRUE(Map().ReplaceElementMap(f.Id, f));
        ASSERT_TRUE(Mapping().UserDataStore().Save());
    }
    // The second version starts on its own defaults and reads the saved file.
    bool UpdateAndLoad() {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void. The definitions come first, so that the saved names are read against the second
        // version's actions.
        EXPECT_TRUE(Mapping().LoadDefinitions(Game(true), Defaults(true)));
        return Mapping().UserDataStore().Load();
    }
};

TEST_F(SavedMapsAcrossVersionsTest, TheSavedFileListsEveryActionItKnows) {
    PlayerRemapsAndSaves();
    const std::string text = ReadFile(File());
    // Pause is the telling one: it has no binding left, so only the list can mention it.
    for (const char* name : {"\"Horizontal\"", "\"Pause\"", "\"Interact\""}) {
        // With its closing quote the search cannot stop at the "action" key of a binding. The
        // names are then looked for from here on, so bindings written earlier do not count.
        const std::size_t list = text.find("\"actions\"");
        ASSERT_NE(list, std::string::npos) << text;
        EXPECT_NE(text.find(name, list), std::string::npos) << name << " in " << text;
    }
}

TEST_F(SavedMapsAcrossVersionsTest, AnUnmappedActionStaysUnmappedAndOnlyANewActionTakesItsDefaults) {
    PlayerRemapsAndSaves();
    LogCapture log;
    ASSERT_TRUE(UpdateAndLoad());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Keys(12), std::vector<KeyCode>{}) << "unmapped on purpose: the new defaults do not bring Escape back";
    EXPECT_EQ(Keys(32), std::vector<KeyCode>{KeyCode::F}) << "a known action keeps the player's keys only";
    EXPECT_EQ(Keys(40), std::vector<KeyCode>{KeyCode::LeftShift}) << "new since the file: its default";
    EXPECT_EQ(Keys(0), (std::vector<KeyCode>{KeyCode::D, KeyCode::A}));
    // Saved again under the new version, Dash is known from then on: taking its key away sticks too.
    ASSERT_EQ(Map().DeleteElementMapsWithAction(40), 1);
    ASSERT_TRUE(Mapping().UserDataStore().Save());
    // Installing the version again brings LeftShift back as the default of Dash, so the empty
    // result below comes from the saved file.
    ASSERT_TRUE(UpdateAndLoad());
    EXPECT_EQ(Keys(40), std::vector<KeyCode>{});
    EXPECT_EQ(Keys(32), std::vector<KeyCode>{KeyCode::F});
}

TEST_F(SavedMapsAcrossVersionsTest, OlderFilesWithoutTheListStillLoad) {
    struct Case {
        const char* file;
        std::vector<KeyCode> pause, interact, dash;
    };
    // The expected keys are for Pause, Interact and Dash. The first file does not mention Pause,
    // so it gets Escape; the second lists it without binding it, so it stays empty. Dash is
    // unknown to both and gets LeftShift.
    const Case cases[] = {
        // Written before the list: the actions it binds are known, the rest take their defaults.
        {R"({"version": 1, "maps": [{"player": "Player1", "controller": "Keyboard", "category": "Default",
             "layout": "Player1", "elements": [{"action": "Interact", "key": "F"}, {"action": "Horizontal", "key": "D"}]}]})",
         {KeyCode::Escape}, {KeyCode::F}, {KeyCode::LeftShift}},
        // A name from another version of the game is passed over; the names it shares still count.
        {R"({"version": 1, "maps": [{"player": "Player1", "controller": "Keyboard", "category": "Default",
             "layout": "Player1", "elements": [{"action": "Interact", "key": "F"}]}],
             "actions": ["Interact", "Pause", "Jetpack"]})",
         {}, {KeyCode::F}, {KeyCode::LeftShift}},
    };
    for (const Case& c : cases) {
        WriteDamaged(c.file);
        LogCapture log;
        // Reinstalls the definitions before loading, so nothing carries over from the case before.
        ASSERT_TRUE(UpdateAndLoad()) << c.file;
        EXPECT_TRUE(log.Entries().empty()) << c.file;
        EXPECT_EQ(Keys(12), c.pause) << c.file;
        EXPECT_EQ(Keys(32), c.interact) << c.file;
        EXPECT_EQ(Keys(40), c.dash) << c.file;
    }
}

TEST_F(SavedMapsAcrossVersionsTest, AListThatIsNotNamesIsADamagedFile) {
    // The map is valid by itself and binds F; only the number 5 in the list is wrong, and it
    // spoils the whole file.
    WriteDamaged(R"({"version": 1, "maps": [{"player": "Player1", "controller": "Keyboard", "category": "Default",
        "layout": "Player1", "elements": [{"action": "Interact", "key": "F"}]}], "actions": ["Interact", 5]})");
    LogCapture log;
    EXPECT_FALSE(UpdateAndLoad());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "user_maps.json: actions[1]: expected the name of an action, got 5"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Space and Enter are the second version's defaults. F here would mean the maps had been
    // applied before the list was checked.
    EXPECT_EQ(Keys(32), (std::vector<KeyCode>{KeyCode::Space, KeyCode::Enter})) << "never half applied";
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged"));
}

}  // namespace
