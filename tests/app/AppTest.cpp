// The executable end to end: help, a headless run of the test scene, and content checking.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

using tesmora::test::RunResult;
using tesmora::test::RunTesmora;
using TempDir = tesmora::test::TempFolder;

// The list is kept by hand, so a new option has to be added here to be covered. The name is
// streamed into the failure, which tells which one the help lacks.
TEST(App, HelpDocumentsEveryOption) {
    RunResult r = RunTesmora("--help");
    EXPECT_EQ(r.ExitCode, 0);
    for (const char* option : {"--headless", "--scene", "--frames", "--data-dir", "--seed", "--language", "--help", "check"})
        EXPECT_NE(r.Output.find(option), std::string::npos) << option;
}

TEST(App, HeadlessRunOfTheTestSceneEndsWithItsSummary) {
    // A fresh data folder keeps stored settings and progress from earlier runs out of the result.
    TempDir data;
    RunResult r = RunTesmora("--headless --scene TestScene --frames 600 --data-dir \"" + data.Path().string() + "\"");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("scene TestScene, 600 frames"), std::string::npos) << r.Output;
}

TEST(App, UnknownSceneFailsWithAMessage) {
    TempDir data;
    RunResult r = RunTesmora("--headless --scene NoSuchScene --frames 5 --data-dir \"" + data.Path().string() + "\"");
    EXPECT_NE(r.ExitCode, 0);
    // The message has to repeat the name that was asked for, so that a typo can be spotted from
    // the output.
    EXPECT_NE(r.Output.find("NoSuchScene"), std::string::npos) << r.Output;
}

// Text stands where a number belongs. Any non-zero exit passes here; the table of numbers further
// down pins the code to 2.
TEST(App, BadOptionIsAUsageError) {
    RunResult r = RunTesmora("--frames minus-one");
    EXPECT_NE(r.ExitCode, 0);
}

// The shipped content has to pass first, which ties the later failure to the one edit made in the
// copy.
TEST(App, CheckPassesOnShippedContentAndFailsOnABrokenCopy) {
    RunResult good = RunTesmora("check");
    EXPECT_EQ(good.ExitCode, 0) << good.Output;

    TempDir copy;
    // The edit goes into a copy, so the content the other tests run on stays as it was.
    fs::copy(TESMORA_CONTENT_DIR, copy.Path() / "content", fs::copy_options::recursive);
    fs::path scene = copy.Path() / "content" / "scenes" / "TestScene.scene.json";
    ASSERT_TRUE(fs::exists(scene));
    std::string text;
    {
        // The inner block closes the reader before the same file is opened for writing.
        std::ifstream in(scene);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Break one field's type: the message must name the file, the field and what was expected.
    auto pos = text.find("\"Size\"");
    // Stops the test here if the field is gone, as the insert below needs a real position.
    ASSERT_NE(pos, std::string::npos) << "the test scene is expected to author a box collider Size";
    auto colon = text.find(':', pos);
    // Turns "Size": value into "Size": "big", "Unused": value. The old value moves to a made-up
    // key, so the JSON still parses and the check has to trip over the type, not the syntax.
    text.insert(colon + 1, " \"big\", \"Unused\":");
    {
        std::ofstream out(scene);
        out << text;
    }
    RunResult bad = RunTesmora("check --content-dir \"" + (copy.Path() / "content").string() + "\"");
    EXPECT_NE(bad.ExitCode, 0);
    EXPECT_NE(bad.Output.find("TestScene.scene.json"), std::string::npos) << bad.Output;
    EXPECT_NE(bad.Output.find("Size"), std::string::npos) << bad.Output;
}

// The replay carries its own expectations, and the exit code tells whether they held. The summary
// line shows as well that the scene named on the command line was the one played.
TEST(App, ShippedInputReplayPassesItsExpectations) {
    std::string replay = std::string(TESMORA_CONTENT_DIR) + "/replays/InputWalk.replay";
    RunResult r = RunTesmora("--headless --scene InputTest --replay \"" + replay + "\"");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("scene InputTest"), std::string::npos) << r.Output;
}

// A number the run cannot honour is refused with one line naming the option, never wrapped, cut or printed with
// every digit of a double.
TEST(App, NumbersOutsideWhatTheRunCanTakeAreOneLineAndExitCodeTwo) {
    // Named is the option the message must mention.
    struct Case {
        const char* Args;
        const char* Named;
    };
    // The rows cover a minus sign, values one past the range, trailing letters and exponent
    // notation. The frame limit depends on the mode: 2^63 is too many for a plain run, 2^31
    // already for a replay.
    const Case cases[] = {
        {"--headless --seed -1", "--seed"},
        {"--headless --seed 18446744073709551616", "--seed"},   // 2^64: one past the largest 64-bit seed
        {"--headless --seed 12x", "--seed"},
        {"--headless --frames -1", "--frames"},
        {"--headless --frames 9223372036854775808", "--frames"},   // 2^63
        {"--headless --frames 1e3", "--frames"},
        {"--replay x.replay --frames 2147483648", "--frames"},   // 2^31: a replay numbers frames in 32 bits
    };
    for (const Case& c : cases) {
        const RunResult r = RunTesmora(c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Args << "\n" << r.Output;
        EXPECT_NE(r.Output.find(c.Named), std::string::npos) << c.Args << "\n" << r.Output;
        // The first newline must also be the last character, which means exactly one line. Empty
        // output would slip through, as both sides become npos, but the search for the option's
        // name above fails on it.
        EXPECT_EQ(r.Output.find('\n'), r.Output.size() - 1) << c.Args << "\n" << r.Output;
        // The largest double written out in full has 309 digits, so a message that printed it
        // would break this limit.
        EXPECT_LT(r.Output.size(), 160u) << "no digits of the largest double: " << r.Output;
    }
}

// 2^64 - 1, the other side of the limit from the 2^64 refused above. Together they catch a bound
// that is off by one.
TEST(App, TheLargestSeedIsTaken) {
    TempDir data;
    RunResult r = RunTesmora("--headless --frames 2 --seed 18446744073709551615 --data-dir \"" +
                             data.Path().string() + "\"");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
}

// A replay that plays or checks nothing would pass whatever the game did.
TEST(App, AReplayThatCannotFailIsRefused) {
    TempDir data;
    // The first file has no commands at all; the second plays frames and presses a key but has no
    // expect line.
    const fs::path empty = data.Path() / "empty.replay", unchecked = data.Path() / "unchecked.replay";
    // Each temporary stream closes at the end of its statement, so the file is complete before the
    // game reads it.
    std::ofstream(empty) << "# nothing but a comment\n";
    std::ofstream(unchecked) << "frames 5\nframe 2 key down Space\n";
    for (const fs::path& replay : {empty, unchecked}) {
        RunResult r = RunTesmora("--replay \"" + replay.string() + "\" --scene TestScene --data-dir \"" +
                                 data.Path().string() + "\"");
        // Exit code 1, not 2: the command line is fine and the fault lies in the replay file.
        EXPECT_EQ(r.ExitCode, 1) << r.Output;
        // The file name followed by a colon shows that the message blames the replay itself.
        EXPECT_NE(r.Output.find(replay.filename().string() + ": "), std::string::npos) << r.Output;
        EXPECT_EQ(r.Output.find("tesmora: scene"), std::string::npos) << "nothing ran: " << r.Output;
    }
}

// "--frames 0" plays the replay's own length; the summary says how many frames that was.
TEST(App, ReplaySummaryCountsTheFramesPlayed) {
    TempDir data;
    const fs::path replay = data.Path() / "seven.replay";
    // The expect line is there because a replay that checks nothing is refused. Seven differs from
    // the 0 on the command line, so the summary can't just be echoing the option.
    std::ofstream(replay) << "frames 7\nexpect end scene TestScene\n";
    RunResult r = RunTesmora("--replay \"" + replay.string() + "\" --frames 0 --scene TestScene --data-dir \"" +
                             data.Path().string() + "\"");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("scene TestScene, 7 frames"), std::string::npos) << r.Output;
}

// The language of a first run: the device's (LANG here), unless the replay names one, unless --language does.
// Later runs on the same data folder keep the language the settings stored.
TEST(App, TheLanguageOptionWinsOverTheReplaysLineWhichWinsOverTheDevice) {
    // This folder holds the replays, and its settings come into play only after the loop, in the
    // two runs that share it.
    TempDir data;
    const fs::path english = data.Path() / "english.replay", turkish = data.Path() / "turkish.replay";
    // The level card is set when the level starts (frame 1) and keeps its text while it fades.
    const char* body = "scene Level_f_001\nframes 20\nexpect frame 20 label \"Level Name\" contains \"Lav Havuzu\"\n";
    // Both replays expect the Turkish room name, so the exit code tells the language: 0 means the
    // game ran in Turkish, 1 that it didn't.
    std::ofstream(english) << body;
    std::ofstream(turkish) << "language Turkish\n" << body;
    const std::string dataDir = " --data-dir \"" + data.Path().string() + "\"";
    struct Case {
        const fs::path* replay;
        const char* options;
        const char* environment;
        int exitCode;
    };
    // LANGUAGE is set in each row, mostly to nothing, so that the value on the machine running the
    // tests can't sway the result. The third row shows that LANGUAGE alone is enough when LANG is
    // C. In the fifth, the option beats both a Turkish replay and a Turkish device, so the Turkish
    // name is missing and the run exits with 1.
    const Case cases[] = {
        {&english, "", "LANG=tr_TR.UTF-8 LANGUAGE=", 0},
        {&english, "", "LANG=en_US.UTF-8 LANGUAGE=", 1},
        {&english, "", "LANG=C LANGUAGE=tr", 0},
        {&turkish, "", "LANG=en_US.UTF-8 LANGUAGE=", 0},
        {&turkish, "--language English", "LANG=tr_TR.UTF-8 LANGUAGE=", 1},
        {&english, "--language Turkish", "LANG=en_US.UTF-8 LANGUAGE=", 0},
    };
    for (const Case& c : cases) {
        // Each case is a first start: a data folder of its own, with no stored language.
        TempDir fresh;
        const std::string freshDir = " --data-dir \"" + fresh.Path().string() + "\"";
        const RunResult r =
            RunTesmora("--replay \"" + c.replay->string() + "\" " + c.options + freshDir, c.environment);
        EXPECT_EQ(r.ExitCode, c.exitCode) << c.replay->filename() << " " << c.options << " " << c.environment << "\n"
                                          << r.Output;
        // Exit code 1 could have other causes. Finding the English room name in the output proves
        // that the label was there and only the language differed.
        if (c.exitCode == 1) {
            EXPECT_NE(r.Output.find("Room: <b>The Lava Pool</b>"), std::string::npos) << r.Output;
        }
    }
    // A first run in Turkish stores it; the next run on that folder stays Turkish on an English desktop.
    ASSERT_EQ(RunTesmora("--replay \"" + english.string() + "\"" + dataDir, "LANG=tr_TR.UTF-8 LANGUAGE=").ExitCode, 0);
    // This replay has no language line and no option is given, so only the setting stored by the
    // run above can outrank the English LANG.
    const RunResult again = RunTesmora("--replay \"" + english.string() + "\"" + dataDir, "LANG=en_US.UTF-8 LANGUAGE=");
    EXPECT_EQ(again.ExitCode, 0) << "the stored language wins over the device's\n" << again.Output;
}

// Names must match exactly: a lower-case spelling, a language code and the word Unknown are
// refused just like a language that doesn't exist. The message quotes what was typed.
TEST(App, AnUnknownLanguageIsAUsageError) {
    for (const char* name : {"Klingon", "turkish", "Unknown", "tr"}) {
        const RunResult r = RunTesmora(std::string("--headless --frames 1 --language ") + name);
        EXPECT_EQ(r.ExitCode, 2) << name << "\n" << r.Output;
        EXPECT_NE(r.Output.find("--language: expected a language name such as English or Turkish, got '" +
                                std::string(name) + "'"),
                  std::string::npos)
            << r.Output;
    }
}

// Plants two separate mistakes in one copy of the content and expects a single check to report
// both, so the check must not stop at the first.
TEST(App, CheckNamesATermTheSourceLacksAndATermShortOfALanguage) {
    TempDir copy;
    fs::copy(TESMORA_CONTENT_DIR, copy.Path() / "content", fs::copy_options::recursive);
    const fs::path content = copy.Path() / "content";
    // Replaces the first occurrence only. A failed ASSERT leaves just this lambda, so the file
    // stays unedited and the test carries on to its later expectations, which then fail too.
    auto edit = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::string text;
        {
            std::ifstream in(file);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary, so the text is flushed and the file closed before the check
        // runs.
        std::ofstream(file) << text;
    };
    // One letter less makes a term that is well formed but not in the language source.
    edit(content / "templates/LevelScreen.template.json", "\"Term\": \"Game_GUI_Room\"", "\"Term\": \"Game_GUI_Rom\"");
    // The leading comma goes with the entry, which keeps the JSON valid and leaves the term with
    // one value for two languages.
    edit(content / "resources/Localization/LanguageSource.json", ", { \"TextData\": \"Lav Havuzu\" }", "");
    const RunResult r = RunTesmora("check --content-dir \"" + content.string() + "\"");
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    // The whole path is compared, from file through object and component to field, since an author
    // needs it to find the mistake.
    EXPECT_NE(r.Output.find("content/templates/LevelScreen.template.json: object 'levelName' component 'Localize' "
                            "field 'Term': no term \"Game_GUI_Rom\" in the language source"),
              std::string::npos)
        << r.Output;
    // The index counts from 0 and depends on where the edited term stands in the source file.
    // Adding or removing a term before it means changing this number.
    EXPECT_NE(r.Output.find("content/resources/Localization/LanguageSource.json: Terms[3].Languages: expected 2 "
                            "values (one per language), got 1"),
              std::string::npos)
        << r.Output;
}
