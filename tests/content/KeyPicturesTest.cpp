// The shipped key and pad button pictures: both lists read without a problem, every key the player may bind and
// every element a default map uses has a picture that is there (a 96 x 96 PNG, as scripts/draw-keys draws them),
// and the lists let the player bind exactly the keys the remapping menus permit; and what is committed is what
// scripts/draw-keys draws today.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/settings/KeybindingLook.h"
#include "game/settings/KeybindingResources.h"
#include "game/settings/PermittedJoystickKeys.h"
#include "game/settings/PermittedKeyboardKeys.h"
#include "platform/input/InputMapping.h"
#include "platform/scene/ContentFolder.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace {

using GameEngine::KeybindingLook;
using GameEngine::KeybindingResources;
using platform::ControllerType;

// Width and height from a PNG's header; zeros when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() < 24 || !std::equal(std::begin(signature), std::end(signature), head.begin())) return {0, 0};
    auto word = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    return {word(16), word(20)};
}

class KeyPicturesTest : public tesmora::test::InputManagerTest {
protected:
    static KeybindingResources Shipped(ControllerType controller) {
        const std::filesystem::path file = platform::ContentFolder::ResourcePath(
            TESMORA_CONTENT_DIR, KeybindingLook::DefaultImagesPath(controller));
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> errors;
        auto parsed = KeybindingResources::Parse(text, file.string(), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(parsed.has_value()) << file;
        return parsed.value_or(KeybindingResources{});
    }
    // Every element name the first player's default maps of that controller kind bind.
    std::set<std::string> DefaultMapNames(ControllerType controller) {
        std::set<std::string> names;
        for (const auto& map : Mapping().GetPlayer(0)->ControllerMaps())
            if (map->Controller() == controller)
                for (const platform::ActionElementMap& e : map->ElementMaps())
                    names.insert(e.ElementIdentifierName(controller));
        return names;
    }
};

TEST_F(KeyPicturesTest, EveryBindableOrDefaultKeyHasAPictureThatIsThere) {
    struct Case {
        ControllerType controller;
        std::vector<std::string> permitted;
    };
    std::vector<std::string> keys, pad;
    for (const auto& [name, text] : GameEngine::PermittedKeyboardKeys::Keys()) keys.push_back(name);
    for (const auto& [name, text] : GameEngine::PermittedJoystickKeys::Keys()) pad.push_back(name);
    ASSERT_EQ(keys.size(), 37u);
    const Case cases[] = {{ControllerType::Keyboard, keys}, {ControllerType::Joystick, pad}};
    for (const Case& c : cases) {
        const KeybindingResources list = Shipped(c.controller);
        EXPECT_EQ(list.Controller, c.controller);
        std::set<std::string> wanted(c.permitted.begin(), c.permitted.end());
        const std::set<std::string> used = DefaultMapNames(c.controller);
        ASSERT_FALSE(used.empty());
        wanted.insert(used.begin(), used.end());
        for (const std::string& name : wanted) {
            const GameEngine::KeybindingResource* entry = list.GetKeybindingResource(name);
            ASSERT_NE(entry, nullptr) << name << " has no picture";
            const auto size = PngSize(platform::ContentFolder::ResourcePath(TESMORA_CONTENT_DIR, entry->Resource.Path));
            EXPECT_EQ(size, std::make_pair(96u, 96u)) << entry->Resource.Path;
        }
        std::set<std::string> bindable;
        for (const GameEngine::KeybindingResource& entry : list.Keybindings)
            if (entry.AllowKeybind) bindable.insert(entry.Key);
        EXPECT_EQ(bindable, std::set<std::string>(c.permitted.begin(), c.permitted.end()));
    }
}

TEST(DrawnKeys, TheCommittedPicturesAreTodaysDrawingAndAStaleOneIsNamed) {
    // A changed drawing with the pictures left as they were would ship the old ones.
    namespace fs = std::filesystem;
    const fs::path script = fs::path(TESMORA_CONTENT_DIR).parent_path() / "scripts" / "draw-keys";
    const fs::path committed = fs::path(TESMORA_CONTENT_DIR) / "resources" / "GUI" / "Keys";
    auto check = [&](const fs::path& folder) {
        return tesmora::test::RunCommand("python3 '" + script.string() + "' --check '" + folder.string() + "' 2>&1");
    };
    const tesmora::test::RunResult current = check(committed);
    EXPECT_EQ(current.ExitCode, 0) << current.Output;

    tesmora::test::TempFolder folder;
    fs::copy(committed, folder / "Keys", fs::copy_options::recursive);
    const fs::path changed = folder / "Keys" / "Key_Q.png";
    fs::copy_file(folder / "Keys" / "Key_O.png", changed, fs::copy_options::overwrite_existing);
    const tesmora::test::RunResult stale = check(folder / "Keys");
    EXPECT_EQ(stale.ExitCode, 1) << stale.Output;
    EXPECT_NE(stale.Output.find(changed.string()), std::string::npos) << stale.Output;
    EXPECT_EQ(stale.Output.find("Key_O.png"), std::string::npos) << stale.Output;
}

}  // namespace
