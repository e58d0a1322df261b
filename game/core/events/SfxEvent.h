#pragma once
// Asks the sound manager to play a one-shot sound effect.

#include <utility>

#include "platform/object/Ref.h"

namespace platform {
class AudioClip;
}

namespace GameEngine {

struct SfxEvent {
    platform::Ref<platform::AudioClip> ClipToPlay;
    float VolumeScale;

    SfxEvent(platform::Ref<platform::AudioClip> clipToPlay, float volumeScale)
        : ClipToPlay(std::move(clipToPlay)), VolumeScale(volumeScale) {}
};

}  // namespace GameEngine
