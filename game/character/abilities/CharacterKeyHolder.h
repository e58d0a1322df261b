#pragma once
// The keys a character carries: identifiers that locked trigger zones ask for and may use up.

#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/scene/AssetPath.h"

namespace GameEngine {

class CharacterKeyHolder : public platform::Component {
public:
    /// A used key is taken out of KeyIDs.
    bool DestroyKeyOnUse = false;
    /// The keys held; an identifier may be held more than once.
    std::vector<std::string> KeyIDs;
    /// Sound played where the holder is when a locked zone takes one of its keys; empty for none.
    platform::AssetPath UseKeySfx;
    /// 0..1, volume of UseKeySfx.
    float UseKeySfxVolume = 1.0f;

    // True when a key equal to `keyId` (exact, case-sensitive) is held; with DestroyKeyOnUse that one entry
    // is removed.
    bool UseKey(std::string_view keyId);
    bool HasKey(std::string_view keyId) const;
};

}  // namespace GameEngine
