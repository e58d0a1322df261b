#pragma once
// The pad elements the player may assign from the pad remapping menu, named as the input service names them
// (element type, a blank, element index: "Button 0", "Axis 4"), with the pad's own label shown for each.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace GameEngine {

class PermittedJoystickKeys {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Built on first use.
    static const Table& Keys();
    static bool Contains(std::string_view elementName) { return Keys().count(elementName) > 0; }
    // The text shown for a permitted element; none for any other name.
    static std::optional<std::string> TextOf(std::string_view elementName);
};

}  // namespace GameEngine
