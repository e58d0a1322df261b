#pragma once
// One audio source an effect player plays, with the volume it was authored at (the scale the sound manager
// multiplies the effect volume by).

#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

namespace GameEngine {

struct SoundToPlay {
    platform::Ref<platform::AudioSource> SfxSource;  ///< a source on the player's own object
    float Volume = 1.0f;                             ///< the source's own volume when captured, 0..1
};

}  // namespace GameEngine
