#pragma once
// The player's live video, audio, language and touch-control settings, as the settings manager applies them. A
// plain value: the manager fills it from the settings file and the start-up state, menus change it through the
// manager's setters.

#include <string>

#include "platform/localization/Language.h"

namespace GameEngine {

struct GameSettings {
    platform::Language Language = platform::Language::English;  ///< applied through the localization controller
    bool FullScreen = false;                                    ///< full screen instead of a window
    int ScreenResolutionWidth = 1280;                           ///< pixels
    int ScreenResolutionHeight = 720;                           ///< pixels
    int ScreenRefreshRate = 0;                                  ///< hertz; 0 = unknown; shown, never applied
    int QualityLevel = 2;                                       ///< index of the quality level, from 0 ("Low")
    float MasterVolume = 1.0f;                                  ///< 0 silent .. 1 full: the listener's volume
    float MusicVolume = 1.0f;                                   ///< 0 .. 1, the sound manager's music channel
    float SfxVolume = 1.0f;                                     ///< 0 .. 1, the sound manager's effect channel
    std::string ControllerType = "Joystick";                    ///< member name of MovementControls
    std::string ControllerPosition = "Mixed";                   ///< member name of MovementControlsPosition

    bool operator==(const GameSettings&) const = default;
};

}  // namespace GameEngine
