#pragma once
// One row of the music table: a clip and the scenes it plays in.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace GameEngine {

struct SceneBackgroundMusic {
    std::shared_ptr<platform::AudioClip> SoundClip;  ///< the music; none makes the row match nothing
    std::vector<std::string> Scenes;                 ///< scene names, compared exactly
};

}  // namespace GameEngine
