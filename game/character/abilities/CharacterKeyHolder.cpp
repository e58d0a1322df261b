/*
 * Finds keys by exact match in a linear search of KeyIDs; a successful use plays its sound at the
 * holder, and a failed one changes nothing.
 */
#include "game/character/abilities/CharacterKeyHolder.h"

#include <algorithm>

#include "game/sound/SoundSeam.h"
#include "platform/object/Transform.h"

namespace GameEngine {

bool CharacterKeyHolder::UseKey(std::string_view keyId) {
    auto it = std::find(KeyIDs.begin(), KeyIDs.end(), keyId);
    if (it == KeyIDs.end()) return false;
    // Erases the first match alone: of two equal keys, one stays.
    if (DestroyKeyOnUse) KeyIDs.erase(it);
    PlaySfxAt(UseKeySfx, GetTransform().Position(), UseKeySfxVolume);
    return true;
}

bool CharacterKeyHolder::HasKey(std::string_view keyId) const {
    return std::find(KeyIDs.begin(), KeyIDs.end(), keyId) != KeyIDs.end();
}

}  // namespace GameEngine
