// The option pages on a small widget scene with a real settings manager: each page shows the stored settings when
// it is shown, the apply button follows the differences, applying writes the settings file and changes the game,
// volumes are heard before any save, leaving a page without applying keeps what was stored, and the touch page's
// shown lists are the ones its selection counts in.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/FileManager.h"
#include "game/localization/LocalizationController.h"
#include "game/menus/AudioMenu.h"
#include "game/menus/HorizontalSelector.h"
#include "game/menus/SettingsGameMenu.h"
#include "game/menus/SettingsMobileGameMenu.h"
#include "game/menus/SettingsVideoMenu.h"
#include "game/menus/SliderSelector.h"
#include "game/menus/ToggleSelector.h"
#include "game/settings/GameSettingsSerializable.h"
#include "game/settings/SettingsManager.h"
#include "game/sound/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/WidgetScene.h"
#include "tests/support/TestLanguageSource.h"

namespace {

using namespace GameEngine;
using platform::Language;
using platform::QualitySettings;
using platform::Screen;

// Builds each option page in code: the row helpers make the widgets and link them to their
// selector, and a page gets its rows before it is shown. Tests then drive the rows as a player
// would and compare three places: the row texts, the live state (settings manager, Screen,
// QualitySettings, current language) and the saved file read through Stored.
class OptionPagesTest : public tesmora::test::WidgetSceneTest {
protected:
    void SetUp() override {
        // Screen and QualitySettings are static state that outlives a test, so both are put back
        // here and again in TearDown.
        Screen::Reset();
        QualitySettings::Reset();
        // A window display of 1920 x 1080; in full screen it offers one size at two rates and a smaller one.
        Screen::SetDisplay(1920, 1080, {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}});
        // Each term gets its English text first and its Turkish one second. The suffixes let a
        // test tell from a row's text which language it was drawn in.
        for (const char* level : {"Low", "Medium", "High", "Very_High", "Ultra"})
            languages.Text(std::string("Menu_Options_Video_Quality_Term_") + level,
                           {std::string(level) + " (en)", std::string(level) + " (tr)"});
        languages.Text("Menu_Options_Language_Term_English", {"English", "İngilizce"});
        languages.Text("Menu_Options_Language_Term_Turkish", {"Turkish", "Türkçe"});
        // The managers are created after the display, the quality levels and the texts are in
        // place, so nothing they look up finds a half-prepared world.
        sound = &world.CreateWith<SoundManager>("Sound Manager");
        settings = &world.CreateWith<SettingsManager>("Settings Manager");
    }
    void TearDown() override {
        // Finishes pending writes while this test is still running, so that they can't land in the
        // file during the next one.
        FileManager::Flush();
        Screen::Reset();
        QualitySettings::Reset();
    }

    // The selector sits on the row's own object, while its text and two arrow buttons are children
    // of the row. `y` sets the height of the row, so a page with several rows needs a different
    // value for each.
    HorizontalSelector& Horizontal(const char* name, float y) {
        platform::Button& row = MakeButton(name, {100, y, 600, 40});
        auto& selector = row.GetGameObject().AddComponent<HorizontalSelector>();
        selector.DataText = &MakeGraphic<platform::RichLabel>(row, "Text", {300, 0, 200, 40});
        selector.LeftButton = &MakeButton(row, "Left", {250, 0, 40, 40});
        selector.RightButton = &MakeButton(row, "Right", {550, 0, 40, 40});
        return selector;
    }
    ToggleSelector& Toggle(float y) {
        platform::Button& row = MakeButton("Toggle Row", {100, y, 600, 40});
        auto& selector = row.GetGameObject().AddComponent<ToggleSelector>();
        // The box image carries the platform toggle, and the selector on the row only points to
        // it. Tests switch ToggleButton itself, so the change reaches the page through the same
        // listeners as a click on the box.
        selector.ToggleButton = &MakeGraphic<platform::Image>(row, "Box", {300, 0, 40, 40})
                                     .GetGameObject()
                                     .AddComponent<platform::Toggle>();
        return selector;
    }
    SliderSelector& Slider(const char* name, float y) {
        platform::Button& row = MakeButton(name, {100, y, 600, 40});
        auto& selector = row.GetGameObject().AddComponent<SliderSelector>();
        auto& slider = MakeGraphic<platform::Image>(row, "Track", {300, 10, 200, 20})
                           .GetGameObject()
                           .AddComponent<platform::Slider>();
        // The slider counts in percent while the settings keep a fraction: a stored 0.8 stands at
        // 80, and moving the slider to 30 gives 0.3.
        slider.MaxValue = 100.0f;
        selector.SliderControl = &slider;
        selector.SliderValueText = &MakeGraphic<platform::RichLabel>(row, "Value", {250, 0, 40, 40});
        return selector;
    }
    // The button and its selector share one object, so switching that object off hides the whole
    // control. Visible relies on this.
    ButtonSelector& Apply() {
        platform::Button& button = MakeButton("Apply", {100, 0, 200, 40});
        auto& selector = button.GetGameObject().AddComponent<ButtonSelector>();
        selector.ButtonControl = &button;
        return selector;
    }
    // A page built while its object is off, then shown, as the navigator shows a page.
    template <class Page>
    Page& MakePage(const char* name) {
        // The object is switched off before the component is added, because the page's row
        // pointers are still null at that moment. The page is returned switched off: the caller
        // assigns the rows and then calls Show.
        platform::GameObject& object = world.Create(name);
        object.SetActive(false);
        return object.AddComponent<Page>();
    }
    static void Show(platform::Component& page, bool shown = true) { page.GetGameObject().SetActive(shown); }

    // The rows the game and video pages share; the game page adds its language row.
    template <class Page>
    Page& DisplayPage(const char* name) {
        auto& page = MakePage<Page>(name);
        // Has to be `if constexpr`: the branch is dropped when the template is built for the other
        // page, where a plain `if` would still require a LanguageControl member.
        if constexpr (std::is_same_v<Page, SettingsGameMenu>)
            page.LanguageControl = &Horizontal("Language", 350);
        page.ResolutionDropdown = &Horizontal("Resolution", 300);
        page.FullScreenToggle = &Toggle(250);
        page.QualityDropdown = &Horizontal("Quality", 200);
        page.ApplyButton = &Apply();
        // Comes last, since showing the page is what fills the rows from the stored settings.
        Show(page);
        return page;
    }
    SettingsVideoMenu& VideoPage() { return DisplayPage<SettingsVideoMenu>("Video"); }
    SettingsGameMenu& GamePage() { return DisplayPage<SettingsGameMenu>("Game"); }
    // Reads the object's own switch, not the state inherited from its parents, so the answer is
    // the page's decision about the button alone.
    static bool Visible(const ButtonSelector& apply) { return apply.GetGameObject().ActiveSelf(); }
    static void Press(ButtonSelector& apply) { apply.ButtonControl->Press(); }
    std::optional<GameSettingsSerializable> Stored() {
        // Writes may still be pending after a save, so they are finished before the file is read.
        // The result is empty when nothing could be loaded, which is why tests that read several
        // fields assert it first.
        FileManager::Flush();
        return FileManager::Load<GameSettingsSerializable>(SettingsManager::_saveFileName,
                                                           SettingsManager::_saveFolderName);
    }
    // Steps a row right until it shows `label`; false when no entry has it.
    static bool StepTo(HorizontalSelector& row, const std::string& label) {
        // The label is compared before each step, so a row that already shows it doesn't move. The
        // limit of 16 ends the search for a label that isn't in the list, whether or not the row
        // wraps around; the row has then been stepped 16 times.
        for (int i = 0; i < 16; ++i) {
            if (row.DataText->Text == label) return true;
            row.StepRight();
        }
        return false;
    }

    tesmora::test::TestLanguageSource languages;  // English and Turkish; the device speaks English
    SoundManager* sound = nullptr;
    SettingsManager* settings = nullptr;
};

TEST_F(OptionPagesTest, TheVideoPageShowsTheStoredSettingsAndItsApplyButtonFollowsTheDifferences) {
    SettingsVideoMenu& page = VideoPage();
    // The test stores nothing beforehand, so the rows show what the settings manager starts with:
    // a window of 1280 x 720 at the default quality.
    EXPECT_EQ(page.ResolutionDropdown->DataText->Text, "1280 x 720");
    EXPECT_EQ(page.QualityDropdown->DataText->Text, "High (en)");
    EXPECT_FALSE(page.FullScreenToggle->IsOn());
    EXPECT_FALSE(Visible(*page.ApplyButton)) << "nothing differs from the stored settings";

    page.FullScreenToggle->ToggleButton->SetIsOn(true);
    EXPECT_TRUE(Visible(*page.ApplyButton));
    page.FullScreenToggle->ToggleButton->SetIsOn(false);
    EXPECT_FALSE(Visible(*page.ApplyButton)) << "changed back: nothing to apply";

    page.QualityDropdown->StepRight();
    EXPECT_EQ(page.QualityDropdown->DataText->Text, "Very_High (en)") << "a blank in the level's name is a _ in its term";
    EXPECT_TRUE(Visible(*page.ApplyButton));
    EXPECT_EQ(settings->Settings.QualityLevel, QualitySettings::DefaultLevel) << "staged, not yet applied";
}

TEST_F(OptionPagesTest, ApplyingTheVideoPageStoresTheChosenRateWritesTheFileAndResizesTheScreen) {
    SettingsVideoMenu& page = VideoPage();
    page.FullScreenToggle->ToggleButton->SetIsOn(true);  // the list becomes the display's modes
    // The size alone would be ambiguous, as the display offers 1920 x 1080 at 60 and at 144. The
    // label is built by the settings manager's own function so that it names the 144 entry, and
    // the search has to follow the toggle, which replaces the list.
    ASSERT_TRUE(StepTo(*page.ResolutionDropdown, SettingsManager::ResolutionLabel({1920, 1080, 144})));
    page.QualityDropdown->StepRight();
    Press(*page.ApplyButton);

    std::optional<GameSettingsSerializable> file = Stored();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ScreenResolutionWidth, 1920);
    EXPECT_EQ(file->ScreenRefreshRate, 144);
    EXPECT_EQ(file->FullScreen, true);
    EXPECT_EQ(file->QualityLevel, QualitySettings::DefaultLevel + 1);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DefaultLevel + 1);
    EXPECT_FALSE(Visible(*page.ApplyButton)) << "redrawn from what is now stored";
}

TEST_F(OptionPagesTest, ARateOfZeroStoredByTheGamePageStillSelectsTheStoredSizeOnTheVideoPage) {
    // The settings are changed before the page exists, because a page reads them when it is shown.
    settings->SetFullScreen(true, false, false);
    settings->SetResolution(1920, 1080, 0, false, false);
    SettingsVideoMenu& page = VideoPage();
    // The modes are 1280 x 720 at 60, 1920 x 1080 at 60 and 1920 x 1080 at 144, with indices 0, 1
    // and 2. Without a stored rate both larger entries fit, and the later one is selected.
    EXPECT_EQ(page.ResolutionDropdown->SelectedIndex(), 2) << "1920 x 1080, not the first entry";
    EXPECT_FALSE(Visible(*page.ApplyButton)) << "the rate is not compared when none was stored";
}

TEST_F(OptionPagesTest, ApplyingTheGamePageSwitchesTheLanguageAndStoresSizesWithoutARate) {
    SettingsGameMenu& page = GamePage();
    EXPECT_EQ(page.LanguageControl->DataText->Text, "English");
    // The entries of this page name a size without a rate, so the plain label is enough to find
    // one.
    ASSERT_TRUE(StepTo(*page.ResolutionDropdown, "1920 x 1080"));
    page.LanguageControl->StepRight();
    EXPECT_EQ(page.LanguageControl->DataText->Text, "Turkish");
    EXPECT_TRUE(Visible(*page.ApplyButton));
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::English) << "staged until applied";
    Press(*page.ApplyButton);

    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::Turkish);
    EXPECT_EQ(page.LanguageControl->DataText->Text, "Türkçe") << "the page's own texts follow the language";
    EXPECT_EQ(page.QualityDropdown->DataText->Text, "High (tr)");
    std::optional<GameSettingsSerializable> file = Stored();
    ASSERT_TRUE(file);
    // The file holds the language as a number, hence the cast of the enum value.
    EXPECT_EQ(file->Language, static_cast<std::int32_t>(Language::Turkish));
    EXPECT_EQ(file->ScreenResolutionWidth, 1920);
    // Zero stands for "no rate chosen". The video page has to cope with this value when it opens
    // later, which the test before this one covers.
    EXPECT_EQ(file->ScreenRefreshRate, 0);
    EXPECT_EQ(Screen::Width(), 1920);
}

TEST_F(OptionPagesTest, ALanguageChosenOnThePageWinsOverTheLanguageTheRunWasForcedTo) {
    // The forced language is also the one the page opens with, so a single step right reaches
    // Turkish. If applying left the forcing in place, the current language would still be English
    // below.
    LocalizationController::SetForcedLanguage(Language::English);
    SettingsGameMenu& page = GamePage();
    page.LanguageControl->StepRight();
    Press(*page.ApplyButton);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::Turkish);
    EXPECT_EQ(page.LanguageControl->DataText->Text, "Türkçe");
}

TEST_F(OptionPagesTest, LeavingAPageWithoutApplyingKeepsTheStoredSettingsAndShowsThemAgain) {
    SettingsGameMenu& page = GamePage();
    const std::optional<GameSettingsSerializable> before = Stored();
    page.LanguageControl->StepRight();
    page.QualityDropdown->StepLeft();
    page.FullScreenToggle->ToggleButton->SetIsOn(true);
    // Hiding drops the staged choices of all three rows, and showing the page again fills them
    // from the stored settings.
    Show(page, false);  // back: the navigator hides the page
    Show(page);

    EXPECT_EQ(page.LanguageControl->DataText->Text, "English");
    EXPECT_EQ(page.QualityDropdown->SelectedIndex(), QualitySettings::DefaultLevel);
    EXPECT_FALSE(page.FullScreenToggle->IsOn());
    EXPECT_FALSE(Visible(*page.ApplyButton));
    // Compares whole optionals: two empty ones are equal, so the check also holds when no file had
    // been written before the rows were moved.
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(Screen::FullScreen());
}

TEST_F(OptionPagesTest, AVolumeSliderIsHeardAtOnceAndOnlySavingWritesTheFile) {
    platform::AudioSource& music = world.CreateWith<platform::AudioSource>("Music");
    // The source is to be started by the sound manager below and not by its own waking.
    music.PlayOnAwake = false;
    sound->PlayBackgroundMusic(&music, false);
    // This value does reach the file, which gives the later checks a saved 0.8 to tell apart from
    // the slider's unsaved 0.3.
    settings->SetMusicVolume(0.8f, true, true);

    auto& page = MakePage<AudioMenu>("Audio");
    page.MasterVolume = &Slider("Master", 300);
    page.MusicVolume = &Slider("Music", 250);
    page.SoundVolume = &Slider("Sound", 200);
    Show(page);
    world.Step();  // the rows start and listen to their sliders
    EXPECT_FLOAT_EQ(page.MusicVolume->SliderControl->Value(), 80.0f) << "shows the stored volume";
    EXPECT_EQ(page.MusicVolume->SliderValueText->Text, "80");

    page.MusicVolume->SliderControl->SetValue(30.0f);
    EXPECT_FLOAT_EQ(music.Volume, 0.3f) << "the playing music follows the slider";
    EXPECT_FLOAT_EQ(settings->Settings.MusicVolume, 0.3f);
    // The live setting is already 0.3 here while the file still has 0.8: moving the slider changes
    // the game but saves nothing.
    EXPECT_FLOAT_EQ(*Stored()->MusicVolume, 0.8f);

    page.SaveSettings();
    EXPECT_FLOAT_EQ(*Stored()->MusicVolume, 0.3f);
}

// Adds the touch page and its texts to the same fixture. Terms has to be called before MobilePage,
// because an entry's text decides whether the page lists it.
class MobilePageTest : public OptionPagesTest {
protected:
    SettingsMobileGameMenu& MobilePage() {
        auto& page = MakePage<SettingsMobileGameMenu>("Mobile");
        // A prefix and an entry's name together make the term: "Type_" and "Joystick" give
        // "Type_Joystick", the key that Terms registers.
        page.ControllerTypeTermPrefix = "Type_";
        page.ControllerPositionTermPrefix = "Position_";
        page.ControllerType = &Horizontal("Type", 300);
        page.ControllerPosition = &Horizontal("Position", 250);
        Show(page);
        return page;
    }
    // `arrows` is the text of the arrows entry in both languages. A blank such as " " makes the
    // page leave that entry out.
    void Terms(const char* arrows) {
        languages.Text("Type_Arrows", {arrows, arrows});
        languages.Text("Type_Joystick", {"Stick", "Çubuk"});
        languages.Text("Position_Right", {"Right", "Sağda"});
        languages.Text("Position_Left", {"Left", "Solda"});
        languages.Text("Position_Mixed", {"Mixed", "Karma"});
    }
};

TEST_F(MobilePageTest, SwitchingFromArrowsToTheJoystickWhileMixedIsStoredOffersTheTwoJoystickPlaces) {
    Terms("Arrows");
    settings->SetControllerType("Arrows", false, false);
    settings->SetControllerPosition("Mixed", false, false);
    SettingsMobileGameMenu& page = MobilePage();
    EXPECT_EQ(page.ControllerPosition->DataText->Text, "Mixed");
    EXPECT_EQ(page.ShownPositions().size(), 3u);

    // Arrows offer three places and the joystick two, without Mixed. The stored place is therefore
    // missing from the new list, and the selection falls back to index 0, Right.
    page.ControllerType->StepRight();
    EXPECT_EQ(page.ControllerType->DataText->Text, "Stick");
    EXPECT_EQ(page.ShownPositions(), (std::vector<std::string>{"Right", "Left"}));
    EXPECT_EQ(page.ControllerPosition->SelectedIndex(), 0);
    EXPECT_EQ(page.ControllerPosition->DataText->Text, "Right");

    page.SaveSettings();
    std::optional<GameSettingsSerializable> file = Stored();
    ASSERT_TRUE(file);
    // The file keeps the entry's name, "Joystick", and not the translated text "Stick" that the
    // row shows, so the saved choice doesn't depend on the language.
    EXPECT_EQ(file->ControllerType, "Joystick");
    EXPECT_EQ(file->ControllerPosition, "Right");
}

TEST_F(MobilePageTest, AnEntryWithoutTextIsLeftOutAndTheSelectionCountsInTheShownList) {
    Terms(" ");
    settings->SetControllerType("Joystick", false, false);
    settings->SetControllerPosition("Left", false, false);
    SettingsMobileGameMenu& page = MobilePage();
    // With Arrows left out, Joystick moves up to index 0. An index counted in the full list, where
    // it follows Arrows, would point past the end of this one.
    EXPECT_EQ(page.ShownTypes(), (std::vector<std::string>{"Joystick"}));
    EXPECT_EQ(page.ControllerType->DataText->Text, "Stick") << "index 0 of the shown list is the stored type";
    EXPECT_EQ(page.ControllerPosition->DataText->Text, "Left");
    page.SaveSettings();
    // Saving untouched rows must give back the stored type, so the index is turned into a name
    // through the shown list as well.
    EXPECT_EQ(Stored()->ControllerType, "Joystick");
}

}  // namespace
