/*
 * Tests the text form of input replays in both directions: Parse turns lines into a Replay, ToText
 * writes one back, and Load reads a file and logs its problems. Parse gives a Result when the text
 * has no problem; otherwise it gives Errors, each starting with the file name and line, and no
 * Result. Whether a parsed replay can prove anything is a separate question, answered by
 * NothingToCheck, and Length tells how many frames it plays. Several tests compare messages word
 * for word, so rewording one in the parser means changing it here too.
 */
#include "platform/input/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::InputEvent;
using platform::KeyCode;
using platform::Replay;

TEST(Replay, ParsesEventsOfEveryDeviceInFrameOrder) {
    const auto parsed = Replay::Parse(R"(# a comment line
touchscreen on
frames 90
frame 20 key up D      # trailing comment
frame 12 key down D
frame 12 mouse move 10.5 -3
frame 13 mouse down Left
frame 13 mouse wheel 0 2
frame 30 pad 0 connect "Test pad #1"
frame 31 pad 0 axis LeftX -0.75
frame 31 pad 0 down Start
frame 40 touch 3 begin 100 200
frame 41 touch 3 move 110 200
frame 42 touch 3 end
frame 43 touch 4 cancel
frame 44 focus lost
expect frame 60 scene "Level 1"
expect end log warning "the \"end\""
)",
                                      "walk.replay");
    ASSERT_TRUE(parsed.Errors.empty()) << parsed.Errors.front();
    const Replay& r = *parsed.Result;
    EXPECT_EQ(r.Frames, 90);
    EXPECT_EQ(r.TouchScreen, true);
    ASSERT_EQ(r.Events.size(), 13u);
    // Sorted by frame; the two frame-12 events keep their file order.
    EXPECT_EQ(r.Events[0].Frame, 12);
    // The key press comes before the mouse move because the file has them that way. Sorting by
    // frame must be stable, or events that share a frame could be played in a different order.
    EXPECT_EQ(r.Events[0].Event, InputEvent::KeyPress(KeyCode::D));
    EXPECT_EQ(r.Events[0].Line, 5);
    EXPECT_EQ(r.Events[1].Event, InputEvent::MouseMoveTo({10.5f, -3.0f}));
    // This release is the first event in the text, but frame 20 puts it behind the two events of
    // frame 12 and the two of frame 13, at index 4.
    EXPECT_EQ(r.Events[4].Event, InputEvent::KeyRelease(KeyCode::D));
    // A # inside quotes belongs to the name, while the one after "key up D" in the text starts a
    // comment.
    EXPECT_EQ(r.Events[5].Event, InputEvent::PadConnect(0, "Test pad #1"));
    EXPECT_EQ(r.Events[6].Event, InputEvent::PadMoveAxis(0, platform::GamepadAxis::LeftX, -0.75f));
    // "touch 3 end" gives no position, and it equals an event built without one. The position is
    // optional for an end but required for begin and move.
    EXPECT_EQ(r.Events[10].Event, InputEvent::TouchEnd(3));
    EXPECT_EQ(r.Events[12].Event, InputEvent::LoseFocus());
    ASSERT_EQ(r.Expectations.size(), 2u);
    EXPECT_EQ(r.Expectations[0].Frame, 60);
    EXPECT_EQ(r.Expectations[0].Kind, "scene");
    EXPECT_EQ(r.Expectations[0].Args, (std::vector<std::string>{"Level 1"}));
    EXPECT_TRUE(r.Expectations[1].AtEnd);
    // The quotes around an argument are dropped and \" inside it becomes a plain quote, so the
    // checks see the text as it was meant.
    EXPECT_EQ(r.Expectations[1].Args, (std::vector<std::string>{"warning", "the \"end\""}));
    EXPECT_EQ(r.Expectations[1].Line, 18);
}

// Each case pairs one bad statement with the full text of its message after the file and line.
// Messages quote the rejected word or statement and list what was expected; a statement with its
// value missing shows (got "").
TEST(Replay, EachProblemIsOneLineNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "unknown statement \"jump\" (expected frame, expect, frames, scene, language, touchscreen, saves, play or a "
                   "# comment)"},
        // Member names only: "turkish" or a locale code would silently pick nothing on some machines.
        {"language turkish", "\"language\" needs a language name such as English or Turkish (got \"turkish\")"},
        {"language tr", "\"language\" needs a language name such as English or Turkish (got \"tr\")"},
        {"language Unknown", "\"language\" needs a language name such as English or Turkish (got \"Unknown\")"},
        {"language", "\"language\" needs one language name (got \"\")"},
        {"frame x key down A", "\"frame\" needs a frame number from 1 (got \"x\")"},
        {"frame 0 key down A", "\"frame\" needs a frame number from 1 (got \"0\")"},
        {"frame 5", "missing event (expected key, mouse, pad, touch or focus)"},
        {"frame 5 joystick 0 down A", "unknown event \"joystick\" (expected key, mouse, pad, touch or focus)"},
        {"frame 5 key press A", "bad key event \"key press A\" (expected: key down|up KEY)"},
        {"frame 5 key down Spacebar",
         "unknown key \"Spacebar\" (expected a key name such as A, 7, Space, LeftArrow, F1)"},
        {"frame 5 pad 8 down A", "bad pad slot \"8\" (expected 0 to 7)"},
        {"frame 5 pad 0 down Z",
         "unknown pad button \"Z\" (expected A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, DpadUp, DpadDown, "
         "DpadLeft or DpadRight)"},
        {"frame 5 pad 0 axis Twist 1", "unknown pad axis \"Twist\" (expected LeftX, LeftY, RightX, RightY, LT or RT)"},
        {"frame 5 pad 0 axis LeftX far", "bad number \"far\" (expected a decimal number)"},
        {"frame 5 mouse down Thumb", "unknown mouse button \"Thumb\" (expected Left, Right, Middle, Back, Forward or 0..4)"},
        {"frame 5 touch 1 begin 10", "bad touch event \"touch 1 begin 10\" (expected: touch ID begin|move X Y | touch ID "
                                     "end [X Y] | touch ID cancel)"},
        {"frame 5 touch one end", "bad touch id \"one\" (expected a whole number)"},
        {"expect 300 scene A", "bad expectation \"expect 300 scene A\" (expected: expect frame N [not] KIND ... | "
                               "expect end [not] KIND ...)"},
        {"expect frame 3 not", "expectation without a kind \"expect frame 3 not\" (expected a kind such as scene or log)"},
        {"saves", "\"saves\" needs one folder of save files, relative to the replay's folder (got \"\")"},
        {"saves /etc", "\"saves\" needs a folder relative to the replay's folder (got \"/etc\")"},
        {"expect frame -2 scene A", "\"expect frame\" needs a frame number from 1 (got \"-2\")"},
        {"expect end", "expectation without a kind \"expect end\" (expected a kind such as scene or log)"},
        {"frames many", "\"frames\" needs one frame count from 1 (got \"many\")"},
        {"touchscreen maybe", "\"touchscreen\" needs on or off (got \"maybe\")"},
        {"scene Level_f_001 Level_f_002", "\"scene\" needs one scene name (got \"Level_f_001 Level_f_002\")"},
        {"scene", "\"scene\" needs one scene name (got \"\")"},
        {"expect end log \"open", "unterminated quoted text (expected a closing \")"},
    };
    for (const Case& c : cases) {
        const auto parsed = Replay::Parse(std::string("# header\n") + c.line + "\n", "bad.replay");
        // One bad line must give exactly one error. A parser that carried on with the rest of a
        // rejected line could report the same mistake twice.
        ASSERT_EQ(parsed.Errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.Errors[0], std::string("bad.replay:2: ") + c.error);
        EXPECT_FALSE(parsed.Result) << "a replay with a problem is refused whole";
    }
}

TEST(Replay, ReportsEveryBadLine) {
    const auto parsed = Replay::Parse("frame 1 key down A\nframe 2 key down ?\nframe 3 key up A\nbogus\n", "x.replay");
    ASSERT_EQ(parsed.Errors.size(), 2u);
    // rfind with position 0 can only match at the very start, so a result of 0 means the message
    // begins with this prefix.
    EXPECT_EQ(parsed.Errors[0].rfind("x.replay:2: ", 0), 0u);
    EXPECT_EQ(parsed.Errors[1].rfind("x.replay:4: ", 0), 0u);
}

// The first text is written by hand, so its layout may differ from what ToText writes. The test
// therefore writes, reads and writes again, and compares the two written texts.
TEST(Replay, TextRoundTrips) {
    const auto first = Replay::Parse(R"(frames 40
scene "Level with space"
language Turkish
touchscreen off
frame 3 key down Space
frame 4 pad 1 connect "Pad with \"quotes\""
frame 4 pad 1 axis RT 0.3
frame 5 touch 2 begin 1.25 7
frame 6 touch 2 end 3 7
frame 7 mouse up Right
expect frame 30 action Player1 Interact held
expect end nolog error
expect frame 31 not scene Title
saves "../saves/Slot with space"
)",
                                     "a.replay");
    ASSERT_TRUE(first.Result);
    const std::string text = first.Result->ToText();
    const auto second = Replay::Parse(text, "a.replay");
    ASSERT_TRUE(second.Result) << second.Errors.front();
    EXPECT_EQ(second.Result->ToText(), text);
    // Equal texts are not enough: something ToText left out would be missing from both. The fields
    // are therefore compared with the first parse or with the known values.
    ASSERT_EQ(second.Result->Events.size(), first.Result->Events.size());
    for (std::size_t i = 0; i < first.Result->Events.size(); ++i)
        EXPECT_EQ(second.Result->Events[i].Event, first.Result->Events[i].Event) << i;
    EXPECT_EQ(second.Result->Expectations[0].Args, first.Result->Expectations[0].Args);
    EXPECT_EQ(second.Result->Scene, "Level with space") << "the scene a recording started in survives the text";
    EXPECT_EQ(second.Result->Language, "Turkish") << "so does the language it was played in";
    EXPECT_EQ(second.Result->SavedState, "../saves/Slot with space");
    ASSERT_EQ(second.Result->Expectations.size(), 3u);
    // nolog is a kind of its own, not a negated log, so Negated stays false. Only the separate
    // word "not" sets it, as in the third expectation. The end check also keeps its place ahead of
    // the frame 31 check, as in the text.
    EXPECT_FALSE(second.Result->Expectations[1].Negated);
    EXPECT_TRUE(second.Result->Expectations[2].Negated) << "\"not\" survives the text";
    EXPECT_EQ(second.Result->Expectations[2].Kind, "scene");
}

// Names come from devices and scenes the replay does not control: every character that means something to the
// reader (blank, quote, backslash, comment mark, line breaks) must come back as it went in.
TEST(Replay, NamesWithEveryAwkwardCharacterSurviveAWriteAndReadBack) {
    // Some entries tell similar cases apart. "back\\r" is a backslash followed by the letter r and
    // must not come back as a carriage return; "trailing \\" ends in a backslash, which would
    // swallow the closing quote if it were written without an escape.
    const std::vector<std::string> names = {
        "plain",      "two words",  "tab\there", "cr\rinside", "crlf at end\r\n", "line\nbreak",
        "\"quoted\"", "back\\slash", "back\\r not a break", "#not a comment", "trailing \\", " lead and trail ",
        "\r",         "\n",         "caf\xc3\xa9",  "a\"#\\\r\n\t mix",
    };
    // Each name goes into four places at once: scene, saved-state folder, pad name and expectation
    // argument. Every one of them has to be quoted and escaped by the writer, so a place that
    // skipped it would fail here.
    for (const std::string& name : names) {
        Replay replay;
        replay.Frames = 2;
        replay.Scene = name;
        replay.SavedState = name;
        InputEvent connect;
        connect.Type = platform::InputEventType::PadConnected;
        connect.Name = name;
        // The event goes on frame 1, since the reader refuses frame 0.
        replay.Events.push_back({1, connect, 0});
        platform::ReplayExpectation x;
        x.AtEnd = true;
        x.Kind = "log";
        x.Args = {name};
        replay.Expectations.push_back(x);
        const std::string text = replay.ToText();
        const auto back = Replay::Parse(text, "r.replay");
        ASSERT_TRUE(back.Result) << back.Errors.front() << "\n" << text;
        EXPECT_EQ(back.Result->Scene, name) << text;
        EXPECT_EQ(back.Result->SavedState, name) << text;
        ASSERT_EQ(back.Result->Events.size(), 1u) << text;
        EXPECT_EQ(back.Result->Events[0].Event.Name, name) << text;
        ASSERT_EQ(back.Result->Expectations.size(), 1u) << text;
        EXPECT_EQ(back.Result->Expectations[0].Args, std::vector<std::string>{name}) << text;
    }
}

// A replay that plays nothing, or checks nothing, passes whatever the game does: it is refused, saying why.
TEST(Replay, ReplaysThatCannotFailSayWhy) {
    struct Case {
        const char* Text;
        const char* Why;   // empty: playable
    };
    // Playing no frame is reported first: the empty text also expects nothing, yet its reason is
    // "plays no frame". The last case has no frames line and is still playable, because its
    // expectation names frame 4 and so gives the replay a length.
    const Case cases[] = {
        {"", "plays no frame"},
        {"# only a comment\n\n   # and another\n", "plays no frame"},
        {"expect end scene S\n", "plays no frame"},   // an end check after zero frames looks at nothing played
        {"frames 10\n", "expects nothing"},
        {"frame 3 key down A\n", "expects nothing"},
        {"frames 10\nexpect end scene S\n", ""},
        {"expect frame 4 scene S\n", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = Replay::Parse(c.Text, "r.replay");
        // Parse accepts every one of these texts, even the empty one. Only NothingToCheck objects,
        // so a caller has to ask it separately.
        ASSERT_TRUE(parsed.Result) << c.Text;
        const std::string why = parsed.Result->NothingToCheck();
        if (*c.Why == '\0') {
            EXPECT_EQ(why, "") << c.Text;
        } else {
            EXPECT_EQ(why.rfind("r.replay: ", 0), 0u) << why;
            EXPECT_NE(why.find(c.Why), std::string::npos) << c.Text << " -> " << why;
        }
    }
}

// Without a frames line the length is the highest frame that an event or expectation names: 7 and
// 12 give 12, and an end check adds nothing. A frames line wins even when it is shorter, so
// "frames 3" with an event on frame 7 gives 3.
TEST(Replay, LengthIsTheFramesLineOrTheLastFrameNamed) {
    EXPECT_EQ(Replay::Parse("frame 7 key down A\nexpect frame 12 scene S\nexpect end scene S\n", "r").Result->Length(), 12);
    EXPECT_EQ(Replay::Parse("frames 3\nframe 7 key down A\n", "r").Result->Length(), 3);
    EXPECT_EQ(Replay::Parse("", "r").Result->Length(), 0);
}

TEST(Replay, LoadLogsEachProblemAndRefusesTheFile) {
    tesmora::test::TempFolder folder;
    platform::Log::SetPrintEnabled(false);
    // The capture receives the messages even though printing is off, so the expected errors can be
    // checked without cluttering the test output.
    platform::LogCapture log;
    EXPECT_FALSE(Replay::Load(folder / "absent.replay"));
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "absent.replay\" not found"));
    tesmora::test::WriteFile(folder / "bad.replay", "frame 1 key down A\nframe 2 kee down A\n");
    // Without this the "not found" error from the first load would still be counted, and the check
    // for exactly one entry would fail.
    log.Clear();
    EXPECT_FALSE(Replay::Load(folder / "bad.replay"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Text,
              "bad.replay:2: unknown event \"kee\" (expected key, mouse, pad, touch or focus)");
    tesmora::test::WriteFile(folder / "good.replay", "frame 1 key down A\n");
    auto good = Replay::Load(folder / "good.replay");
    ASSERT_TRUE(good);
    // Source is the bare file name, not the full path that was passed to Load.
    EXPECT_EQ(good->Source, "good.replay");
    platform::Log::SetPrintEnabled(true);
}

}  // namespace
