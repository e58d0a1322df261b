#pragma once
// Asks the sound manager to play a one-shot sound effect.

#include <memory>
#include <utility>

namespace platform {
class AudioClip;
}

namespace GameEngine {

struct SfxEvent {
    // Clips are shared resources, not scene objects, so the record shares the clip rather than naming it weakly.
    std::shared_ptr<platform::AudioClip> ClipToPlay;
    float VolumeScale;

    SfxEvent(std::shared_ptr<platform::AudioClip> clipToPlay, float volumeScale)
        : ClipToPlay(std::move(clipToPlay)), VolumeScale(volumeScale) {}
};

}  // namespace GameEngine
