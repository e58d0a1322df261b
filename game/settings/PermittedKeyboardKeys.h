#pragma once
// The keys the player may assign from the keyboard remapping menu, by the input service's key identifier name,
// with the short text shown for each: the letters and digits as they are, Space as "SPC". Nothing else may be
// bound there (arrows, Enter and Escape drive the menus themselves).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace GameEngine {

class PermittedKeyboardKeys {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Built on first use.
    static const Table& Keys();
    static bool Contains(std::string_view keyName) { return Keys().count(keyName) > 0; }
    // The text shown for a permitted key; none for any other name.
    static std::optional<std::string> TextOf(std::string_view keyName);
};

}  // namespace GameEngine
