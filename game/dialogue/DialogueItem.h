#pragma once
// One message of a dialogue: its term, who says it, how long it stays when it advances by itself, and the calls
// authored to run once it has been shown.

#include "game/localization/LocalizedTerm.h"
#include "platform/scene/ActionList.h"

namespace GameEngine {

struct DialogueItem {
    /// Term of the message in the language source.
    LocalizedTerm Text;
    /// true: the zone speaks (its box properties); false: the player who used the zone speaks.
    bool OwnerOfDialogue = true;
    /// Use MessageDuration below instead of the zone's.
    bool UseCustomMessageDuration = false;
    /// Seconds of game time the message stays when it advances by itself.
    float MessageDuration = 3.0f;
    /// An automatic advance may be cut short by the interact button...
    bool Skippable = false;
    /// ...once this many seconds have passed since the message started waiting.
    float SkippableAfter = 1.0f;
    /// Run when the next message (or the end of the list) takes this one's place.
    platform::ActionList DialogueShown;
};

}  // namespace GameEngine
