#pragma once
// Points the content folder at the repository's shipped content with every type registered, for tests that load
// the game's own scenes and templates; puts the previous folder back when the test ends.

#include <filesystem>

#include "game/GameTypes.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TypeRegistry.h"

namespace tesmora::test {

class ShippedContent {
public:
    ShippedContent() : _previousRoot(platform::ContentFolder::Root()) {
        platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
    }
    ~ShippedContent() { platform::ContentFolder::SetRoot(_previousRoot); }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

private:
    std::filesystem::path _previousRoot;
};

}  // namespace tesmora::test
