/*
 * Builds the table through which scene content names menu components and reaches their members.
 * Each type is tied to a text name, then `Field` ties a name to a data member and `Operation` ties
 * one to a method. Everything goes into the registry passed in, and nothing is kept here. The
 * compiler checks the member pointers but not the strings, so renaming a member stops the build,
 * while changing a string silently parts it from content that still uses the old one.
 */
#include "game/menus/MenuTypes.h"

#include "game/menus/AudioMenu.h"
#include "game/menus/EventSystemNavigation.h"
#include "game/menus/FocusHelpers.h"
#include "game/menus/HorizontalSelector.h"
#include "game/menus/MobileSplashDemo.h"
#include "game/menus/OptionsMenu.h"
#include "game/menus/SplashVideoPlayer.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/ProgressLevelDisplay.h"
#include "game/menus/ProgressLockDisplay.h"
#include "game/menus/ProgressSlotDisplay.h"
#include "game/menus/SettingsGameMenu.h"
#include "game/menus/SettingsJoystickControlMenu.h"
#include "game/menus/SettingsJoystickMenu.h"
#include "game/menus/SettingsKeyboardMenu.h"
#include "game/menus/SettingsMobileGameMenu.h"
#include "game/menus/SettingsVideoMenu.h"
#include "game/menus/SliderSelector.h"
#include "game/menus/StartCorridorPauseMenu.h"
#include "game/menus/StartMenu.h"
#include "game/menus/ToggleSelector.h"
#include "game/menus/UISelector.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace GameEngine {

// Each chain runs to its semicolon, and the lines in it belong to the type that opened it. A new
// member that content should reach needs a line in its own type's chain.
void RegisterMenuTypes(platform::TypeRegistry& registry) {
    // The sound entries come in pairs, a sound and its volume, for selected, clicked, value
    // changed and cancel. Only the selected pair has a separate enabling field.
    registry.Register<EventSystemNavigation>("EventSystemNavigation")
        .Field("MenuFadeInDuration", &EventSystemNavigation::MenuFadeInDuration)
        .Field("MenuFadeOutDuration", &EventSystemNavigation::MenuFadeOutDuration)
        .Field("MenuMobile", &EventSystemNavigation::MenuMobile)
        .Field("MenuStandalone", &EventSystemNavigation::MenuStandalone)
        .Field("StartMenuMobile", &EventSystemNavigation::StartMenuMobile)
        .Field("OnSelectedSfx", &EventSystemNavigation::OnSelectedSfx)
        .Field("OnSelectedSfxVolume", &EventSystemNavigation::OnSelectedSfxVolume)
        .Field("SelectedSfxEnabled", &EventSystemNavigation::SelectedSfxEnabled)
        .Field("OnClickedSfx", &EventSystemNavigation::OnClickedSfx)
        .Field("OnClickedSfxVolume", &EventSystemNavigation::OnClickedSfxVolume)
        .Field("OnValueChangedSfx", &EventSystemNavigation::OnValueChangedSfx)
        .Field("OnValueChangedSfxVolume", &EventSystemNavigation::OnValueChangedSfxVolume)
        .Field("OnCancelSfx", &EventSystemNavigation::OnCancelSfx)
        .Field("OnCancelSfxVolume", &EventSystemNavigation::OnCancelSfxVolume)
        .Operation("ShowMenu", &EventSystemNavigation::ShowMenu)
        .Operation("PlayClick", &EventSystemNavigation::PlayClick)
        .Operation("PlayBack", &EventSystemNavigation::PlayBack);

    // A plain page (options, credits) is the base itself; the start and pause pages add their operations.
    registry.Register<EventSystemNavigationMenu>("EventSystemNavigationMenu")
        .Field("FocusLastSelected", &EventSystemNavigationMenu::FocusLastSelected)
        .Field("OnCancelAction", &EventSystemNavigationMenu::OnCancelAction)
        .Field("LastSelectedObject", &EventSystemNavigationMenu::LastSelectedObject)
        .Field("NavigatedFrom", &EventSystemNavigationMenu::NavigatedFrom)
        .Operation("OnCancelActionTriggered", &EventSystemNavigationMenu::OnCancelActionTriggered)
        .Operation("ShowMenu", &EventSystemNavigationMenu::ShowMenu)
        .Operation("ShowFirstMenu", &EventSystemNavigationMenu::ShowFirstMenu)
        .Operation("PlayClick", &EventSystemNavigationMenu::PlayClick)
        .Operation("PlayBack", &EventSystemNavigationMenu::PlayBack);
    // Only operations are added here; the fields shared by pages are listed once, on
    // EventSystemNavigationMenu above.
    registry.Register<StartMenu>("StartMenu")
        .Operation("StartGame", &StartMenu::StartGame)
        .Operation("LoadCredits", &StartMenu::LoadCredits)
        .Operation("LoadLevel", &StartMenu::LoadLevel)
        .Operation("QuitGame", &StartMenu::QuitGame);
    // These four methods are virtual, and a call through a member pointer still dispatches
    // virtually. A subclass that overrides ResumeGame therefore gets its own version run, although
    // the pointer names PauseMenu.
    registry.Register<PauseMenu>("PauseMenu")
        .Operation("ResumeGame", &PauseMenu::ResumeGame)
        .Operation("SelectLevel", &PauseMenu::SelectLevel)
        .Operation("RestartLevel", &PauseMenu::RestartLevel)
        .Operation("QuitToMenu", &PauseMenu::QuitToMenu);
    // Registered by name alone, with no fields or operations listed for it.
    registry.Register<StartCorridorPauseMenu>("StartCorridorPauseMenu");

    // The option pages: each rereads the stored settings when shown.
    registry.Register<OptionsMenu>("OptionsMenu");
    // This page holds the language entries as well as the display ones, each kind of text having
    // its own term prefix.
    registry.Register<SettingsGameMenu>("SettingsGameMenu")
        .Field("QualityTermPrefix", &SettingsGameMenu::QualityTermPrefix)
        .Field("LanguageTermPrefix", &SettingsGameMenu::LanguageTermPrefix)
        .Field("LanguageControl", &SettingsGameMenu::LanguageControl)
        .Field("FullScreenToggle", &SettingsGameMenu::FullScreenToggle)
        .Field("ResolutionDropdown", &SettingsGameMenu::ResolutionDropdown)
        .Field("QualityDropdown", &SettingsGameMenu::QualityDropdown)
        .Field("ApplyButton", &SettingsGameMenu::ApplyButton)
        .Operation("RedrawUI", &SettingsGameMenu::RedrawUI)
        .Operation("SaveSettings", &SettingsGameMenu::SaveSettings);
    // The same list as SettingsGameMenu without LanguageTermPrefix and LanguageControl. The
    // pointers name this class's own members, so a field added to one page does not appear on the
    // other.
    registry.Register<SettingsVideoMenu>("SettingsVideoMenu")
        .Field("QualityTermPrefix", &SettingsVideoMenu::QualityTermPrefix)
        .Field("FullScreenToggle", &SettingsVideoMenu::FullScreenToggle)
        .Field("ResolutionDropdown", &SettingsVideoMenu::ResolutionDropdown)
        .Field("QualityDropdown", &SettingsVideoMenu::QualityDropdown)
        .Field("ApplyButton", &SettingsVideoMenu::ApplyButton)
        .Operation("RedrawUI", &SettingsVideoMenu::RedrawUI)
        .Operation("SaveSettings", &SettingsVideoMenu::SaveSettings);
    // Unlike the video page, this one lists no ApplyButton, only the three volume controls and the
    // two operations.
    registry.Register<AudioMenu>("AudioMenu")
        .Field("MasterVolume", &AudioMenu::MasterVolume)
        .Field("MusicVolume", &AudioMenu::MusicVolume)
        .Field("SoundVolume", &AudioMenu::SoundVolume)
        .Operation("RedrawUI", &AudioMenu::RedrawUI)
        .Operation("SaveSettings", &AudioMenu::SaveSettings);
    // Repeats the three volume names of AudioMenu and adds the controller's type and position,
    // each with a term prefix of its own.
    registry.Register<SettingsMobileGameMenu>("SettingsMobileGameMenu")
        .Field("ControllerTypeTermPrefix", &SettingsMobileGameMenu::ControllerTypeTermPrefix)
        .Field("ControllerPositionTermPrefix", &SettingsMobileGameMenu::ControllerPositionTermPrefix)
        .Field("MasterVolume", &SettingsMobileGameMenu::MasterVolume)
        .Field("MusicVolume", &SettingsMobileGameMenu::MusicVolume)
        .Field("SoundVolume", &SettingsMobileGameMenu::SoundVolume)
        .Field("ControllerType", &SettingsMobileGameMenu::ControllerType)
        .Field("ControllerPosition", &SettingsMobileGameMenu::ControllerPosition)
        .Operation("RedrawUI", &SettingsMobileGameMenu::RedrawUI)
        .Operation("SaveSettings", &SettingsMobileGameMenu::SaveSettings);

    // The remapping pages: rows are the key-binding displays under the page.
    registry.RegisterBase<SettingsRemapMenu>("SettingsRemapMenu")
        .Field("ForbiddenActions", &SettingsRemapMenu::ForbiddenActions)
        .Field("FocusFirstRow", &SettingsRemapMenu::FocusFirstRow)
        .Operation("RedrawUI", &SettingsRemapMenu::RedrawUI)
        .Operation("ResetSettings", &SettingsRemapMenu::ResetSettings)
        .Operation("SaveSettings", &SettingsRemapMenu::SaveSettings);
    // Nothing is listed for the keyboard page itself; the entries shared by remapping pages are on
    // SettingsRemapMenu just above.
    registry.Register<SettingsKeyboardMenu>("SettingsKeyboardMenu");
    // Adds a pair of views, one for when a controller exists and one for when it does not.
    registry.Register<SettingsJoystickMenu>("SettingsJoystickMenu")
        .Field("ControllerExistsView", &SettingsJoystickMenu::ControllerExistsView)
        .Field("ControllerNotExistsView", &SettingsJoystickMenu::ControllerNotExistsView);
    // Has the same pair of views as the joystick page, but lists its own RedrawUI and no reset or
    // save operation.
    registry.Register<SettingsJoystickControlMenu>("SettingsJoystickControlMenu")
        .Field("ControllerExistsView", &SettingsJoystickControlMenu::ControllerExistsView)
        .Field("ControllerNotExistsView", &SettingsJoystickControlMenu::ControllerNotExistsView)
        .Field("LocalizedControlMapPrefix", &SettingsJoystickControlMenu::LocalizedControlMapPrefix)
        .Operation("RedrawUI", &SettingsJoystickControlMenu::RedrawUI);

    // The five types from here to SelectionBase are registered by name alone, so this table offers
    // content nothing to set on them.
    registry.Register<EventSystemSelector>("EventSystemSelector");
    registry.Register<EventSystemDefaultFocus>("EventSystemDefaultFocus");
    registry.Register<GetFocusOnEnable>("GetFocusOnEnable");
    registry.Register<UISelection>("UISelection");
    registry.Register<SelectionBase>("SelectionBase");
    // On an inner part of a selector row, MenuSelector::SetSelectors overwrites ObjectToTrigger
    // with the row's own button when the row starts. A value set in content therefore lasts only
    // on a UISelector outside such a row.
    registry.Register<UISelector>("UISelector").Field("ObjectToTrigger", &UISelector::ObjectToTrigger);
    // Content supplies just the text and the two arrows. The list of texts, the starting index and
    // the change callback are passed to Initialize by code, so they have no entry here.
    registry.Register<HorizontalSelector>("HorizontalSelector")
        .Field("DataText", &HorizontalSelector::DataText)
        .Field("LeftButton", &HorizontalSelector::LeftButton)
        .Field("RightButton", &HorizontalSelector::RightButton);
    // Uses the same two arrow names as HorizontalSelector, and adds the slider, its value text and
    // the step settings.
    registry.Register<SliderSelector>("SliderSelector")
        .Field("SliderControl", &SliderSelector::SliderControl)
        .Field("SliderValueText", &SliderSelector::SliderValueText)
        .Field("LeftButton", &SliderSelector::LeftButton)
        .Field("RightButton", &SliderSelector::RightButton)
        .Field("ReturnsNormalizedValue", &SliderSelector::ReturnsNormalizedValue)
        .Field("SliderStep", &SliderSelector::SliderStep);
    // The single field is the inner control. The row's own button is not listed because
    // MenuSelector::Start looks it up on the row's object.
    registry.Register<ToggleSelector>("ToggleSelector").Field("ToggleButton", &ToggleSelector::ToggleButton);
    // As with the toggle row, ButtonControl is the part inside the row and not the button that
    // holds the selection.
    registry.Register<ButtonSelector>("ButtonSelector").Field("ButtonControl", &ButtonSelector::ButtonControl);

    // A plain value type and not a component, hence `Struct`: it is the element type of the
    // SplashSprites list below. ShownTime is in seconds and starts at 1.
    registry.Struct<MobileSplashDemo::MobileSplashImage>("MobileSplashImage")
        .Field("ShownImage", &MobileSplashDemo::MobileSplashImage::ShownImage)
        .Field("ShownTime", &MobileSplashDemo::MobileSplashImage::ShownTime);
    // All durations are in seconds. With SplashSprites left empty only LoadSceneAfterDelay counts,
    // since the sequence then skips StartDelay and the fades. With SceneToLoad left empty an error
    // is logged and no scene follows.
    registry.Register<MobileSplashDemo>("MobileSplashDemo")
        .Field("SceneToLoad", &MobileSplashDemo::SceneToLoad)
        .Field("LoadSceneAfterDelay", &MobileSplashDemo::LoadSceneAfterDelay)
        .Field("SplashImage", &MobileSplashDemo::SplashImage)
        .Field("SplashSprites", &MobileSplashDemo::SplashSprites)
        .Field("FadeInDuration", &MobileSplashDemo::FadeInDuration)
        .Field("FadeOutDuration", &MobileSplashDemo::FadeOutDuration)
        .Field("TimeBetweenImages", &MobileSplashDemo::TimeBetweenImages)
        .Field("StartDelay", &MobileSplashDemo::StartDelay);

    // SceneToLoad and LoadSceneAfterDelay carry the same names as on MobileSplashDemo, but they
    // are separate members and have to be set on each splash.
    registry.Register<SplashVideoPlayer>("SplashVideoPlayer")
        .Field("PlayOnAwake", &SplashVideoPlayer::PlayOnAwake)
        .Field("PlayOnEnable", &SplashVideoPlayer::PlayOnEnable)
        .Field("PlayDelay", &SplashVideoPlayer::PlayDelay)
        .Field("SceneToLoad", &SplashVideoPlayer::SceneToLoad)
        .Field("LoadSceneAfterDelay", &SplashVideoPlayer::LoadSceneAfterDelay)
        .Operation("StartPlaying", &SplashVideoPlayer::StartPlaying);

    // Both names are required: ProgressLevelDisplay logs an error and hides an item if either is
    // empty or if the pair matches no known scene.
    registry.Register<ProgressLevelItemDisplay>("ProgressLevelItemDisplay")
        .Field("WingName", &ProgressLevelItemDisplay::WingName)
        .Field("SceneName", &ProgressLevelItemDisplay::SceneName);
    // Needs no list of items from content, because it collects them from the objects below it each
    // time it is enabled.
    registry.Register<ProgressLevelDisplay>("ProgressLevelDisplay");
    // The lock's icon, button and material are listed once here and not again on the wing and
    // scene displays that follow.
    registry.RegisterBase<ProgressLockDisplay>("ProgressLockDisplay")
        .Field("LockedIcon", &ProgressLockDisplay::LockedIcon)
        .Field("PlayButton", &ProgressLockDisplay::PlayButton)
        .Field("OffMaterial", &ProgressLockDisplay::OffMaterial);
    // Identifies its wing by name only; the preview is a separate entry.
    registry.Register<ProgressWingDisplay>("ProgressWingDisplay")
        .Field("WingName", &ProgressWingDisplay::WingName)
        .Field("WingPreview", &ProgressWingDisplay::WingPreview);
    // Lists a WingDisplay beside its SceneName but no WingName, unlike ProgressLevelItemDisplay,
    // which carries both names itself.
    registry.Register<ProgressSceneDisplay>("ProgressSceneDisplay")
        .Field("SceneName", &ProgressSceneDisplay::SceneName)
        .Field("WingDisplay", &ProgressSceneDisplay::WingDisplay)
        .Field("ScenePreview", &ProgressSceneDisplay::ScenePreview)
        .Operation("LoadScene", &ProgressSceneDisplay::LoadScene);
    // The parts of one slot row; the display registered next refers to a template for such rows.
    registry.Register<ProgressSlotDisplayItem>("ProgressSlotDisplayItem")
        .Field("Slot", &ProgressSlotDisplayItem::Slot)
        .Field("Title", &ProgressSlotDisplayItem::Title)
        .Field("LastPlayedDateTime", &ProgressSlotDisplayItem::LastPlayedDateTime)
        .Field("ClearProgress", &ProgressSlotDisplayItem::ClearProgress);
    // OnSlotClick goes through `Field`, so it is a data member that content can fill, whereas a
    // method would be an `Operation`.
    registry.Register<ProgressSlotDisplay>("ProgressSlotDisplay")
        .Field("SlotDisplayTemplate", &ProgressSlotDisplay::SlotDisplayTemplate)
        .Field("OnSlotClick", &ProgressSlotDisplay::OnSlotClick);
}

}  // namespace GameEngine
