#pragma once
// How one speaker's speech box looks and where it floats: the zone has one set, the player who talks to it
// another. Authored as a plain record inside a dialogue zone.

#include <cstdint>

#include "game/localization/LocalizedTerm.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

struct DialogueBoxProperties {
    /// Colour of the panel and its arrow once the box has faded in.
    platform::Color TextBackgroundColor = platform::Color::Black();
    /// Colour of the message once the box has faded in.
    platform::Color TextColor = platform::Color::White();
    /// false hides the arrow under the panel.
    bool ArrowVisible = true;
    /// Term naming the message's font in each language; empty keeps the box's own font.
    LocalizedTerm TextFont;
    /// Canvas units per em; 0 keeps the box's own size.
    int32_t TextSize = 20;
    /// Where the message sits in the panel.
    platform::TextAlignment Alignment = platform::TextAlignment::UpperLeft;
    /// World units from the top centre of the speaker's collider to the box.
    platform::Vector3 PositionOffset{};
    /// The box follows its speaker while shown (false: it stays where it appeared).
    bool BoxesFollowZone = true;
};

}  // namespace GameEngine
