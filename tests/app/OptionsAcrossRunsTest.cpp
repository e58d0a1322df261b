// What the options pages change sticks: the shipped Options replay (the start menu by keyboard: Turkish, the music
// at 0.3, Interact bound to F, saved) plays on a fresh data folder, then a second run on the same folder plays a
// level and finds all three in force: the level's texts in Turkish, the music at 0.3, and F (not Space) using the
// bridge button of Level_f_003. The settings file and the player's input maps say the same when read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

tesmora::test::RunResult PlayOn(const fs::path& replay, const fs::path& data) {
    return tesmora::test::RunTesmora("--headless --replay \"" + replay.string() + "\" --data-dir \"" + data.string() + "\"");
}

// Level_f_003's first half as CharacterStates walks it: the player reaches the bridge button's zone by frame 740.
// Space at 760 must do nothing there; F at 800 uses the button (its click sounds and its prompt goes). No
// `language` line: the language is the stored one.
constexpr const char* LevelWithStoredOptions = R"(scene Level_f_003
touchscreen off
frames 900
frame 160 key down D
frame 240 key up D
frame 260 key down W
frame 435 key up W
frame 450 key down A
frame 530 key up A
frame 540 key down W
frame 665 key up W
frame 680 key down A
frame 740 key up A
frame 760 key down Space
frame 765 key up Space
frame 800 key down F
frame 805 key up F
expect frame 300 label "Level Name" contains Oda
expect frame 759 prompt "Bridge Button" shown
expect frame 790 prompt "Bridge Button" shown
expect frame 790 button Interact downs 0 since 760
expect frame 790 sound ButtonClick 0
expect frame 800 button Interact downs 1 since 800
expect frame 850 prompt "Bridge Button" hidden
expect end sound ButtonClick 1
expect end music volume 0.3
)";

// The keys bound to an action in the player's saved keyboard map of category Default.
std::vector<std::string> SavedKeyboardKeys(const fs::path& data, const std::string& action) {
    std::ifstream in(data / "input" / "user_maps.json");
    const nlohmann::json maps = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> keys;
    if (maps.is_discarded() || !maps.contains("maps")) return keys;
    for (const auto& map : maps["maps"])
        if (map.value("controller", "") == "Keyboard" && map.value("category", "") == "Default")
            for (const auto& e : map["elements"])
                if (e.value("action", "") == action && e.contains("key")) keys.push_back(e["key"]);
    return keys;
}

TEST(OptionsAcrossRuns, TheLanguageTheMusicVolumeAndARemappedKeyHoldInTheNextRun) {
    tesmora::test::TempFolder data;
    tesmora::test::TempFolder replays;
    const fs::path options = fs::path(TESMORA_CONTENT_DIR) / "replays" / "Options.replay";
    const tesmora::test::RunResult first = PlayOn(options, data.Path());
    ASSERT_EQ(first.ExitCode, 0) << first.Output;

    const fs::path second = replays / "Second.replay";
    tesmora::test::WriteFile(second, LevelWithStoredOptions);
    const tesmora::test::RunResult again = PlayOn(second, data.Path());
    EXPECT_EQ(again.ExitCode, 0) << again.Output;

    // The settings file holds Turkish (member 37 of the language enumeration) and the music volume.
    const tesmora::test::RunResult dump =
        tesmora::test::RunTesmora("save dump \"" + (data / "Data" / "Settings" / "Game.binary").string() + "\"");
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    const nlohmann::json settings = nlohmann::json::parse(dump.Output, nullptr, false);
    ASSERT_FALSE(settings.is_discarded()) << dump.Output;
    EXPECT_EQ(settings["Language"]["value__"], 37) << dump.Output;
    EXPECT_NEAR(settings["MusicVolume"]["value"].get<double>(), 0.3, 1e-6);

    // The saved keyboard map binds F to Interact in place of Space; Enter, its second key, stays.
    EXPECT_EQ(SavedKeyboardKeys(data.Path(), "Interact"), (std::vector<std::string>{"F", "Enter"}));

    // On a fresh folder the second run fails: what the first run stored is what it found.
    tesmora::test::TempFolder fresh;
    const tesmora::test::RunResult none = PlayOn(second, fresh.Path());
    EXPECT_NE(none.ExitCode, 0) << none.Output;
    EXPECT_NE(none.Output.find("Bridge Button"), std::string::npos) << none.Output;
}

}  // namespace
