// A number beyond the range of a double ("1e400") in any JSON file the game reads. The JSON library throws for
// it apart from syntax errors, and a reader that caught only those aborted the game (or `tesmora check`), and for
// the player's own files did so at every start. Every reader must turn it into one line naming the file and go on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/level/progress/ProgressContent.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/InputMapping.h"
#include "platform/log/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;

constexpr const char* Overflow = "number overflow parsing '1e400'";

// Every line a reader gave: those it returned and those it logged.
std::string Lines(const std::vector<std::string>& returned, const LogCapture& log) {
    std::string all;
    for (const auto& line : returned) all.append(line).push_back('\n');
    for (const auto& entry : log.Entries()) all.append(entry.Text).push_back('\n');
    return all;
}

class HostileNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintEnabled(false);
        ASSERT_FALSE(folder.Path().empty());
    }
    void TearDown() override { platform::Log::SetPrintEnabled(true); }

    fs::path Root() const { return folder / "content"; }

    TempFolder folder;
};

}  // namespace

TEST_F(HostileNumbers, EveryReaderReportsANumberBeyondADoubleAndGoesOn) {
    struct Case {
        const char* Reader;
        const char* File;  // below the content folder; where the line must point
        std::string Text;
        // Runs the reader on the file; lines it returns go to `errors`.
        std::function<void(const fs::path& root, std::vector<std::string>& errors)> Read;
    };
    const Case cases[] = {
        {"scene", "scenes/Hostile.scene.json", R"({"objects": [{"id": "a", "position": [1e400, 0, 0]}]})",
         [](const fs::path& root, std::vector<std::string>& errors) {
             platform::SceneReader(platform::TypeRegistry::Global(), root).ReadScene("Hostile", errors);
         }},
        {"template", "templates/Hostile.template.json", R"({"objects": [{"id": "a", "scale": [1, 1e400, 1]}]})",
         [](const fs::path& root, std::vector<std::string>& errors) {
             platform::SceneReader(platform::TypeRegistry::Global(), root).ReadTemplate("Hostile", errors);
         }},
        {"wings", "progress/Wings.json", R"({"Wings": [{"WingName": "W", "Scenes": [], "Order": 1e400}]})",
         [](const fs::path& root, std::vector<std::string>&) {
             GameEngine::ProgressContent::LoadFile(root / "progress" / "Wings.json");
         }},
        {"material", "resources/Materials/Hostile.material.json", R"({"Floats": {"_Cutoff": 1e400}})",
         [](const fs::path& root, std::vector<std::string>&) {
             const fs::path previous = platform::ContentFolder::Root();
             platform::ContentFolder::SetRoot(root);
             platform::RenderAssets::ClearCache();
             platform::RenderAssets::LoadMaterial({"Materials/Hostile.material.json"});
             platform::RenderAssets::ClearCache();
             platform::ContentFolder::SetRoot(previous);
         }},
        {"environments", "resources/Environments/Hostile.environments.json",
         R"({"Environments": {"Default": {"FogEnd": 1e400}}})",
         [](const fs::path& root, std::vector<std::string>&) {
             const fs::path previous = platform::ContentFolder::Root();
             platform::ContentFolder::SetRoot(root);
             platform::RenderAssets::ClearCache();
             platform::RenderAssets::LoadEnvironments({"Environments/Hostile.environments.json"});
             platform::RenderAssets::ClearCache();
             platform::ContentFolder::SetRoot(previous);
         }},
        {"input definitions", "resources/Input/InputActions.json", R"({"version": 1e400, "actions": []})",
         [](const fs::path& root, std::vector<std::string>& errors) {
             errors = platform::InputMapping::CheckContent(root);
         }},
        {"input maps", "resources/Input/DefaultMaps.json", R"({"version": 1, "maps": [{"player": 1e400}]})",
         [](const fs::path& root, std::vector<std::string>& errors) {
             // The shipped actions beside the hostile maps, so that the maps are the file that is read and refused.
             fs::copy_file(fs::path(TESMORA_CONTENT_DIR) / "resources" / "Input" / "InputActions.json",
                           root / "resources" / "Input" / "InputActions.json", fs::copy_options::overwrite_existing);
             errors = platform::InputMapping::CheckContent(root);
         }},
        {"key bindings", "resources/Hostile.keybindings.json", R"({"controller": 1e400, "keybindings": []})",
         [](const fs::path& root, std::vector<std::string>& errors) {
             const std::string text = tesmora::test::ReadFile(root / "resources" / "Hostile.keybindings.json");
             GameEngine::KeybindingResources::Parse(text, "resources/Hostile.keybindings.json", errors);
         }},
        {"preferences", "prefs.json", R"({"version": 1, "floats": {"volume": 1e400}})",
         [](const fs::path& root, std::vector<std::string>&) {
             platform::PreferenceStore(root / "prefs.json").HasKey("volume");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reader);
        TempFolder own;
        const fs::path root = own / "content";
        const fs::path file = root / c.File;
        fs::create_directories(file.parent_path());
        WriteFile(file, c.Text);
        std::vector<std::string> errors;
        LogCapture log;
        EXPECT_NO_THROW(c.Read(root, errors));
        const std::string lines = Lines(errors, log);
        EXPECT_NE(lines.find(Overflow), std::string::npos) << lines;
        EXPECT_NE(lines.find(fs::path(c.File).filename().string()), std::string::npos) << lines;
    }
}

// The player's input maps (input/user_maps.json) are read by the running game: InputUserDataStoreTest has the
// hostile number among its damaged files. `tesmora check` is the program itself, so it runs as the author runs it.
TEST_F(HostileNumbers, CheckNamesEachHostileFileAndFailsWithoutAborting) {
    fs::copy(TESMORA_CONTENT_DIR, Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteFile(Root() / "scenes" / "Hostile.scene.json", R"({"objects": [{"id": "a", "position": [1e400, 0, 0]}]})");
    WriteFile(Root() / "templates" / "Hostile.template.json", R"({"objects": [{"id": "a", "scale": [-1e400]}]})");
    WriteFile(Root() / "resources" / "Input" / "DefaultMaps.json", R"({"version": 1e400, "maps": []})");
    tesmora::test::RunResult check = tesmora::test::RunTesmora("check --content-dir \"" + Root().string() + "\"");
    EXPECT_EQ(check.ExitCode, 1) << check.Output;  // an abort gives no exit code at all
    for (const char* file : {"Hostile.scene.json", "Hostile.template.json", "DefaultMaps.json"})
        EXPECT_NE(check.Output.find(std::string(file) + ": malformed JSON"), std::string::npos) << file << "\n"
                                                                                             << check.Output;
}
