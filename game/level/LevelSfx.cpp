#include "game/level/LevelSfx.h"

namespace GameEngine {

void PlaySfxAt(const platform::AssetPath& clip, platform::Vector3 position, float volume) {
    // No sound manager yet: the request is dropped.
    (void)clip;
    (void)position;
    (void)volume;
}

}  // namespace GameEngine
