// Key binding resource lists: reading them (bad entries named and left out), finding the entry of a key, and
// loading its asset only when it has one and, when asked, only when the key may be assigned.

#include "game/settings/KeybindingResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/TempFolder.h"

namespace {

using GameEngine::KeybindingResources;
using platform::Material;

// A material that ships with the content stands in for a key icon: any registered resource type will do.
constexpr const char* Icon = "Materials/LifeTarget.material.json";

// For JSON that is expected to be good: a reported problem fails the test and shows the first
// message. A list that could not be parsed comes back empty, so the caller can go on without a
// null check. EXPECT is used because ASSERT cannot leave a function that returns a value.
KeybindingResources Parsed(const std::string& json) {
    std::vector<std::string> errors;
    auto parsed = KeybindingResources::Parse(json, "keys.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return parsed ? *parsed : KeybindingResources{};
}

// Points the content folder at the shipped content and registers the resource types, so that a
// path in a list can be loaded as a real Material.
class KeybindingResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the whole test program, so the old one is kept here and
        // put back in TearDown, even when a test has set another root in between.
        _oldRoot = platform::ContentFolder::Root();
        platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
    }
    void TearDown() override { platform::ContentFolder::SetRoot(_oldRoot); }

    // One list with an entry for each case: a key listed twice, a key with a resource that may not
    // be assigned, a key without a resource, and an empty key. The raw text is split where Icon is
    // inserted.
    KeybindingResources Keys() {
        return Parsed(std::string(R"({"controller": "Joystick", "keybindings": [
            {"key": "Button 0", "resource": ")") + Icon + R"(", "allowKeybind": true},
            {"key": "Button 0", "resource": "Materials/Second.material.json", "allowKeybind": true},
            {"key": "Button 7", "resource": ")" + Icon + R"(", "allowKeybind": false},
            {"key": "Button 1", "allowKeybind": true},
            {"key": "", "resource": ")" + Icon + R"("}]})");
    }

private:
    std::filesystem::path _oldRoot;
};

TEST_F(KeybindingResourcesTest, TheFirstEntryOfAKeyIsFoundAndAnEmptyKeyFindsNothing) {
    const KeybindingResources keys = Keys();
    EXPECT_EQ(keys.Controller, platform::ControllerType::Joystick);
    // A repeated key and an empty key are not errors: the five entries are kept, and the lookup
    // decides what to do with them.
    ASSERT_EQ(keys.Keybindings.size(), 5u);
    const GameEngine::KeybindingResource* first = keys.GetKeybindingResource("Button 0");
    ASSERT_NE(first, nullptr);
    // The second "Button 0" entry names another material, so this path shows that the first entry
    // wins.
    EXPECT_EQ(first->Resource.Path, Icon);
    EXPECT_EQ(keys.GetKeybindingResource(""), nullptr) << "even though an entry has an empty key";
    EXPECT_EQ(keys.GetKeybindingResource("Button 9"), nullptr);
}

TEST_F(KeybindingResourcesTest, AnAssetIsOfferedOnlyWithAResourceAndWhenAskedOnlyIfTheKeyMayBeAssigned) {
    const KeybindingResources keys = Keys();
    std::shared_ptr<const Material> icon = keys.GetResourceIfKeybindingAllowed<Material>("Button 0");
    ASSERT_NE(icon, nullptr);
    // Reading the shader name shows that the material was really loaded, not just that an object
    // came back.
    EXPECT_EQ(icon->ShaderName(), "Standard");
    // Its resource exists, but the key may not be assigned.
    EXPECT_EQ(keys.GetResourceIfKeybindingAllowed<Material>("Button 7"), nullptr);
    // False drops the check for assignable keys, so the same entry that was refused above now
    // gives its asset.
    EXPECT_NE(keys.GetResource<Material>("Button 7", false), nullptr);
    EXPECT_EQ(keys.GetResource<Material>("Button 1", false), nullptr) << "no resource";
    EXPECT_EQ(keys.GetResource<Material>("Button 9", false), nullptr) << "no entry";
}

TEST_F(KeybindingResourcesTest, BadEntriesAreNamedAndLeftOut) {
    std::vector<std::string> errors;
    // Each entry after the first breaks one rule, and an unknown controller falls back to Keyboard
    // without losing the list. The first entry has no allowKeybind, which counts as false.
    auto parsed = KeybindingResources::Parse(R"({"controller": "Wheel", "keybindings": [
        {"key": "A", "resource": "Keys/A.material.json"},
        {"key": 5},
        {"key": "B", "allowKeybind": "yes"},
        {"key": "C", "resource": "../outside.json"},
        "D"]})",
                                             "keys.json", errors);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->Keybindings.size(), 1u);
    EXPECT_EQ(parsed->Keybindings[0].Key, "A");
    EXPECT_FALSE(parsed->Keybindings[0].AllowKeybind) << "a key is assignable only when the list says so";
    // The number in a message is the entry's place in the source, not in the result: "D" is
    // reported as 4 although a single entry is kept.
    const std::vector<std::string> expected = {
        "keys.json: controller: expected Keyboard, Mouse, Joystick or Custom, got \"Wheel\"; using Keyboard",
        "keys.json: keybindings[1].key: expected a text, got 5; the entry is left out",
        "keys.json: keybindings[2].allowKeybind: expected true or false, got \"yes\"; the entry is left out",
        "keys.json: keybindings[3].resource: expected a path under content/resources, got \"../outside.json\"; the "
        "entry is left out",
        "keys.json: keybindings[4]: expected an object, got \"D\"; the entry is left out",
    };
    // Comparing the whole vector also fixes the order and rules out extra messages.
    EXPECT_EQ(errors, expected);

    // Emptied first, so that the count below covers just the two calls that follow.
    errors.clear();
    // The first text is valid JSON but not an object, the second is not valid JSON. Each gives no
    // list at all and adds one message, unlike a bad entry, which costs only itself.
    EXPECT_FALSE(KeybindingResources::Parse("[1]", "keys.json", errors).has_value());
    EXPECT_FALSE(KeybindingResources::Parse("{", "keys.json", errors).has_value());
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(KeybindingResourcesTest, AListIsLoadedByItsResourcePath) {
    tesmora::test::TempFolder content;
    // Resource paths are relative to the resources folder below the content root, so the file must
    // lie there to be found as "Input/Pad.keybindings.json".
    std::filesystem::create_directories(content / "resources" / "Input");
    tesmora::test::WriteFile(content / "resources" / "Input" / "Pad.keybindings.json",
                                     R"({"controller": "Joystick", "keybindings": [{"key": "Button 4"}]})");
    // Replaces the root set in SetUp for the rest of this test; TearDown restores the one from
    // before.
    platform::ContentFolder::SetRoot(content.Path());
    auto loaded = KeybindingResources::Load({"Input/Pad.keybindings.json"});
    ASSERT_NE(loaded, nullptr);
    // The entry has neither a resource nor allowKeybind, and still counts as an entry for its key.
    EXPECT_NE(loaded->GetKeybindingResource("Button 4"), nullptr);

    // Loaded the way content fields load their resources, too.
    const auto* loader = platform::TypeRegistry::Global().FindResourceLoader(typeid(KeybindingResources));
    // The loader is found by type and is there because SetUp registered the game types.
    ASSERT_NE(loader, nullptr);
    EXPECT_NE((*loader)({"Input/Pad.keybindings.json"}), nullptr);

    platform::LogCapture log;
    // A missing file gives null and a logged error that names the full path under the content
    // folder.
    EXPECT_EQ(KeybindingResources::Load({"Input/Missing.keybindings.json"}), nullptr);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "content/resources/Input/Missing.keybindings.json: key binding "
                                                   "resources not found (expected a file under content/resources)"));
}

}  // namespace
