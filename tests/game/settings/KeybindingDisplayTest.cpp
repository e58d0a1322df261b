// The key-binding displays on the shipped default maps: a bound key shows as its picture when the list has one,
// else as its text, and "unmapped" when the action has none; a button action ignores the authored direction; a
// binding change announced on the bus redraws at once (and only displays that are on hear it); the menu's prompt
// stands until it is ended; a language change redraws the texts.

#include "game/settings/KeybindingDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/EventManager.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/localization/LocalizationController.h"
#include "game/settings/InputActionIds.h"
#include "game/settings/KeybindingButton.h"
#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingDisplayUnassignable.h"
#include "game/settings/KeybindingResources.h"
#include "platform/input/ControllerMap.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestLanguageSource.h"

namespace {

using GameEngine::InputActionIds;
using GameEngine::KeybindingButton;
using GameEngine::KeybindingDefs;
using GameEngine::KeybindingDisplay;
using GameEngine::KeybindingDisplayUnassignable;
using GameEngine::KeybindingEvent;
using GameEngine::KeybindingEventTypes;
using GameEngine::KeybindingResources;
using platform::AxisRange;
using platform::ControllerType;
using platform::Language;
using Shown = KeybindingDisplay::Shown;

// These paths go into the lists from Pictures and are compared with the sprite a display ends up
// with.
constexpr const char* SpacePicture = "GUI/Keys/Key_Space.png";
constexpr const char* PadAPicture = "GUI/Keys/Pad_A.png";

// Builds a small list in memory so that each way of showing a key can be reached: Space and pad
// button 0 have pictures, Q has an entry without one, and other keys have no entry. Both Q and an
// unlisted key must fall back to their text. Each call returns a separate list, and a controller
// other than Keyboard gets the pad entries.
std::shared_ptr<const KeybindingResources> Pictures(ControllerType controller) {
    auto list = std::make_shared<KeybindingResources>();
    list->Controller = controller;
    if (controller == ControllerType::Keyboard)
        list->Keybindings = {{"Space", {SpacePicture}, true}, {"Q", {}, true}};   // Q listed without a picture
    else
        list->Keybindings = {{"Button 0", {PadAPicture}, true}};
    return list;
}

// The event carries no binding data, so displays have to read the maps again. Tests check the
// result right after this call without a Step, so listeners must have redrawn by the time it
// returns.
void Announce() { GameEngine::EventManager::TriggerEvent(KeybindingEvent(KeybindingEventTypes::Reassign)); }

// Fixture that builds displays by hand in the test world. A test changes the live default map,
// announces it, and then reads both what the display says it shows and which of its components are
// enabled.
class KeybindingDisplayTest : public tesmora::test::InputManagerTest {
protected:
    // Each term has its English text first and its Turkish text second. The constructor runs
    // before SetUp, so the terms are there before a display can ask for them. Setting English here
    // gives each test the same starting language, whatever an earlier one chose.
    KeybindingDisplayTest() {
        language.Text("Options_Keyboard_Unmapped", {"unmapped", "atanmamış"});
        language.Text("Options_Keyboard_PressNewKey", {"press a key", "bir tuşa bas"});
        language.Text("ControlMap_Interact", {"interact", "etkileşim"});
        GameEngine::LocalizationController::SetLanguage(Language::English);
    }

    // Plain pointers to components that the world owns; they are good only while the row's objects
    // exist.
    struct Row {
        KeybindingDisplay* display;
        platform::Image* background;
        platform::Image* icon;
        platform::Label* text;
        platform::Label* unmapped;
    };
    // A row as the template builds it: the display on the row, its button with a background, and below the
    // button the key's picture, the key's text and the not-assigned text.
    Row MakeRow(ControllerType controller, int action, AxisRange direction = AxisRange::Positive,
                bool pictures = true) {
        Row row{};
        // The batch stays open until the function returns, so the display's fields are set before
        // its first draw. A row is therefore already drawn when MakeRow returns, which the shipped
        // pad row below relies on by checking without a Step.
        platform::Engine::CreationBatch batch(world->Engine());
        platform::GameObject& root = world->Create("Row");
        platform::GameObject& button = world->Create("Button");
        button.GetTransform().SetParent(&root.GetTransform());
        row.background = &button.AddComponent<platform::Image>();
        platform::Button& click = button.AddComponent<platform::Button>();
        // Places a new object under the button, where the display has to look for its picture and
        // key text.
        auto child = [&](const char* name) -> platform::GameObject& {
            platform::GameObject& o = world->Create(name);
            o.GetTransform().SetParent(&button.GetTransform());
            return o;
        };
        // The icon and the key text are not handed to the display; it has to find them below the
        // button. It must not take the button's background for the icon, nor the not-assigned
        // label for the key text.
        row.icon = &child("Icon").AddComponent<platform::Image>();
        row.text = &child("Text").AddComponent<platform::Label>();
        row.unmapped = &child("Unmapped").AddComponent<platform::Label>();
        row.display = &root.AddComponent<KeybindingDisplay>();
        row.display->ActionId = action;
        row.display->AxisType = direction;
        row.display->Controller = controller;
        // Leaving KeyImages unset is a case of its own: the display then uses the shipped list of
        // its controller.
        if (pictures) row.display->KeyImages = Pictures(controller);
        row.display->KeybindingButton = &click;
        row.display->KeybindingNotAssignedText = row.unmapped;
        return row;
    }

    // Needs a running engine: without one the lookup gives null, which cannot be dereferenced.
    static platform::ControllerMap& KeyboardMap() { return *KeybindingDefs::GetDefaultKeyboardControllerMap(); }
    // Puts `key` in place of the first binding of the action shown for Positive.
    static void Rebind(int action, platform::KeyCode key) {
        platform::ControllerMap& map = KeyboardMap();
        // Works on a copy, so the id and the action stay as they were and only the key changes.
        // The action must have a Positive binding, since the result is dereferenced.
        platform::ActionElementMap binding = *map.FirstElementMapShownFor(action, AxisRange::Positive);
        binding.Key = key;
        // For a keyboard binding the element index is the key code as a number, so it has to
        // change together with Key.
        binding.ElementIndex = static_cast<int>(key);
        // A failed ASSERT leaves just this helper, not the calling test, which would go on with
        // the old binding.
        ASSERT_TRUE(map.ReplaceElementMap(binding.Id, binding));
    }

    // Held by the fixture so that the terms stay available for each redraw, including those after
    // a language change.
    tesmora::test::TestLanguageSource language;
};

TEST_F(KeybindingDisplayTest, ARowShowsThePictureTheTextOrUnmapped) {
    struct Case {
        ControllerType controller;
        int action;
        AxisRange direction;
        Shown shown;
        const char* shownText;   // the key text, the picture path or the not-assigned text
    };
    // The expected values follow from the shipped maps and the lists of Pictures. Q has an entry
    // without a picture and pad button 4 has no entry, so they show "Q" and "LB". Horizontal over
    // its full range is the stick on the pad, shown as "Axis 0", but no key drives a whole axis,
    // so the keyboard row is unmapped.
    const Case cases[] = {
        {ControllerType::Keyboard, InputActionIds::Interact, AxisRange::Positive, Shown::Image, SpacePicture},
        // A button action is looked up as Positive whatever direction the row was given.
        {ControllerType::Keyboard, InputActionIds::Interact, AxisRange::Negative, Shown::Image, SpacePicture},
        {ControllerType::Keyboard, InputActionIds::RotateCameraLeft, AxisRange::Positive, Shown::Text, "Q"},
        {ControllerType::Keyboard, InputActionIds::Horizontal, AxisRange::Negative, Shown::Text, "A"},
        {ControllerType::Keyboard, InputActionIds::Pause, AxisRange::Positive, Shown::Text, "Escape"},
        {ControllerType::Keyboard, InputActionIds::Horizontal, AxisRange::Full, Shown::Unmapped, "unmapped"},
        {ControllerType::Keyboard, InputActionIds::SystemPause, AxisRange::Positive, Shown::Unmapped, "unmapped"},
        {ControllerType::Joystick, InputActionIds::Interact, AxisRange::Positive, Shown::Image, PadAPicture},
        {ControllerType::Joystick, InputActionIds::RotateCameraLeft, AxisRange::Positive, Shown::Text, "LB"},
        {ControllerType::Joystick, InputActionIds::Pause, AxisRange::Positive, Shown::Text, "Button 7"},
        {ControllerType::Joystick, InputActionIds::Horizontal, AxisRange::Full, Shown::Text, "Axis 0"},
        {ControllerType::Joystick, InputActionIds::UICancel, AxisRange::Positive, Shown::Unmapped, "unmapped"},
    };
    // Rows of earlier cases stay in the world; each case looks at its own row through the returned
    // pointers.
    for (const Case& c : cases) {
        const Row row = MakeRow(c.controller, c.action, c.direction);
        Step();
        const std::string where = std::to_string(c.action) + " " + std::string(platform::InputMappingNames::Of(c.controller));
        EXPECT_EQ(row.display->CurrentlyShown(), c.shown) << where;
        // Exactly one of the three components may be enabled. A leftover one would draw over the
        // others, so the two that should be off are checked as well.
        EXPECT_EQ(row.icon->IsEnabled(), c.shown == Shown::Image) << where;
        EXPECT_EQ(row.text->IsEnabled(), c.shown == Shown::Text) << where;
        EXPECT_EQ(row.unmapped->IsEnabled(), c.shown == Shown::Unmapped) << where;
        EXPECT_TRUE(row.background->IsEnabled()) << "the button's own image stays: " << where;
        // Reads the component that should be visible: a picture is compared by its path, the other
        // two by their text.
        const std::string shown = c.shown == Shown::Image  ? row.icon->Sprite
                                  : c.shown == Shown::Text ? row.text->Text
                                                           : row.unmapped->Text;
        EXPECT_EQ(shown, c.shownText) << where;
    }
}

TEST_F(KeybindingDisplayTest, WithoutAPictureListTheShippedOneOfTheControllerIsUsedAndAnEmptyListGivesTexts) {
    // No list set: the shipped keycaps are read; an action on a key they picture shows the picture.
    const Row shipped = MakeRow(ControllerType::Keyboard, InputActionIds::Interact, AxisRange::Positive, false);
    Step();
    // Key is the name used to search the picture list, Text is the label for the player. They
    // differ here, so looking up "SPC" in the list would find no picture.
    EXPECT_EQ(shipped.display->Look().Key, "Space");
    EXPECT_EQ(shipped.display->Look().Text, "SPC");
    EXPECT_EQ(shipped.display->CurrentlyShown(), Shown::Image);
    EXPECT_EQ(shipped.icon->Sprite, "GUI/Keys/Key_Space.png");
    const Row pad = MakeRow(ControllerType::Joystick, InputActionIds::RotateCameraRight, AxisRange::Positive, false);
    EXPECT_EQ(pad.display->CurrentlyShown(), Shown::Image);
    EXPECT_EQ(pad.icon->Sprite, "GUI/Keys/Pad_RB.png");
    // With an empty list every key falls back to its text.
    const Row bare = MakeRow(ControllerType::Keyboard, InputActionIds::Interact);
    // An empty list is not the same as no list: it must not fall back to the shipped pictures. The
    // row was first drawn with the test list, so it needs a Redraw to take up the new one.
    bare.display->KeyImages = std::make_shared<KeybindingResources>();
    bare.display->Redraw();
    EXPECT_EQ(bare.display->CurrentlyShown(), Shown::Text);
    EXPECT_EQ(bare.text->Text, "SPC");
}

TEST_F(KeybindingDisplayTest, ABindingChangeOnTheBusRedrawsEveryDisplayThatIsOn) {
    const Row row = MakeRow(ControllerType::Keyboard, InputActionIds::Interact);
    // Same action and controller as the first row, so a difference between them can only come from
    // being switched off.
    const Row off = MakeRow(ControllerType::Keyboard, InputActionIds::Interact);
    Step();
    // Switched off after its first draw, so it still holds "Space", and a redraw by mistake would
    // be noticed.
    off.display->GetGameObject().SetActive(false);

    // Changes the map without telling anyone; the display keeps its picture until the
    // announcement.
    Rebind(InputActionIds::Interact, platform::KeyCode::F);
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Image) << "nothing redraws before the change is announced";
    Announce();
    // F has no entry in the test list, so the row goes from picture to text and the icon has to be
    // disabled.
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Text);
    EXPECT_EQ(row.text->Text, "F");
    EXPECT_FALSE(row.icon->IsEnabled());
    EXPECT_EQ(off.display->Look().Key, "Space") << "a display that is off does not listen";

    // Taking every binding away shows unmapped; switched on again, the other display reads the map as it is.
    KeyboardMap().DeleteElementMapsWithAction(InputActionIds::Interact);
    Announce();
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Unmapped);
    EXPECT_EQ(row.unmapped->Text, "unmapped");
    // Switching on is enough to redraw: no announcement follows, yet the display must show the
    // binding changes it missed.
    off.display->GetGameObject().SetActive(true);
    EXPECT_EQ(off.display->CurrentlyShown(), Shown::Unmapped);

    // A reset to the defaults, announced without data, brings the picture back.
    Mapping().ReloadDefaults(0, ControllerType::Keyboard);
    Announce();
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Image);
    EXPECT_EQ(row.icon->Sprite, SpacePicture);
}

TEST_F(KeybindingDisplayTest, ThePromptStandsThroughRedrawsUntilItIsEnded) {
    const Row row = MakeRow(ControllerType::Keyboard, InputActionIds::RotateCameraLeft);
    Step();
    // Takes a term, not a finished text, and shows it in the not-assigned label, while the key's
    // own text is switched off.
    row.display->ShowPrompt("Options_Keyboard_PressNewKey");
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Prompt);
    EXPECT_EQ(row.unmapped->Text, "press a key");
    EXPECT_FALSE(row.text->IsEnabled());
    // The binding changes from Q to Z underneath the prompt. The announced redraw must leave the
    // prompt standing, since only the menu decides when it ends.
    Rebind(InputActionIds::RotateCameraLeft, platform::KeyCode::Z);
    Announce();
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Prompt);
    // Redraws at once from the map as it is now, so the Z that arrived during the prompt appears
    // without another announcement.
    row.display->EndPrompt();
    EXPECT_EQ(row.display->CurrentlyShown(), Shown::Text);
    EXPECT_EQ(row.text->Text, "Z");
    EXPECT_FALSE(row.unmapped->IsEnabled());
}

// Covers three kinds of display, each set to something without a binding so that it shows the
// translated "unmapped" text.
TEST_F(KeybindingDisplayTest, ALanguageChangeRedrawsTheUnmappedTexts) {
    const Row row = MakeRow(ControllerType::Keyboard, InputActionIds::SystemPause);
    KeybindingDisplayUnassignable* hint = nullptr;
    KeybindingButton* pad = nullptr;
    platform::Label* hintText = nullptr;
    platform::Label* padText = nullptr;
    {
        platform::Engine::CreationBatch batch(world->Engine());
        hintText = &world->CreateWith<platform::Label>("Hint");
        hint = &hintText->GetGameObject().AddComponent<KeybindingDisplayUnassignable>();
        // UISubmit is bound in the UI map only, so the default map has no key to show for it.
        hint->ActionId = InputActionIds::UISubmit;
        hint->KeybindingText = hintText;
        padText = &world->CreateWith<platform::Label>("Pad");
        pad = &padText->GetGameObject().AddComponent<KeybindingButton>();
        pad->ButtonNames = {"Button 9"};
        pad->ActionText = padText;
    }
    Step();
    EXPECT_EQ(row.unmapped->Text, "unmapped");
    EXPECT_EQ(hintText->Text, "unmapped");
    EXPECT_EQ(padText->Text, "unmapped");
    GameEngine::LocalizationController::SetLanguage(Language::Turkish);
    // No binding event is sent: the displays must notice the language change by themselves, within
    // two steps.
    Step(2);
    EXPECT_EQ(row.unmapped->Text, "atanmamış");
    EXPECT_EQ(hintText->Text, "atanmamış");
    EXPECT_EQ(padText->Text, "atanmamış");
}

TEST_F(KeybindingDisplayTest, AnUnassignableDisplayShowsTheDefaultKeyAndFollowsARemap) {
    struct Case {
        int action;
        bool withImage;
        bool picture;        // the picture shows (else the text)
        const char* text;    // the text when it shows
    };
    // Interact appears twice to show that a picture needs a place to go: without an image
    // component the same key falls back to "SPC" although the list has its picture. E has no entry
    // in the list and UICancel no binding in the default map, so both show text even with an image
    // present.
    const Case cases[] = {
        {InputActionIds::Interact, true, true, ""},
        {InputActionIds::Interact, false, false, "SPC"},
        {InputActionIds::RotateCameraRight, true, false, "E"},
        {InputActionIds::UICancel, true, false, "unmapped"},
    };
    for (const Case& c : cases) {
        KeybindingDisplayUnassignable* display = nullptr;
        platform::Label* text = nullptr;
        platform::Image* image = nullptr;
        {
            // Closes before the Step, so the display has its action, list and components when it
            // first draws.
            platform::Engine::CreationBatch batch(world->Engine());
            text = &world->CreateWith<platform::Label>("Key Text");
            if (c.withImage) image = &world->CreateWith<platform::Image>("Key Picture");
            display = &text->GetGameObject().AddComponent<KeybindingDisplayUnassignable>();
            display->ActionId = c.action;
            display->AxisType = AxisRange::Full;   // a button action shows its Positive binding anyway
            display->KeyImages = Pictures(ControllerType::Keyboard);
            display->KeybindingText = text;
            // Null in the case without an image, which the display has to accept.
            display->KeybindingImage = image;
        }
        Step();
        EXPECT_EQ(text->IsEnabled(), !c.picture) << c.action;
        if (image) {
            EXPECT_EQ(image->IsEnabled(), c.picture) << c.action;
        }
        if (c.picture) {
            // The image exists here because the one case that expects a picture also asks for an
            // image.
            EXPECT_EQ(image->Sprite, SpacePicture);
        } else {
            EXPECT_EQ(text->Text, c.text) << c.action;
        }
    }
    Rebind(InputActionIds::RotateCameraRight, platform::KeyCode::R);
    Announce();
    // The displays of the four cases are still in the world, so one announcement reaches them
    // together.
    const std::vector<KeybindingDisplayUnassignable*> all =
        world->Engine().FindObjectsOfType<KeybindingDisplayUnassignable>();
    // Counts the matches, because a loop that found no display would otherwise pass without
    // checking anything.
    int following = 0;
    for (KeybindingDisplayUnassignable* d : all)
        if (d->ActionId == InputActionIds::RotateCameraRight) {
            // Look is what the display worked out and the label is what it wrote; both have to
            // follow the change from E to R.
            EXPECT_EQ(d->Look().Text, "R");
            EXPECT_EQ(d->KeybindingText->Text, "R");
            ++following;
        }
    EXPECT_EQ(following, 1);
}

// This display works the other way round from the others: it starts from element names and looks
// for the action bound to them, trying the names in order.
TEST_F(KeybindingDisplayTest, APadButtonShowsTheActionOfTheFirstOfItsNamesThatIsBound) {
    struct Case {
        std::vector<std::string> names;
        const char* action;   // nullptr: none
        const char* text;
        bool picture;
    };
    // The picture does not come from the name that matched. With "Button 9" and then "Button 0"
    // the action is found under the second name, whose picture is in the list, yet no picture
    // shows: the first name has no entry there.
    const Case cases[] = {
        {{"Button 0"}, "Interact", "interact", true},
        {{"Button 9", "Button 0"}, "Interact", "interact", false},   // the stick click is unbound: the next name
        {{"Button 9"}, nullptr, "unmapped", false},
        {{"Button 7"}, nullptr, "unmapped", false},   // Pause is bound there but has no control-map term
        {{}, nullptr, "unmapped", false},
    };
    for (const Case& c : cases) {
        KeybindingButton* button = nullptr;
        platform::Label* text = nullptr;
        platform::Image* image = nullptr;
        {
            platform::Engine::CreationBatch batch(world->Engine());
            text = &world->CreateWith<platform::Label>("Action");
            image = &text->GetGameObject().AddComponent<platform::Image>();
            button = &text->GetGameObject().AddComponent<KeybindingButton>();
            button->ButtonNames = c.names;
            button->ActionText = text;
            button->ButtonImage = image;
            button->KeyImages = Pictures(ControllerType::Joystick);
        }
        Step();
        const std::string where = c.names.empty() ? "no names" : c.names.front();
        // Compares whether there is an action at all, and stops the test on a mismatch so that the
        // Name below is not read through null.
        ASSERT_EQ(button->AssignedAction != nullptr, c.action != nullptr) << where;
        if (c.action) {
            EXPECT_EQ(button->AssignedAction->Name, c.action) << where;
        }
        // The text comes from the control-map term, not from the action's name: "interact" in the
        // test language, while the action is called "Interact".
        EXPECT_EQ(text->Text, c.text) << where;
        EXPECT_EQ(image->IsEnabled(), c.picture) << where;
        if (c.picture) {
            EXPECT_EQ(image->Sprite, PadAPicture) << where;
        }
    }
    // Interact taken off the pad's A: the button redraws on the announcement.
    platform::ControllerMap& pad = *KeybindingDefs::GetDefaultJoystickControllerMap();
    // Removes the action's bindings from the pad map alone, which is the map these buttons read.
    pad.DeleteElementMapsWithAction(InputActionIds::Interact);
    Announce();
    // Covers the buttons of each case above. Those that showed Interact must also drop their
    // AssignedAction, not just change their text, while the others stay unmapped.
    for (KeybindingButton* b : world->Engine().FindObjectsOfType<KeybindingButton>()) {
        EXPECT_EQ(b->AssignedAction, nullptr);
        EXPECT_EQ(b->ActionText->Text, "unmapped");
    }
}

TEST_F(KeybindingDisplayTest, TheShippedTemplatesAreWiredSoARowOnlySetsItsAction) {
    // Stays alive for the whole test, as the templates below come from the shipped content.
    tesmora::test::ShippedContent types;
    language.Text("Menu_Options_Keyboard_Keybindings_Interact", {"Interact", "Etkileşim"});
    platform::GameObject* row = platform::Templates::Instantiate("GUI/Keybindings/KeybindingRow");
    platform::GameObject* key = platform::Templates::Instantiate("GUI/Keybindings/KeybindingKey");
    platform::GameObject* pad = platform::Templates::Instantiate("GUI/Keybindings/PadButtonRow");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(pad, nullptr);

    KeybindingDisplay* display = row->GetComponent<KeybindingDisplay>();
    ASSERT_NE(display, nullptr);
    // These references were not set by the test, so they have to come filled from the template. A
    // null one ends the test before it is used.
    ASSERT_NE(display->KeybindingButton.Get(), nullptr);
    ASSERT_NE(display->KeyText.Get(), nullptr);
    ASSERT_NE(display->KeybindingNotAssignedText.Get(), nullptr);
    ASSERT_NE(display->ActionLabel.Get(), nullptr);
    // The fields are set after the template was instantiated, so the new action does not show
    // until Redraw is called.
    display->ActionId = InputActionIds::RotateCameraLeft;
    display->ActionTerm = "Menu_Options_Keyboard_Keybindings_Interact";
    // An empty list rules out the shipped pictures, so the key must appear as text.
    display->KeyImages = std::make_shared<KeybindingResources>();
    display->Redraw();
    EXPECT_EQ(display->CurrentlyShown(), Shown::Text);
    EXPECT_EQ(display->KeyText->Text, "Q");
    EXPECT_EQ(display->ActionLabel->Text, "Interact");
    // If the template wired one label to both fields, the text checks above could still pass, but
    // showing one state would then disturb the other.
    EXPECT_NE(display->KeyText.Get(), display->KeybindingNotAssignedText.Get());

    auto* unassignable = key->GetComponent<KeybindingDisplayUnassignable>();
    ASSERT_NE(unassignable, nullptr);
    ASSERT_NE(unassignable->KeybindingText.Get(), nullptr);
    ASSERT_NE(unassignable->KeybindingImage.Get(), nullptr);
    unassignable->ActionId = InputActionIds::RotateCameraRight;
    // As with the row, an empty list forces the text instead of the shipped picture.
    unassignable->KeyImages = std::make_shared<KeybindingResources>();
    unassignable->Redraw();
    EXPECT_EQ(unassignable->KeybindingText->Text, "E");

    auto* button = pad->GetComponent<KeybindingButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->ActionText.Get(), nullptr);
    ASSERT_NE(button->ButtonImage.Get(), nullptr);
    button->ButtonNames = {"Button 0"};
    // The expected text comes from the term set in the fixture's constructor, so this checks the
    // template's label wiring as well as the lookup from "Button 0" to Interact.
    button->Redraw();
    EXPECT_EQ(button->ActionText->Text, "interact");
}

}  // namespace
