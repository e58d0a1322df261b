#include "game/settings/PermittedJoystickKeys.h"

namespace GameEngine {

const PermittedJoystickKeys::Table& PermittedJoystickKeys::Keys() {
    // The triggers are axes 4 and 5; the face buttons and shoulders are buttons 0 to 5 of the standard pad.
    static const Table table = {
        {"Axis 4", "LT"},   {"Axis 5", "RT"},   {"Button 0", "A"},  {"Button 1", "B"},
        {"Button 2", "X"},  {"Button 3", "Y"},  {"Button 4", "LB"}, {"Button 5", "RB"},
    };
    return table;
}

std::optional<std::string> PermittedJoystickKeys::TextOf(std::string_view elementName) {
    const Table& keys = Keys();
    auto it = keys.find(elementName);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

}  // namespace GameEngine
