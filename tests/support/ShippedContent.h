#pragma once
// Points the content folder at the repository's shipped content with every type registered, for tests that load
// the game's own scenes and templates; puts the previous folder back when the test ends.

#include <filesystem>

#include "game/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TypeRegistry.h"

namespace tesmora::test {

class ShippedContent {
public:
    ShippedContent()
        : _previousRoot(platform::ContentFolder::Root()), _previousClips(platform::AudioClip::ResourceRoot()) {
        platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
        // Clips resolve against their own folder, else against the working folder, which ctest moves to build/.
        platform::AudioClip::SetResourceRoot(std::filesystem::path(TESMORA_CONTENT_DIR) / "resources");
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
    }
    ~ShippedContent() {
        platform::ContentFolder::SetRoot(_previousRoot);
        platform::AudioClip::SetResourceRoot(_previousClips);
    }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

private:
    std::filesystem::path _previousRoot;
    std::filesystem::path _previousClips;
};

}  // namespace tesmora::test
