/*
 * Describes the fader, the GUI manager and the touch enumerations to the type registry, pairing
 * each authored name with a C++ member. A field entry exposes a data member and an operation entry
 * exposes a method that authored actions can call. The enumerations come first, as the manager's
 * SetMobileControlsActive takes them as arguments, and the bar types are added at the end by their
 * own function.
 */
#include "game/ui/UITypes.h"

#include "game/input/MovementControls.h"
#include "game/ui/AmmoDisplay.h"
#include "game/ui/BarTypes.h"
#include "game/ui/GEFader.h"
#include "game/ui/GEProgressBar.h"
#include "game/ui/GUIManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

void RegisterUITypes(platform::TypeRegistry& registry) {
    // The touch schemes belong to input, but the GUI manager's operations take them, so they are known here
    // already; the input manager's registration names them the same way.
    registry.Enum<MovementControls>("MovementControls",
                                    {{"Joystick", MovementControls::Joystick}, {"Arrows", MovementControls::Arrows}});
    // For the stick, Mixed and Right bring up the same group in GUIManager, while the arrows have
    // a separate group for each of these three values.
    registry.Enum<MovementControlsPosition>("MovementControlsPosition",
                                            {{"Mixed", MovementControlsPosition::Mixed},
                                             {"Right", MovementControlsPosition::Right},
                                             {"Left", MovementControlsPosition::Left}});

    // The string is the name that scenes and templates use, and the member pointer is what it
    // reaches. Only this line ties the two, so renaming a member leaves authored data valid as
    // long as the string stays the same.
    registry.Register<GEFader>("GEFader")
        .Field("Unscaled", &GEFader::Unscaled)
        .Operation("EnableFader", &GEFader::EnableFader)
        .Operation("DisableFader", &GEFader::DisableFader)
        .Operation("StopFading", &GEFader::StopFading);

    // SetPauseSequence is not offered as an operation: authored actions pause through SetPause,
    // which stops a sequence still running before it starts another.
    registry.Register<GUIManager>("GUIManager")
        .Field("HUD", &GUIManager::HUD)
        .Field("HealthBars", &GUIManager::HealthBars)
        .Field("JetPackBars", &GUIManager::JetPackBars)
        .Field("AmmoDisplays", &GUIManager::AmmoDisplays)
        .Field("PauseScreen", &GUIManager::PauseScreen)
        .Field("PauseScreenIntroFadeDuration", &GUIManager::PauseScreenIntroFadeDuration)
        .Field("PauseScreenOutroFadeDuration", &GUIManager::PauseScreenOutroFadeDuration)
        .Field("TimeSplash", &GUIManager::TimeSplash)
        .Field("Controls", &GUIManager::Controls)
        .Field("Buttons", &GUIManager::Buttons)
        .Field("ArrowsMixed", &GUIManager::ArrowsMixed)
        .Field("ArrowsLeft", &GUIManager::ArrowsLeft)
        .Field("ArrowsRight", &GUIManager::ArrowsRight)
        .Field("JoystickLeft", &GUIManager::JoystickLeft)
        .Field("JoystickRight", &GUIManager::JoystickRight)
        .Field("PointsText", &GUIManager::PointsText)
        .Field("LevelText", &GUIManager::LevelText)
        .Field("LevelTextStartDelay", &GUIManager::LevelTextStartDelay)
        .Field("LevelTextFadeDuration", &GUIManager::LevelTextFadeDuration)
        .Field("LevelTextShownDuration", &GUIManager::LevelTextShownDuration)
        .Field("PointsPattern", &GUIManager::PointsPattern)
        .Operation("SetHUDActive", &GUIManager::SetHUDActive)
        .Operation("SetAvatarActive", &GUIManager::SetAvatarActive)
        .Operation("SetMobileControlsActive", &GUIManager::SetMobileControlsActive)
        .Operation("SetPause", &GUIManager::SetPause)
        .Operation("SetJetpackBar", &GUIManager::SetJetpackBar)
        .Operation("SetAmmoDisplays", &GUIManager::SetAmmoDisplays)
        .Operation("SetTimeSplash", &GUIManager::SetTimeSplash)
        .Operation("RefreshPoints", &GUIManager::RefreshPoints)
        .Operation("SetLevelName", &GUIManager::SetLevelName)
        .Operation("HideLevelName", &GUIManager::HideLevelName)
        .Operation("ShowLevelName", &GUIManager::ShowLevelName);

    // Called from here so that one call to RegisterUITypes covers the bar types too.
    RegisterBarTypes(registry);
}

}  // namespace GameEngine
