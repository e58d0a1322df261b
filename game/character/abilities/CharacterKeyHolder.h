#pragma once
// The keys a character carries: identifiers that locked trigger zones ask for and may use up.

#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"

namespace GameEngine {

class CharacterKeyHolder : public platform::Component {
public:
    /// A used key is taken out of KeyIDs.
    bool DestroyKeyOnUse = false;
    /// The keys held; an identifier may be held more than once.
    std::vector<std::string> KeyIDs;

    // True when a key equal to `keyId` (exact, case-sensitive) is held; with DestroyKeyOnUse that one entry
    // is removed.
    bool UseKey(std::string_view keyId);
    bool HasKey(std::string_view keyId) const;
};

}  // namespace GameEngine
