/*
 * Holds the 37 assignable keys (26 letters, 10 digits and Space) in a table that Keys fills on its
 * first call and TextOf searches.
 */
#include "game/settings/PermittedKeyboardKeys.h"

namespace GameEngine {

const PermittedKeyboardKeys::Table& PermittedKeyboardKeys::Keys() {
    static const Table table = [] {
        Table t;
        for (char c = 'A'; c <= 'Z'; ++c) t.emplace(std::string(1, c), std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) t.emplace(std::string(1, c), std::string(1, c));
        t.emplace("Space", "SPC");
        return t;
    }();
    return table;
}

std::optional<std::string> PermittedKeyboardKeys::TextOf(std::string_view keyName) {
    const Table& keys = Keys();
    // The match is exact, so "a" or "space" finds nothing.
    auto it = keys.find(keyName);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

}  // namespace GameEngine
