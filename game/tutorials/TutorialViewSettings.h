#pragma once
// One hint of a tutorial strip, as authored: when it comes, how long it stays, and its text term.

#include "game/localization/LocalizedTerm.h"

namespace GameEngine {

struct TutorialViewSettings {
    float ShowDelay = 0.0f;      ///< s of game time before the hint fades in
    float ShowDuration = 3.0f;   ///< s it stays after its fade-in
    LocalizedTerm TextToShow;    ///< the hint's text
};

}  // namespace GameEngine
