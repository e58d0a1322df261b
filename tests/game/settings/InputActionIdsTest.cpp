// The game's input ids against the input content: every action, category, layout, player and touch controller
// element the code names must be the one the actions table gives that name, or menus and key displays would
// show and edit the wrong action.

#include "game/settings/InputActionIds.h"

#include <gtest/gtest.h>

#include <string>

#include "game/settings/InputMapCategories.h"
#include "game/settings/InputMapLayouts.h"
#include "game/settings/InputPlayerIds.h"
#include "game/settings/TouchControllerElements.h"
#include "platform/input/InputMapping.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using namespace GameEngine;
using platform::ControllerType;

// Compares the id constants compiled into the game with the definitions that the inherited
// fixture's input mapping has loaded. Every check goes the same way: look an entry up by its name,
// then compare its id with the constant. Actions and touch elements are also counted, so an extra
// one in the content fails too; categories, layouts and players are checked only for the names
// listed here.
class InputActionIdsTest : public tesmora::test::InputManagerTest {
protected:
    // Goes through the mapping on each call and returns a reference, so the fixture keeps no copy
    // that could go stale.
    const platform::InputDefinitions& Table() { return Mapping().Definitions(); }
};

// The count and the lookups together make the match complete: there are 13 rows with different
// names, so if each is found and the content holds 13 actions, none is left over. A new action
// therefore needs a constant and a row here.
TEST_F(InputActionIdsTest, EveryActionIdIsTheContentsIdForThatName) {
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"Horizontal", InputActionIds::Horizontal},
        {"Vertical", InputActionIds::Vertical},
        {"SecondaryHorizontal", InputActionIds::SecondaryHorizontal},
        {"SecondaryVertical", InputActionIds::SecondaryVertical},
        {"Pause", InputActionIds::Pause},
        {"SystemPause", InputActionIds::SystemPause},
        {"UIHorizontal", InputActionIds::UIHorizontal},
        {"UIVertical", InputActionIds::UIVertical},
        {"UISubmit", InputActionIds::UISubmit},
        {"UICancel", InputActionIds::UICancel},
        {"RotateCameraLeft", InputActionIds::RotateCameraLeft},
        {"RotateCameraRight", InputActionIds::RotateCameraRight},
        {"Interact", InputActionIds::Interact},
    };
    // With a mapping that is not ready, the comparisons below would say nothing about the ids, so
    // the test stops here.
    ASSERT_TRUE(Mapping().IsReady());
    EXPECT_EQ(Table().Actions.size(), std::size(cases)) << "an action in the content that the code does not name";
    for (const Case& c : cases) {
        const platform::InputAction* action = Table().FindAction(c.name);
        // Stops at the first missing name, since the next line reads through the pointer.
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->Id, c.id) << c.name;
    }
}

TEST_F(InputActionIdsTest, CategoriesLayoutsPlayersAndTouchElementsMatchTheContent) {
    // A missing name becomes -1, so it shows up as a mismatch with the constant and the remaining
    // categories are still checked, where a null pointer would end the run.
    auto category = [&](const char* name) { return Table().FindCategory(name) ? Table().FindCategory(name)->Id : -1; };
    EXPECT_EQ(category("Default"), InputMapCategories::Default);
    EXPECT_EQ(category("System"), InputMapCategories::System);
    EXPECT_EQ(category("UI"), InputMapCategories::UI);

    // Layout names are unique only within a controller type: "Default" is looked up for four of
    // them, and each has its own constant. Looking up by name alone would not tell them apart.
    auto layout = [&](ControllerType c, const char* name) {
        const auto* l = Table().FindLayout(c, name);
        return l ? l->Id : -1;
    };
    EXPECT_EQ(layout(ControllerType::Keyboard, "Default"), InputMapLayouts::Keyboard::Default);
    EXPECT_EQ(layout(ControllerType::Keyboard, "Player1"), InputMapLayouts::Keyboard::Player1);
    EXPECT_EQ(layout(ControllerType::Mouse, "Default"), InputMapLayouts::Mouse::Default);
    EXPECT_EQ(layout(ControllerType::Joystick, "Default"), InputMapLayouts::Joystick::Default);
    EXPECT_EQ(layout(ControllerType::Custom, "Default"), InputMapLayouts::CustomController::Default);

    // Both lookups are asserted first because the id comparisons below dereference them without a
    // check.
    ASSERT_NE(Table().FindPlayer("Player1"), nullptr);
    ASSERT_NE(Table().FindPlayer("System"), nullptr);
    EXPECT_EQ(Table().FindPlayer("Player1")->Id, InputPlayerIds::Player1);
    EXPECT_EQ(Table().FindPlayer("System")->Id, InputPlayerIds::System);

    // The code's own name for the controller is the search key, so a renamed controller fails here
    // and a renumbered one at the id check.
    const auto* touch = Table().FindCustomController(TouchControllerElements::Name);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->Id, TouchControllerElements::SourceId);
    // Elements carry a type as well as an id, so that an axis turned into a button is noticed even
    // if its number stays the same.
    struct Element {
        const char* name;
        int id;
        platform::ElementType type;
    };
    using T = TouchControllerElements;
    const Element elements[] = {
        {"Horizontal", T::Axes::Horizontal, platform::ElementType::Axis},
        {"Vertical", T::Axes::Vertical, platform::ElementType::Axis},
        {"Jump", T::Buttons::Jump, platform::ElementType::Button},
        {"Jetpack", T::Buttons::Jetpack, platform::ElementType::Button},
        {"Run", T::Buttons::Run, platform::ElementType::Button},
        {"Dash", T::Buttons::Dash, platform::ElementType::Button},
        {"Shoot", T::Buttons::Shoot, platform::ElementType::Button},
        {"Reload", T::Buttons::Reload, platform::ElementType::Button},
    };
    // As the total must be 8, a name that appears twice in the content leaves no room for one of
    // the expected names, and that one then fails as not found.
    ASSERT_EQ(touch->Elements.size(), std::size(elements));
    for (const Element& e : elements) {
        // The search goes on after a hit, so the flag records that the name was seen at least
        // once, and every element with that name is compared.
        bool found = false;
        for (const auto& element : touch->Elements)
            if (element.Name == e.name) {
                found = true;
                EXPECT_EQ(element.Id, e.id) << e.name;
                EXPECT_EQ(element.Type, e.type) << e.name;
            }
        EXPECT_TRUE(found) << e.name;
    }
}

}  // namespace
