#pragma once
// The game's authored wing and scene list, content/progress/Wings.json: every wing and level in play order with
// their initial flags. It is the default of the progress manager's authored list; a bad entry is reported (file,
// entry, field, what was expected) and left out, so a content mistake never stops the game.

#include <filesystem>
#include <string_view>
#include <vector>

#include "game/level/progress/ProgressWing.h"

namespace GameEngine {

class ProgressContent {
public:
    ProgressContent() = delete;

    /// The list's file, under the content root.
    static constexpr std::string_view FileName = "progress/Wings.json";

    // The wings described by `json`; `source` names the file in error lines. Empty (with an error) when the text
    // is not a list of wings at all.
    static std::vector<ProgressWing> Parse(std::string_view json, std::string_view source);
    // The same for a file; a missing or unreadable file is one error line and an empty list.
    static std::vector<ProgressWing> LoadFile(const std::filesystem::path& file);
    // The list of the current content root, read once per root (and re-read when the root changes).
    static std::vector<ProgressWing> Authored();
};

}  // namespace GameEngine
