/*
 * Answers key questions by a linear search of KeyIDs; of the two methods only UseKey can shorten
 * the list, by the first match.
 */
#include "game/character/abilities/CharacterKeyHolder.h"

#include <algorithm>

namespace GameEngine {

bool CharacterKeyHolder::UseKey(std::string_view keyId) {
    auto it = std::find(KeyIDs.begin(), KeyIDs.end(), keyId);
    if (it == KeyIDs.end()) return false;
    if (DestroyKeyOnUse) KeyIDs.erase(it);
    return true;
}

bool CharacterKeyHolder::HasKey(std::string_view keyId) const {
    return std::find(KeyIDs.begin(), KeyIDs.end(), keyId) != KeyIDs.end();
}

}  // namespace GameEngine
