// What `tesmora check` refuses because it would leave a player stuck: each fault in a small world of scenes is one
// line naming where it is, the sound world and the shipped content say nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/level/SoftLockCheck.h"
#include "game/level/progress/ProgressContent.h"
#include "platform/scene/ContentCheck.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace {

using GameEngine::SoftLockCheck;

// StartScene is where the play order goes back to after its last exit; one case below drops the
// field to leave Two's exit with nowhere to go.
const char* Manager = R"({"id": "game", "components": [{"type": "GameManager", "fields": {"StartScene": "Menu"}}]})";
const char* LevelManager = R"({"id": "level", "components": [{"type": "LevelManager"}]})";
// A blank target means the next scene of the play order; any other text is the name of the scene
// the exit leads to.
std::string Exit(const std::string& target) {
    return R"({"id": "exit", "components": [{"type": "FinishLevel", "fields": {"LevelName": ")" + target + R"("}}]})";
}
// Holder and zone are a pair joined by the text GateKey: the key counts as useful only while a
// zone in the same scene both requires a key and names this one.
const char* KeyHolder = R"({"id": "block", "components": [{"type": "CharacterKeyHolder", "fields": {"KeyIDs": ["GateKey"]}}]})";
const char* Door = R"({"id": "plate", "components": [{"type": "TriggerZone", "fields": {"RequiresKey": true, "KeyID": "GateKey"}}]})";

// A small game: Menu (the game manager) and the play order One, Two; Two's blank exit ends the order.
struct World {
    std::string Wings = R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "One"}, {"SceneName": "Two"}]}]})";
    // The order inside each list matters to the cases below: they replace One's exit as element 1
    // and remove or replace its door as the last element.
    std::map<std::string, std::vector<std::string>> Scenes = {
        {"Menu", {Manager}},
        {"One", {LevelManager, Exit(""), KeyHolder, Door}},
        {"Two", {LevelManager, Exit("")}},
    };
    std::map<std::string, std::string> Replays = {
        {"One.replay", "scene One\nframes 9\nexpect end loads One _Loading Two\nexpect end scene Two\n"}};

    // Builds the checker's input in memory: the wings from their JSON, each scene read from its
    // joined object texts, each replay parsed from its text. A scene or replay that does not parse
    // fails the test here, so a typing error in a case is not mistaken for a finding of the rules.
    std::vector<std::string> Check() const {
        // Not used by name again, but it is built before the reader takes the global type registry
        // and lives until the rules have run.
        tesmora::test::ShippedContent types;
        SoftLockCheck::Content content;
        content.Wings = GameEngine::ProgressContent::Parse(Wings, "Wings.json");
        // The sound replay expects a load of _Loading between One and Two, yet this world has no
        // such scene object; only its name is made known, or the replay would be reported for it.
        content.SceneNames.insert("_Loading");
        platform::SceneReader reader(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR);
        for (const auto& [name, objects] : Scenes) {
            std::string json = "{\"objects\": [";
            // The comma goes before every object but the first, so one object gets none and an
            // empty list still gives valid JSON.
            for (std::size_t i = 0; i < objects.size(); ++i) json += (i ? ", " : "") + objects[i];
            std::vector<std::string> errors;
            // The path is a label, as the text is passed in directly; it is what the expected
            // lines start with, as in content/scenes/One.scene.json.
            auto scene = reader.ReadText(json + "]}", "content/scenes/" + name + ".scene.json", name, false, errors);
            EXPECT_TRUE(scene && errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front());
            // The name goes in even when the read failed, so one unreadable scene does not also
            // make every exit to it look broken.
            content.SceneNames.insert(name);
            if (scene) content.Scenes.push_back(std::move(*scene));
        }
        // The map key serves as the file name in messages, which gives prefixes such as
        // One.replay:3 for the third line of the text.
        for (const auto& [file, text] : Replays) {
            auto parsed = platform::Replay::Parse(text, file);
            EXPECT_TRUE(parsed.Result) << file;
            if (parsed.Result) content.Replays.emplace_back(file, std::move(*parsed.Result));
        }
        return SoftLockCheck::Run(content);
    }
};

// Every line ends in a newline and no lines give an empty string, so a single comparison covers
// the count, the order and the wording.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(SoftLockCheck, ASoundWorldSaysNothing) {
    EXPECT_EQ(Lines(World().Check()), "");
}

TEST(SoftLockCheck, EachWayOfGettingStuckIsOneLine) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, which lets them convert to this plain function pointer;
        // each one edits the world before Check() reads it.
        void (*Break)(World&);
        // The whole expected output without its last newline, which the loop adds. The replay
        // starting in Uno is named on two of its lines, so that case holds two lines with a
        // newline between them.
        const char* line;
    };
    const Case cases[] = {
        {"an exit to a scene that is gone", [](World& w) { w.Scenes["One"][1] = Exit("Tow"); },
         "content/scenes/One.scene.json: object 'exit' component 'FinishLevel' leads to 'Tow', which is no scene "
         "(expected a scene of content/scenes, or a blank LevelName for the next scene of the play order)"},
        {"a blank exit where there is no play order to follow",
         [](World& w) { w.Scenes["Extra"] = {Exit("")}; },
         "content/scenes/Extra.scene.json: object 'exit' component 'FinishLevel' leads to the next scene of the play "
         "order, but 'Extra' is not in content/progress/Wings.json (expected the scene in a wing, or a LevelName)"},
        {"the play order naming a scene that is gone",
         [](World& w) {
             // Three joins the order after Two without a scene file. Two's blank exit now has a
             // next scene by name, and the fault is expected once, against Wings.json, not a
             // second time against the exit.
             w.Wings = R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "One"}, {"SceneName": "Two"},
                         {"SceneName": "Three"}]}]})";
         },
         "content/progress/Wings.json: scene 'Three' has no scene file (expected content/scenes/Three.scene.json); "
         "the exit before it leads nowhere"},
        {"the last exit with no start scene to go back to",
         [](World& w) { w.Scenes["Menu"] = {R"({"id": "game", "components": [{"type": "GameManager"}]})"}; },
         "content/scenes/Two.scene.json: object 'exit' component 'FinishLevel' ends the play order, and no game "
         "manager names a StartScene to go back to (expected a next scene or a StartScene)"},
        {"a level nothing leads to", [](World& w) { w.Scenes["Secret"] = {LevelManager, Exit("One")}; },
         "content/scenes/Secret.scene.json: level 'Secret' cannot be reached from the start (expected it in "
         "content/progress/Wings.json, or named by an exit or a level select area)"},
        {"a key with no door", [](World& w) { w.Scenes["One"].pop_back(); },
         "content/scenes/One.scene.json: object 'block' holds the key 'GateKey', which no trigger zone of the scene "
         "asks for (expected a zone with RequiresKey and KeyID 'GateKey'); the key opens nothing"},
        {"a key whose door does not ask for it",
         [](World& w) {
             // The zone keeps the matching KeyID and only RequiresKey turns false, which shows
             // that the name alone does not make it a door for the key.
             w.Scenes["One"].back() =
                 R"({"id": "plate", "components": [{"type": "TriggerZone", "fields": {"RequiresKey": false, "KeyID": "GateKey"}}]})";
         },
         "content/scenes/One.scene.json: object 'block' holds the key 'GateKey', which no trigger zone of the scene "
         "asks for (expected a zone with RequiresKey and KeyID 'GateKey'); the key opens nothing"},
        {"a replay starting in a scene that is gone", [](World& w) { w.Replays["One.replay"] = "scene Uno\nframes 3\nexpect end scene Uno\n"; },
         "One.replay: names the scene 'Uno', which is no scene (expected a scene of content/scenes)\n"
         "One.replay:3: names the scene 'Uno', which is no scene (expected a scene of content/scenes)"},
        {"a replay expecting loads of a scene that is gone",
         [](World& w) { w.Replays["One.replay"] = "scene One\nframes 3\nexpect end loads One _Loadng Two\n"; },
         "One.replay:3: names the scene '_Loadng', which is no scene (expected a scene of content/scenes)"},
        {"the game manager's start scene gone",
         [](World& w) { w.Scenes["Menu"] = {R"({"id": "game", "components": [{"type": "GameManager", "fields": {"StartScene": "Menu2"}}]})"}; },
         "content/scenes/Menu.scene.json: object 'game' component 'GameManager' field 'StartScene': 'Menu2' is no "
         "scene (expected a scene of content/scenes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case keeps one fault from carrying over into the next, and the
        // exact comparison also fails when a single fault sets off extra lines.
        World world;
        c.Break(world);
        EXPECT_EQ(Lines(world.Check()), std::string(c.line) + "\n");
    }
}

// This folder holds a single scene and no progress file, so other complaints may appear too; the
// test looks for the one line about the exit instead of comparing the whole output.
TEST(SoftLockCheck, TheContentCheckRunsTheRulesOnTheScenesItRead) {
    tesmora::test::ShippedContent types;
    tesmora::test::TempFolder root;
    std::filesystem::create_directories(root.Path() / "scenes");
    // The temporary stream closes at the end of this statement, so the scene is complete on disk
    // before the content check reads the folder.
    std::ofstream(root.Path() / "scenes" / "One.scene.json") << R"({"objects": [)" << Exit("Tow") << "]}";
    const std::string lines = Lines(platform::ContentCheck::Run(root.Path()));
    EXPECT_NE(lines.find("leads to 'Tow', which is no scene"), std::string::npos) << lines;
}

TEST(SoftLockCheck, TheShippedContentPasses) {
    tesmora::test::ShippedContent types;
    // Through the content check, which runs these rules on the scenes it has read.
    EXPECT_EQ(Lines(platform::ContentCheck::Run(TESMORA_CONTENT_DIR)), "");
}

}  // namespace
