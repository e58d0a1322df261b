#pragma once
// One use's worth of a dialogue zone: the messages in order and the calls authored for its end.

#include <vector>

#include "game/dialogue/DialogueItem.h"
#include "platform/scene/ActionList.h"

namespace GameEngine {

struct DialogueList {
    /// The messages, shown in order; an empty list ends at once.
    std::vector<DialogueItem> Dialogues;
    /// Run when the last message of the list has been shown.
    platform::ActionList DialogueListShown;
};

}  // namespace GameEngine
