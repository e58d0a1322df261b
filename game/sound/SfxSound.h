#pragma once
// One effect the sound manager tracks, so that volume changes and pause muting reach it while it plays.

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/object/Ref.h"

namespace GameEngine {

struct SfxSound {
    platform::Ref<platform::AudioSource> SoundSfx;  ///< the playing source; reads as none once destroyed
    float VolumeScale = 1.0f;                       ///< the caller's factor on the effect volume, 0..1
    // Tells two plays of one source apart, so the delayed stop of an earlier play leaves a later one alone.
    std::uint32_t PlayId = 0;
};

}  // namespace GameEngine
