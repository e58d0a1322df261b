/*
 * Tests the mapping layer that turns keys, pad elements and code-driven controls into named
 * actions for a player. Definitions supply the actions, categories, layouts and players, and
 * controller maps tie physical elements to actions. Every frame a player's enabled maps are
 * combined into axis values and button edges, which the tests read after feeding events and
 * stepping. Other tests look at the maps directly, edit and reload them, or swap the content to
 * see how loading succeeds and fails. Most expected values come from the shipped tables, so
 * editing that content can require changes here.
 */
#include "platform/input/InputMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

class InputMappingTest : public InputTest {
protected:
    // Ends the test before its body if the content did not load, since the helpers and many tests
    // dereference lookups that are null in that case.
    void SetUp() override { ASSERT_TRUE(Mapping().IsReady()); }
    ControllerMap& KeyboardDefault() {
        return *Player1().GetControllerMap(ControllerType::Keyboard, 0, "Default", "Player1");
    }
    ControllerMap& JoystickDefault() {
        return *Player1().GetControllerMap(ControllerType::Joystick, 0, "Default", "Default");
    }
    // The text a key binding display shows: the first binding of the action shown for that direction.
    std::string Shown(ControllerMap& map, const char* action, AxisRange direction) {
        // The action name must exist, as its id is read without a check. A missing binding is
        // allowed and shows as "(none)".
        const ActionElementMap* e = map.FirstElementMapShownFor(Mapping().GetAction(action)->Id, direction);
        return e ? e->ElementIdentifierName(map.Controller()) : "(none)";
    }
};

TEST_F(InputMappingTest, ActionsPlayersAndCategoriesAreTheGamesTable) {
    struct Case {
        const char* name;
        int id;
        InputActionType type;
        const char* category;
    };
    const Case cases[] = {
        {"Horizontal", 0, InputActionType::Axis, "Default"},
        {"Vertical", 1, InputActionType::Axis, "Default"},
        {"SecondaryHorizontal", 2, InputActionType::Axis, "Default"},
        {"SecondaryVertical", 3, InputActionType::Axis, "Default"},
        {"Pause", 12, InputActionType::Button, "Default"},
        {"SystemPause", 13, InputActionType::Button, "System"},
        {"UIHorizontal", 14, InputActionType::Axis, "UI"},
        {"UIVertical", 15, InputActionType::Axis, "UI"},
        {"UISubmit", 16, InputActionType::Button, "UI"},
        {"UICancel", 17, InputActionType::Button, "UI"},
        {"RotateCameraLeft", 30, InputActionType::Button, "Default"},
        {"RotateCameraRight", 31, InputActionType::Button, "Default"},
        {"Interact", 32, InputActionType::Button, "Default"},
    };
    // Comparing the count as well makes an action added to the content without a row here fail the
    // test.
    EXPECT_EQ(Mapping().Actions().size(), std::size(cases));
    for (const Case& c : cases) {
        const InputAction* a = Mapping().GetAction(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->Id, c.id) << c.name;
        EXPECT_EQ(a->Type, c.type) << c.name;
        EXPECT_EQ(Mapping().Definitions().FindCategory(a->CategoryId)->Name, c.category) << c.name;
        // Lookup by id and by name must lead to the same object, not merely to equal values.
        EXPECT_EQ(Mapping().GetAction(c.id), a);
    }
    EXPECT_EQ(Mapping().Definitions().FindCategory("Default")->Id, 0);
    EXPECT_EQ(Mapping().Definitions().FindCategory("System")->Id, 1);
    EXPECT_EQ(Mapping().Definitions().FindCategory("UI")->Id, 2);
    EXPECT_EQ(Mapping().Definitions().FindLayout(ControllerType::Keyboard, "Player1")->Id, 1);
    EXPECT_EQ(Mapping().GetPlayer("Player1")->Id(), 0);
    EXPECT_EQ(Mapping().SystemPlayer()->Name(), "System");
    EXPECT_EQ(Mapping().SystemPlayer()->Id(), 9999999);
    const auto* touch = Mapping().Definitions().FindCustomController("TouchController");
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->Elements.at(6).Name, "Shoot");
}

TEST_F(InputMappingTest, TwoKeysMakeOneAxisAndEachDirectionIsItsOwnButton) {
    InputPlayer& p = Player1();
    // One step of a sequence, with the raw value and the four direction edges expected after its
    // event. The rows build on each other because keys stay held until their own release, so they
    // cannot be reordered.
    struct Frame {
        InputEvent event;
        float raw;
        bool posDown, posUp, negDown, negUp;
    };
    const Frame frames[] = {
        {InputEvent::KeyPress(KeyCode::D), 1.0f, true, false, false, false},
        {InputEvent::KeyPress(KeyCode::A), 0.0f, false, true, false, false},   // both held: they cancel
        {InputEvent::KeyRelease(KeyCode::D), -1.0f, false, false, true, false},
        {InputEvent::KeyPress(KeyCode::RightArrow), 0.0f, false, false, false, true},
        {InputEvent::KeyRelease(KeyCode::A), 1.0f, true, false, false, false},
        {InputEvent::KeyRelease(KeyCode::RightArrow), 0.0f, false, true, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        StepWith(f.event);
        ++n;
        EXPECT_EQ(p.GetAxisRaw("Horizontal"), f.raw) << "step " << n;
        EXPECT_EQ(p.GetPositiveButtonDown("Horizontal"), f.posDown) << "step " << n;
        EXPECT_EQ(p.GetPositiveButtonUp("Horizontal"), f.posUp) << "step " << n;
        EXPECT_EQ(p.GetNegativeButtonDown("Horizontal"), f.negDown) << "step " << n;
        EXPECT_EQ(p.GetNegativeButtonUp("Horizontal"), f.negUp) << "step " << n;
        // By id the same as by name.
        EXPECT_EQ(p.GetAxisRaw(0), f.raw);
    }
}

TEST_F(InputMappingTest, SmoothedAxisRampsInRealTimeEvenWhilePaused) {
    // Stops game time, so the ramp below can only come from real time.
    world->Engine().GetClock().TimeScale = 0.0f;
    Press(KeyCode::W);
    // Default sensitivity 3/s: one 1/60 s frame gives 0.05, ten give 0.5.
    EXPECT_NEAR(Player1().GetAxis("Vertical"), 0.05f, 1e-5f);
    Step(9);
    EXPECT_NEAR(Player1().GetAxis("Vertical"), 0.5f, 1e-4f);
    EXPECT_EQ(Player1().GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputMappingTest, ButtonActionsAreDownOncePerPressFromAnyOfTheirKeys) {
    StepWith(InputEvent::PadConnect(0));
    int downs = 0;
    // Three separate sources of one action, the last of them on a pad.
    for (InputEvent press : {InputEvent::KeyPress(KeyCode::Space), InputEvent::KeyPress(KeyCode::Enter),
                             InputEvent::PadPress(0, GamepadButton::A)}) {
        StepWith(press);
        downs += Player1().GetButtonDown("Interact");
        for (int i = 0; i < 3; ++i) {
            Step();
            downs += Player1().GetButtonDown("Interact");
            EXPECT_TRUE(Player1().GetButton("Interact"));
        }
        // Releases whatever this round pressed, which gives the up edge checked next and lets the
        // following source start from a released action.
        StepWith(InputEvent::LoseFocus());
        EXPECT_TRUE(Player1().GetButtonUp("Interact"));
    }
    // One down for each of the three presses, with none from the held frames.
    EXPECT_EQ(downs, 3);
}

TEST_F(InputMappingTest, PadStickAndDpadMoveAndTheStrongestPadWins) {
    Feed(InputEvent::PadConnect(0));
    Feed(InputEvent::PadConnect(1));
    Step();
    // 0.6 through the 0.2 radial dead zone reads 0.5.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, 0.6f));
    EXPECT_NEAR(Player1().GetAxisRaw("Horizontal"), 0.5f, 1e-5f);
    EXPECT_TRUE(Player1().GetPositiveButtonDown("Horizontal"));   // 0.5 reaches the button threshold
    // -1 is larger in size than the 0.5 from pad 0, so it wins and brings its sign along.
    StepWith(InputEvent::PadMoveAxis(1, GamepadAxis::LeftX, -1.0f));
    EXPECT_EQ(Player1().GetAxisRaw("Horizontal"), -1.0f);
    // The d-pad and the stick feed the same axis action, and a d-pad button counts as a full 1.
    StepWith(InputEvent::PadPress(0, GamepadButton::DpadUp));
    EXPECT_EQ(Player1().GetAxisRaw("Vertical"), 1.0f);
    // 0.1 lies inside the 0.2 dead zone, so a stick that does not return exactly to the centre
    // still reads 0.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, 0.1f));
    StepWith(InputEvent::PadMoveAxis(1, GamepadAxis::LeftX, 0.1f));
    EXPECT_EQ(Player1().GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Player1().JoystickCount(), 2);
}

TEST_F(InputMappingTest, AnUnknownActionIsNoActionAndReadingItIsHarmless) {
    LogCapture log;
    Press(KeyCode::Space);
    EXPECT_EQ(Mapping().GetAction("Shoot"), nullptr);
    EXPECT_EQ(Mapping().GetAction(6), nullptr);
    // Several frames, because code that polls an unknown action would otherwise fill the log by
    // adding a line every frame.
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_EQ(Player1().GetAxis("Shoot"), 0.0f);
        EXPECT_EQ(Player1().GetAxisRaw(-1), 0.0f);
        EXPECT_FALSE(Player1().GetButton("Shoot"));
        EXPECT_FALSE(Player1().GetButtonDown("Shoot"));
        EXPECT_FALSE(Player1().GetNegativeButtonUp("Shoot"));
        EXPECT_FALSE(Player1().GetPositiveButtonDown(12345));
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Mapping().GetPlayer("Player2"), nullptr);
}

TEST_F(InputMappingTest, AMapSwitchedOffIsNotRead) {
    // Escape is bound in the UI map and in the Default map. Only the UI map is switched off, so
    // Pause must still react to the key while UICancel does not.
    Player1().SetMapsEnabled(false, ControllerType::Keyboard, "UI");
    Press(KeyCode::Escape);
    EXPECT_FALSE(Player1().GetButton("UICancel"));
    EXPECT_TRUE(Player1().GetButtonDown("Pause"));
    Player1().SetMapsEnabled(true, ControllerType::Keyboard, "UI");
    // The change is seen when the next frame is evaluated, so a step is needed before reading the
    // action.
    Step();
    // Switched back on while the key is held: the UI action goes down now.
    EXPECT_TRUE(Player1().GetButtonDown("UICancel"));
}

TEST_F(InputMappingTest, TheSystemPlayerPausesFromEscapeAndStart) {
    StepWith(InputEvent::PadConnect(0));
    InputPlayer& system = *Mapping().SystemPlayer();
    Press(KeyCode::Escape);
    EXPECT_TRUE(system.GetButtonDown("SystemPause"));
    Release(KeyCode::Escape);
    StepWith(InputEvent::PadPress(0, GamepadButton::Start));
    EXPECT_TRUE(system.GetButtonDown("SystemPause"));
    // The same Start press reaches both players. The system player reading it does not use it up.
    EXPECT_TRUE(Player1().GetButtonDown("Pause"));
    EXPECT_FALSE(system.GetButton("Interact"));   // the system player has no game maps
}

TEST_F(InputMappingTest, DefaultMapsShowTheExpectedKeysPerDirection) {
    ControllerMap& k = KeyboardDefault();
    ControllerMap& j = JoystickDefault();
    // What a binding display must show for one map, action and direction.
    struct Case {
        ControllerMap* map;
        const char* action;
        AxisRange direction;
        const char* shown;
    };
    const Case cases[] = {
        {&k, "Horizontal", AxisRange::Positive, "D"},
        {&k, "Horizontal", AxisRange::Negative, "A"},
        {&k, "Vertical", AxisRange::Positive, "W"},
        {&k, "Vertical", AxisRange::Negative, "S"},
        {&k, "Horizontal", AxisRange::Full, "(none)"},
        {&k, "RotateCameraLeft", AxisRange::Positive, "Q"},
        {&k, "RotateCameraRight", AxisRange::Positive, "E"},
        {&k, "Interact", AxisRange::Positive, "Space"},
        {&k, "Pause", AxisRange::Positive, "Escape"},
        {&j, "Horizontal", AxisRange::Full, "Axis 0"},
        {&j, "Horizontal", AxisRange::Positive, "Button 14"},   // d-pad right
        {&j, "Vertical", AxisRange::Full, "Axis 1"},
        {&j, "Interact", AxisRange::Positive, "Button 0"},
        {&j, "RotateCameraLeft", AxisRange::Positive, "Button 4"},
        {&j, "RotateCameraRight", AxisRange::Positive, "Button 5"},
        {&j, "Pause", AxisRange::Positive, "Button 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(*c.map, c.action, c.direction), c.shown) << c.action;
    ControllerMap* ui = Player1().GetControllerMap(ControllerType::Keyboard, 0, "UI", "Player1");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Shown(*ui, "UICancel", AxisRange::Positive), "Escape");
    EXPECT_EQ(Shown(*ui, "UISubmit", AxisRange::Positive), "Enter");
    EXPECT_EQ(Shown(*ui, "UIHorizontal", AxisRange::Negative), "LeftArrow");
    ControllerMap* padUi = Player1().GetControllerMap(ControllerType::Joystick, 0, "UI", "Default");
    // The Player1 layout belongs to the keyboard maps, while pad maps are looked up under Default.
    ASSERT_NE(padUi, nullptr);
    EXPECT_EQ(Shown(*padUi, "UISubmit", AxisRange::Positive), "Button 0");
    EXPECT_EQ(Shown(*padUi, "UICancel", AxisRange::Positive), "Button 1");
    EXPECT_EQ(Shown(*padUi, "UIVertical", AxisRange::Negative), "Button 12");
}

TEST_F(InputMappingTest, ReloadingDefaultsUndoesEditsAndKeepsTheMapObjects) {
    ControllerMap* keyboard = &KeyboardDefault();
    ControllerMap* pad = &JoystickDefault();
    // A copy, since the map's own list is about to be edited.
    const auto keyboardBefore = keyboard->ElementMaps();
    keyboard->DeleteElementMapsWithAction(Mapping().GetAction("Interact")->Id);
    pad->ClearElementMaps();
    // Limited to one player and one controller type, so the emptied pad map has to stay empty
    // until the full reload below.
    Mapping().ReloadDefaults(InputMapping::Player1Id, ControllerType::Keyboard);
    // The reload refills the existing map object. Code holding a pointer to a map, such as a key
    // binding menu, can go on using it.
    EXPECT_EQ(keyboard, &KeyboardDefault());
    EXPECT_EQ(keyboard->ElementMaps(), keyboardBefore);
    EXPECT_TRUE(pad->ElementMaps().empty()) << "only the keyboard maps were reset";
    Mapping().ReloadDefaults();
    EXPECT_FALSE(pad->ElementMaps().empty());
    // The maps must also work as input again, not just compare equal.
    Press(KeyCode::Space);
    EXPECT_TRUE(Player1().GetButtonDown("Interact"));
}

TEST_F(InputMappingTest, ControllerListenersHearPadsComeAndGo) {
    std::vector<std::string> heard;
    const int token = Mapping().AddControllerListener([&](ControllerType c, int id, bool connected) {
        heard.push_back(std::string(InputMappingNames::Of(c)) + " " + std::to_string(id) + (connected ? " on" : " off"));
    });
    StepWith(InputEvent::PadConnect(1));
    StepWith(InputEvent::PadDisconnect(1));
    // The pad connects once more after this, and heard staying at two entries shows that the
    // removed listener is no longer called.
    Mapping().RemoveControllerListener(token);
    StepWith(InputEvent::PadConnect(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"Joystick 1 on", "Joystick 1 off"}));
}

TEST_F(InputMappingTest, CustomControllerElementsAreSetByCode) {
    // Replaces the definitions and maps of the running service with a minimal pair, so this test
    // does not depend on the shipped tables. The maps name one element by its name and the other
    // by its id, and both forms must be resolved.
    ASSERT_TRUE(Mapping().LoadDefinitions(R"({
        "categories": [{"id": 0, "name": "Default"}],
        "players": [{"id": 0, "name": "Player1"}],
        "actions": [{"id": 0, "name": "Horizontal", "type": "Axis", "category": "Default"},
                    {"id": 5, "name": "Jump", "type": "Button", "category": "Default"}],
        "customControllers": [{"id": 0, "name": "TouchController", "elements": [
            {"id": 0, "name": "Horizontal", "type": "Axis"}, {"id": 2, "name": "Jump", "type": "Button"}]}]
    })",
                                          R"({"version": 1, "maps": [{"player": "Player1", "controller": "Custom",
        "category": "Default", "layout": "Default", "elements": [
            {"action": "Horizontal", "element": "Horizontal"}, {"action": "Jump", "element": 2}]}]})"));
    Mapping().SetCustomElementValue(0, 0, -0.25f);
    // The arguments are the controller id, the element id and the value. Jump has the element id 2
    // although it is second in the list, so this shows that ids are used and not positions.
    Mapping().SetCustomElementValue(0, 2, 1.0f);
    Step();
    // The value comes through unchanged: no pad dead zone is applied to elements set by code.
    EXPECT_EQ(Player1().GetAxisRaw("Horizontal"), -0.25f);
    EXPECT_TRUE(Player1().GetButtonDown("Jump"));
    Step();
    // The value was not set again for this frame, so the button stays held. Code that drives such
    // an element has to write 0 to release it.
    EXPECT_TRUE(Player1().GetButton("Jump")) << "values stay until set again";
}

// A plain TEST without the fixture, since CheckContent is static and takes the folder to check as
// its argument.
TEST(InputMappingContent, TheShippedContentIsSound) {
    EXPECT_EQ(platform::InputMapping::CheckContent(TESMORA_CONTENT_DIR), std::vector<std::string>{});
    tesmora::test::TempFolder empty;
    const auto errors = platform::InputMapping::CheckContent(empty.Path());
    // An empty folder gives a single message about the actions table and no further errors that
    // merely follow from it.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the message begins and
    // leaves its ending open.
    EXPECT_EQ(errors[0].rfind("content/resources/Input/InputActions.json: missing", 0), 0u) << errors[0];
}

TEST_F(InputMappingTest, MissingContentLeavesTheServiceNotReadyWithOneLine) {
    tesmora::test::TempFolder empty;
    // The root has to change before the restart, because SetUp has already seen the service ready
    // with the normal content.
    ContentFolder::SetRoot(empty.Path());
    Restart();
    LogCapture log;
    InputMapping& m = *InputMapping::Current();
    EXPECT_FALSE(m.IsReady());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "resources/Input/InputActions.json: missing"));
    Press(KeyCode::Space);
    // Without definitions there are no players, and lookups give null instead of failing.
    EXPECT_EQ(m.GetPlayer(0), nullptr);
    // Input and lookups after the failure must not report it a second time.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
