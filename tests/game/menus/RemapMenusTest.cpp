// The remapping pages on the shipped default maps, with rows copied from the shipped key-binding row template:
// a clicked row listens for the next key and puts it in place of the old binding; keys the page does not permit,
// keys a forbidden action holds and the cancel key are refused; listening gives up after 5 s of real time even
// while the game is paused; a key another action held is taken from it; the UI map is on again whenever listening
// ends, the page shown or not; without a pad the pad pages read nothing and say so; reset and save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/EventRegister.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/localization/LocalizationController.h"
#include "game/menus/SettingsJoystickControlMenu.h"
#include "game/menus/SettingsJoystickMenu.h"
#include "game/menus/SettingsKeyboardMenu.h"
#include "game/settings/InputActionIds.h"
#include "game/settings/KeybindingButton.h"
#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingDisplay.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestLanguageSource.h"

namespace {

using namespace GameEngine;
using platform::AxisRange;
using platform::ControllerType;
using platform::GamepadButton;
using platform::InputEvent;
using platform::KeyCode;
using Shown = KeybindingDisplay::Shown;

// Counts the bindings announced on the bus.
struct Announcements : EventListener<KeybindingEvent> {
    Announcements() { EventRegister::KelEventStartListening<KeybindingEvent>(this); }
    ~Announcements() override { EventRegister::KelEventStopListening<KeybindingEvent>(this); }
    void OnKelEvent(KeybindingEvent) override { ++Count; }
    int Count = 0;
};

// A pad page whose leaving is counted (its cancel action shows the page it came from).
class CountingJoystickMenu : public SettingsJoystickMenu {
public:
    void OnCancelActionTriggered() override { ++Cancelled; }
    int Cancelled = 0;
};

class RemapMenusTest : public tesmora::test::InputManagerTest {
protected:
    RemapMenusTest() {
        language.Text("Options_Keyboard_Unmapped", {"unmapped", "atanmadı"});
        language.Text("Options_Keyboard_PressNewKey", {"press a key", "bir tuşa bas"});
        language.Text("ControlMap_Interact", {"interact", "etkileşim"});
        LocalizationController::SetLanguage(platform::Language::English);
    }
    void TearDown() override { platform::Time::SetTimeScale(1.0f); }

    // A copy of a shipped row template under `parent`, drawing texts only (easy to read back).
    template <class Part>
    static Part& RowIn(const char* templateName, platform::GameObject& parent) {
        platform::GameObject* row = platform::Templates::Instantiate(templateName);
        row->GetTransform().SetParent(&parent.GetTransform());
        Part& part = *row->GetComponent<Part>();
        part.KeyImages = std::make_shared<KeybindingResources>();
        return part;
    }
    // A page object, off while its rows are added under it, then shown: the page finds its rows when shown.
    template <class Menu>
    Menu& MakePage(const std::vector<std::pair<int, AxisRange>>& rows, ControllerType controller) {
        platform::GameObject& page = world->Create("Page");
        page.SetActive(false);
        Menu& menu = page.AddComponent<Menu>();
        for (const auto& [action, direction] : rows) {
            auto& display = RowIn<KeybindingDisplay>("GUI/Keybindings/KeybindingRow", page);
            display.ActionId = action;
            display.AxisType = direction;
            display.Controller = controller;
        }
        return menu;
    }
    SettingsKeyboardMenu& KeyboardPage(std::vector<int> forbidden = {}) {
        auto& page = MakePage<SettingsKeyboardMenu>({{InputActionIds::Interact, AxisRange::Positive},
                                                     {InputActionIds::RotateCameraLeft, AxisRange::Positive},
                                                     {InputActionIds::Horizontal, AxisRange::Negative}},
                                                    ControllerType::Keyboard);
        page.ForbiddenActions = std::move(forbidden);
        page.GetGameObject().SetActive(true);
        return page;
    }
    // A pad page, off until shown: its "exists" view (where the rows go) and its no-controller view.
    struct PadViews {
        platform::GameObject* exists;
        platform::GameObject* missing;
    };
    template <class Menu>
    Menu& MakePadPage(PadViews& views) {
        platform::GameObject& root = world->Create("Pad Page");
        root.SetActive(false);
        Menu& menu = root.AddComponent<Menu>();
        views.exists = &world->Create("Exists");
        views.missing = &world->Create("Missing");
        for (platform::GameObject* view : {views.exists, views.missing})
            view->GetTransform().SetParent(&root.GetTransform());
        menu.ControllerExistsView = &views.exists->AddComponent<platform::OpacityGroup>();
        menu.ControllerNotExistsView = &views.missing->AddComponent<platform::OpacityGroup>();
        return menu;
    }
    static KeybindingDisplay& Display(const SettingsRemapMenu& page, int row) {
        return *page.Rows().at(static_cast<std::size_t>(row)).keybindingDisplay.Get();
    }
    static std::string KeyText(const SettingsRemapMenu& page, int row) { return Display(page, row).KeyText->Text; }
    static void Click(const SettingsRemapMenu& page, int row) {
        page.Rows().at(static_cast<std::size_t>(row)).button.Get()->Press();
    }
    void Tap(KeyCode key) {
        Input().Feed(InputEvent::KeyPress(key));
        world->Step();
        Input().Feed(InputEvent::KeyRelease(key));
        world->Step();
    }
    void PadTap(GamepadButton button) {
        Input().Feed(InputEvent::PadPress(0, button));
        world->Step();
        Input().Feed(InputEvent::PadRelease(0, button));
        world->Step();
    }
    // Whether holding the key for a frame holds the action.
    bool KeyDoes(KeyCode key, int action) {
        Input().Feed(InputEvent::KeyPress(key));
        world->Step();
        const bool held = Player().GetButton(action);
        Input().Feed(InputEvent::KeyRelease(key));
        world->Step();
        return held;
    }
    platform::InputPlayer& Player() { return *KeybindingDefs::CurrentPlayer(); }
    static platform::ControllerMap& KeyboardUI() { return *KeybindingDefs::GetUIKeyboardControllerMap(); }

    tesmora::test::ShippedContent types;
    tesmora::test::TestLanguageSource language;
};

TEST_F(RemapMenusTest, AClickedRowTakesTheNextKeyInPlaceOfTheOldOneAndAnnouncesIt) {
    auto& page = KeyboardPage();
    world->Step();
    ASSERT_EQ(page.Rows().size(), 3u);
    EXPECT_EQ(KeyText(page, 0), "SPC");
    EXPECT_EQ(KeyText(page, 2), "A");   // the negative half of walking left and right

    Announcements heard;
    Click(page, 0);
    EXPECT_TRUE(page.IsListening());
    EXPECT_FALSE(KeyboardUI().Enabled) << "the menus must not move while a key is awaited";
    EXPECT_TRUE(Display(page, 0).ShowsPrompt());
    Tap(KeyCode::F);
    EXPECT_FALSE(page.IsListening());
    EXPECT_TRUE(KeyboardUI().Enabled);
    EXPECT_EQ(heard.Count, 1);
    EXPECT_FALSE(Display(page, 0).ShowsPrompt());
    EXPECT_EQ(KeyText(page, 0), "F");
    EXPECT_TRUE(KeyDoes(KeyCode::F, InputActionIds::Interact));
    EXPECT_FALSE(KeyDoes(KeyCode::Space, InputActionIds::Interact)) << "Space was replaced, not joined";
    EXPECT_TRUE(KeyDoes(KeyCode::Enter, InputActionIds::Interact)) << "the second binding is not the row's";
}

TEST_F(RemapMenusTest, RefusedKeysLeaveTheBindingAndOnlyTheCancelKeyEndsListening) {
    // Q turns the camera left, which this page forbids; the arrows are no letters or digits; Escape cancels.
    struct Case {
        KeyCode key;
        bool stillListening;
    };
    for (const Case c : {Case{KeyCode::LeftArrow, true}, Case{KeyCode::Q, true}, Case{KeyCode::Escape, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        auto& page = KeyboardPage({InputActionIds::RotateCameraLeft});
        world->Step();
        Click(page, 0);
        Tap(c.key);
        EXPECT_EQ(page.IsListening(), c.stillListening);
        EXPECT_EQ(KeyboardUI().Enabled, !c.stillListening);
        const platform::ActionElementMap* first =
            KeybindingDefs::GetDefaultKeyboardControllerMap()->FirstElementMapShownFor(InputActionIds::Interact,
                                                                                       AxisRange::Positive);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Key, KeyCode::Space);
        page.GetGameObject().SetActive(false);
        EXPECT_TRUE(KeyDoes(KeyCode::Space, InputActionIds::Interact));
        EXPECT_FALSE(KeyDoes(c.key, InputActionIds::Interact));
    }
}

TEST_F(RemapMenusTest, ListeningGivesUpAfterFiveSecondsOfRealTimeWhileTheGameIsPaused) {
    auto& page = KeyboardPage();
    world->Step();
    platform::Time::SetTimeScale(0.0f);
    Click(page, 0);
    world->StepSeconds(4.5f);   // no game time passes at all; real time does
    EXPECT_TRUE(page.IsListening());
    world->StepSeconds(0.6f);
    EXPECT_FALSE(page.IsListening());
    EXPECT_TRUE(KeyboardUI().Enabled);
    world->Step();
    EXPECT_FALSE(Display(page, 0).ShowsPrompt());
    EXPECT_EQ(KeyText(page, 0), "SPC");
}

TEST_F(RemapMenusTest, AKeyAnotherActionHeldIsTakenFromItAndItsRowShowsUnmapped) {
    auto& page = KeyboardPage();
    world->Step();
    Click(page, 0);
    Tap(KeyCode::Q);
    world->Step();
    EXPECT_EQ(KeyText(page, 0), "Q");
    EXPECT_EQ(Display(page, 1).CurrentlyShown(), Shown::Unmapped);
    EXPECT_EQ(Display(page, 1).KeybindingNotAssignedText->Text, "unmapped");
    EXPECT_TRUE(KeyDoes(KeyCode::Q, InputActionIds::Interact));
    EXPECT_FALSE(KeyDoes(KeyCode::Q, InputActionIds::RotateCameraLeft)) << "one key, one action";

    // The half of an axis counts as another binding too: A leaves walking left for the camera row, and the
    // walking row shows its other key, shown by the service's own name.
    Click(page, 1);
    Tap(KeyCode::A);
    world->Step();
    EXPECT_EQ(KeyText(page, 1), "A");
    EXPECT_EQ(KeyText(page, 2), "LeftArrow");
    EXPECT_TRUE(KeyDoes(KeyCode::A, InputActionIds::RotateCameraLeft));
}

TEST_F(RemapMenusTest, SwitchingThePageOffWhileItListensSwitchesTheUIMapBackOn) {
    auto& page = KeyboardPage();
    world->Step();
    Click(page, 0);
    ASSERT_FALSE(KeyboardUI().Enabled);
    page.GetGameObject().SetActive(false);
    EXPECT_TRUE(KeyboardUI().Enabled);
    EXPECT_FALSE(page.IsListening());
    // The menus answer again: the UI cancel key reads through the map.
    Input().Feed(InputEvent::KeyPress(KeyCode::Escape));
    world->Step();
    EXPECT_TRUE(Player().GetButtonDown(InputActionIds::UICancel));
}

TEST_F(RemapMenusTest, ResetPutsTheDefaultsBackAndSaveWritesThePlayersMaps) {
    auto& page = KeyboardPage();
    world->Step();
    Click(page, 0);
    Tap(KeyCode::Q);
    page.SaveSettings();
    EXPECT_TRUE(Mapping().UserDataStore().HasSavedMaps());
    Announcements heard;
    page.ResetSettings();
    world->Step();
    EXPECT_EQ(heard.Count, 1);
    EXPECT_EQ(KeyText(page, 0), "SPC");
    EXPECT_EQ(KeyText(page, 1), "Q");
    // What was saved is what a new start reads.
    ASSERT_TRUE(Mapping().UserDataStore().Load());
    EXPECT_TRUE(KeyDoes(KeyCode::Q, InputActionIds::Interact));
}

TEST_F(RemapMenusTest, WithoutAPadThePadPageSaysSoReadsNothingAndAPadBringsItsRows) {
    PadViews views{};
    auto& page = MakePadPage<CountingJoystickMenu>(views);
    platform::GameObject& exists = *views.exists;
    platform::GameObject& missing = *views.missing;
    auto& display = RowIn<KeybindingDisplay>("GUI/Keybindings/KeybindingRow", exists);
    display.ActionId = InputActionIds::Interact;
    display.Controller = ControllerType::Joystick;
    page.GetGameObject().SetActive(true);
    world->Step();
    EXPECT_FALSE(exists.ActiveSelf());
    EXPECT_TRUE(missing.ActiveSelf());
    EXPECT_EQ(page.EditedMap(), nullptr);
    Click(page, 0);
    EXPECT_FALSE(page.IsListening()) << "no pad map to bind into";
    EXPECT_TRUE(KeybindingDefs::GetUIJoystickControllerMap()->Enabled);

    Input().Feed(InputEvent::PadConnect(0));
    world->Step();
    EXPECT_TRUE(exists.ActiveSelf());
    EXPECT_FALSE(missing.ActiveSelf());
    EXPECT_EQ(KeyText(page, 0), "A");
    Click(page, 0);
    PadTap(GamepadButton::Y);   // "Button 3", shown as Y
    world->Step();
    EXPECT_EQ(KeyText(page, 0), "Y");

    Input().Feed(InputEvent::PadDisconnect(0));
    world->Step();
    EXPECT_EQ(page.Cancelled, 1) << "unplugging the pad leaves the page";
}

TEST_F(RemapMenusTest, ThePadControlPageShowsWhatEachButtonDoesOnlyWithAPad) {
    PadViews views{};
    auto& menu = MakePadPage<SettingsJoystickControlMenu>(views);
    platform::GameObject& exists = *views.exists;
    platform::GameObject& missing = *views.missing;
    auto* button = &RowIn<KeybindingButton>("GUI/Keybindings/PadButtonRow", exists);
    button->ButtonNames = {"Button 0"};
    menu.GetGameObject().SetActive(true);
    world->Step();
    EXPECT_EQ(menu.ButtonCount(), 1u);
    EXPECT_TRUE(missing.ActiveSelf());
    EXPECT_FALSE(exists.ActiveSelf());

    Input().Feed(InputEvent::PadConnect(0));
    world->Step();
    EXPECT_TRUE(exists.ActiveSelf());
    EXPECT_FALSE(missing.ActiveSelf());
    ASSERT_NE(button->AssignedAction, nullptr);
    EXPECT_EQ(button->AssignedAction->Id, InputActionIds::Interact);
    EXPECT_EQ(button->ActionText->Text, "interact");
}

}  // namespace
