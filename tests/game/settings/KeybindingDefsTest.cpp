// The maps the remapping menus edit and the key texts shown for actions, on the shipped default maps; a rebinding
// through the menus' assignment object that survives a restart, and a damaged saved map file.

#include "game/settings/KeybindingDefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/input/InputManager.h"
#include "game/settings/InputActionIds.h"
#include "platform/input/InputAssignment.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/log/Log.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::InputActionIds;
using GameEngine::InputManager;
using GameEngine::KeybindingDefs;
using platform::AxisRange;
using platform::ControllerType;
using platform::KeyCode;
using ButtonStates = GameEngine::IMInput::ButtonStates;

// Fixture for tests that read and change player one's bindings. KeybindingDefs is static and finds
// the running engine's maps by itself, so tests hand it nothing; they change the live maps or
// press keys through the base fixture, then compare the texts.
class KeybindingDefsTest : public tesmora::test::InputManagerTest {
protected:
    void TearDown() override {
        // The menus' assignment object lives for the whole run: leave it idle and without this test's callbacks.
        KeybindingDefs::CurrentInputMapper().Stop();
        KeybindingDefs::CurrentInputMapper().RemoveAllListeners();
    }
    // Gives the key text, or nullopt when the default keyboard map shows no binding for the action
    // in that direction. Buttons such as Interact are bound as Positive, hence the default.
    static std::optional<std::string> Keyboard(int action, AxisRange direction = AxisRange::Positive) {
        return KeybindingDefs::GetPermittedDefaultKeyboardKeybinding(action, direction);
    }
    static std::optional<std::string> Pad(int action, AxisRange direction = AxisRange::Positive) {
        return KeybindingDefs::GetPermittedDefaultJoystickKeybinding(action, direction);
    }
    // The damaged-file test writes here before a restart, so this must be the path the saved maps
    // are read from; otherwise the damage would go unseen.
    std::filesystem::path UserMaps() const { return folders.DataFolder() / "input" / "user_maps.json"; }
};

TEST_F(KeybindingDefsTest, TheMenusMapsArePlayerOnesByCategoryAndLayout) {
    struct Case {
        platform::ControllerMap* map;
        ControllerType controller;
        const char* category;
        const char* layout;
    };
    // The layout differs by controller: the keyboard maps come from the Player1 layout, the pad
    // maps from Default, in both categories.
    const Case cases[] = {
        {KeybindingDefs::GetDefaultKeyboardControllerMap(), ControllerType::Keyboard, "Default", "Player1"},
        {KeybindingDefs::GetUIKeyboardControllerMap(), ControllerType::Keyboard, "UI", "Player1"},
        {KeybindingDefs::GetDefaultJoystickControllerMap(), ControllerType::Joystick, "Default", "Default"},
        {KeybindingDefs::GetUIJoystickControllerMap(), ControllerType::Joystick, "UI", "Default"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.map, nullptr) << c.category << "/" << c.layout;
        EXPECT_EQ(c.map->PlayerId(), 0);
        EXPECT_EQ(c.map->Controller(), c.controller);
        EXPECT_EQ(c.map->ControllerId(), 0);
        EXPECT_EQ(c.map->CategoryName(), c.category);
        EXPECT_EQ(c.map->LayoutName(), c.layout);
    }
    // The keyboard's other layout is not what the menus edit.
    EXPECT_EQ(KeybindingDefs::GetControllerMap(ControllerType::Keyboard, "Default", "Default"), nullptr);
    ASSERT_NE(KeybindingDefs::CurrentPlayer(), nullptr);
    EXPECT_EQ(KeybindingDefs::CurrentPlayer()->Name(), "Player1");
    // Both calls must give the same object, or a listening started through one call could not be
    // stopped through another, as TearDown does.
    EXPECT_EQ(&KeybindingDefs::CurrentInputMapper(), &KeybindingDefs::CurrentInputMapper());
}

TEST_F(KeybindingDefsTest, KeyboardTextsComeFromTheFirstKeyShownForTheDirection) {
    ASSERT_NE(KeybindingDefs::CurrentPlayer(), nullptr);
    // Interact is on Space, then Enter: the first wins and Space shows as SPC.
    EXPECT_EQ(Keyboard(InputActionIds::Interact), "SPC");
    EXPECT_EQ(Keyboard(InputActionIds::RotateCameraLeft), "Q");
    EXPECT_EQ(Keyboard(InputActionIds::Horizontal, AxisRange::Positive), "D");
    EXPECT_EQ(Keyboard(InputActionIds::Horizontal, AxisRange::Negative), "A");
    EXPECT_EQ(Keyboard(InputActionIds::Vertical, AxisRange::Negative), "S");
    // Keys that may not be assigned show the service's own name.
    EXPECT_EQ(Keyboard(InputActionIds::Pause), "Escape");
    // The usual text lookup reads the Default category, so a UI binding needs its map named.
    EXPECT_EQ(KeybindingDefs::KeyboardKeybindingIn(KeybindingDefs::GetUIKeyboardControllerMap(),
                                                   InputActionIds::UIHorizontal, AxisRange::Negative),
              "LeftArrow");
    // With A gone the arrow is the first negative key of Horizontal.
    platform::ControllerMap* map = KeybindingDefs::GetDefaultKeyboardControllerMap();
    // The binding is found by direction and deleted by its id. This is the live map that the text
    // lookup reads, so the next lookup sees the change without a save.
    ASSERT_TRUE(map->DeleteElementMap(map->FirstElementMapShownFor(InputActionIds::Horizontal, AxisRange::Negative)->Id));
    EXPECT_EQ(Keyboard(InputActionIds::Horizontal, AxisRange::Negative), "LeftArrow");
}

TEST_F(KeybindingDefsTest, PadTextsUseThePadLabelsWhereTheyAreKnown) {
    ASSERT_NE(KeybindingDefs::CurrentPlayer(), nullptr);
    EXPECT_EQ(Pad(InputActionIds::Interact), "A");               // button 0
    EXPECT_EQ(Pad(InputActionIds::RotateCameraLeft), "LB");      // button 4
    EXPECT_EQ(Pad(InputActionIds::RotateCameraRight), "RB");     // button 5
    EXPECT_EQ(Pad(InputActionIds::Pause), "Button 7");           // Start: not a permitted element
    EXPECT_EQ(Pad(InputActionIds::Horizontal, AxisRange::Full), "Axis 0");   // the left stick, whole
    // A half direction passes over the whole-stick binding and finds the d-pad button, so one
    // action has different texts depending on the direction asked for.
    EXPECT_EQ(Pad(InputActionIds::Horizontal, AxisRange::Negative), "Button 13");   // d-pad left
}

TEST_F(KeybindingDefsTest, AnActionWithoutABindingInTheMapHasNoText) {
    ASSERT_NE(KeybindingDefs::CurrentPlayer(), nullptr);
    EXPECT_EQ(Keyboard(InputActionIds::SystemPause), std::nullopt) << "bound in the system map only";
    EXPECT_EQ(Keyboard(InputActionIds::UISubmit), std::nullopt) << "bound in the UI map only";
    // The direction has to match: Space and Enter count for Positive, so asking for Negative finds
    // nothing.
    EXPECT_EQ(Keyboard(InputActionIds::Interact, AxisRange::Negative), std::nullopt);
    EXPECT_EQ(Keyboard(InputActionIds::Horizontal, AxisRange::Full), std::nullopt) << "keys never drive a whole axis";
    EXPECT_EQ(Keyboard(999), std::nullopt);
    EXPECT_EQ(Pad(InputActionIds::UICancel), std::nullopt);
}

TEST_F(KeybindingDefsTest, ARebindingSavedThroughTheMenusObjectIsInForceAfterARestart) {
    platform::ControllerMap* map = KeybindingDefs::GetDefaultKeyboardControllerMap();
    ASSERT_NE(map, nullptr);
    // Taken before the rebinding, because it names the binding to replace and is compared with the
    // id the callback reports.
    const int spaceBinding = map->FirstElementMapShownFor(InputActionIds::Interact, AxisRange::Positive)->Id;
    platform::InputAssignment& mapper = KeybindingDefs::CurrentInputMapper();
    int mapped = 0;
    // The callback holds references to this test's locals, while the mapper outlives the test, so
    // it has to be removed before they go out of scope.
    mapper.OnMapped = [&](const platform::InputMappedInfo& info) {
        ++mapped;
        EXPECT_EQ(info.ReplacedElementMapId, spaceBinding);
    };
    // Passing the id of the Space binding makes the next key replace it instead of adding another
    // one.
    ASSERT_TRUE(mapper.Start({InputActionIds::Interact, map, AxisRange::Positive, spaceBinding}));
    Press(KeyCode::F);
    Release(KeyCode::F);
    // One key press ends the listening: its release must not count as a second mapping.
    EXPECT_EQ(mapped, 1);
    EXPECT_FALSE(mapper.IsListening());
    // Interact is also on Enter, and the text comes from the first binding, so showing F means
    // that the new key took over the place of Space.
    EXPECT_EQ(Keyboard(InputActionIds::Interact), "F");
    mapper.RemoveAllListeners();
    // Up to here the new binding is only in the running maps; the restart below depends on it
    // having been written out.
    ASSERT_TRUE(Mapping().UserDataStore().Save());

    // The map pointer from before the restart is not used past this point; lookups fetch the maps
    // again.
    Restart();
    platform::LogCapture log;
    EXPECT_EQ(Keyboard(InputActionIds::Interact), "F");
    InputManager& m = MakeManager();
    ASSERT_TRUE(m.UsesActionMaps());
    Press(KeyCode::F);
    EXPECT_EQ(Seen(m, Interact), ButtonStates::ButtonDown);
    Release(KeyCode::F);
    // Lets the release of F pass, so that the Off below can only be about Space.
    Step();
    Press(KeyCode::Space);
    EXPECT_EQ(Seen(m, Interact), ButtonStates::Off) << "Space was replaced, not joined";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KeybindingDefsTest, ADamagedSavedMapFileGivesTheDefaultsAndOneLine) {
    std::filesystem::create_directories(UserMaps().parent_path());
    // The text breaks off inside the maps array, so it cannot be parsed although the version can
    // still be read.
    tesmora::test::WriteFile(UserMaps(), "{ \"version\": 1, \"maps\": [ ");
    Restart();
    // The capture starts after the restart, so the single line expected below must come from the
    // first use of the maps.
    platform::LogCapture log;
    EXPECT_EQ(Keyboard(InputActionIds::Interact), "SPC");
    InputManager& m = MakeManager();
    Press(KeyCode::Space);
    EXPECT_EQ(Seen(m, Interact), ButtonStates::ButtonDown);
    // Both the text lookup and the manager have used the maps by now, yet the damaged file may be
    // reported just once.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Text.find("user_maps.json"), std::string::npos) << log.Entries()[0].Text;
}

// A plain TEST without the fixture, so no engine is running. The lookups must then give null or
// nullopt and log nothing, which lets callers ask without checking for an engine first.
TEST(KeybindingDefsWithoutAnEngine, FindsNothingAndSaysNothing) {
    platform::LogCapture log;
    EXPECT_EQ(KeybindingDefs::CurrentPlayer(), nullptr);
    EXPECT_EQ(KeybindingDefs::GetDefaultKeyboardControllerMap(), nullptr);
    EXPECT_EQ(KeybindingDefs::GetPermittedDefaultKeyboardKeybinding(InputActionIds::Interact, AxisRange::Positive),
              std::nullopt);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
