#pragma once
// What the audio world tells a sound device: voices (one playing clip each) start, stop, pause, change volume,
// pitch, looping, place or fade, and jump; the listener's pose and master gain apply to every voice. Play time is
// kept by the audio world, not the device, so that a clip ends on the same frame with or without a device; a
// backend only makes the sound. Per-frame calls carry plain values and must not allocate.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSpatial.h"
#include "platform/math/Vector3.h"

namespace platform {

using AudioVoiceId = uint32_t;

struct AudioVoiceStart {
    AudioVoiceId Voice = 0;                 ///< unique per started voice, never 0
    std::shared_ptr<AudioClip> Clip;        ///< never null
    float Time = 0.0f;                      ///< s into the clip to start from
    float Volume = 1.0f;                    ///< the voice's linear gain: source, one-shot scale, buses (0 when muted);
                                            ///< the listener's gain and the distance fade come on top
    float Pitch = 1.0f;                     ///< playback rate, > 0
    bool Loop = false;                      ///< wrap at the end instead of stopping
    bool OneShot = false;                   ///< a fire-and-forget voice from PlayOneShot
    Vector3 Position;                       ///< world position of the source (ignored while Spatial.Blend is 0)
    AudioSpatial Spatial;                   ///< how it pans and fades with distance
    std::string_view Source;                ///< name of the source's object, for logs and summaries
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void StartVoice(const AudioVoiceStart& start) = 0;
    // Also sent when a clip reaches its end, so the device never plays past the world's idea of time.
    virtual void StopVoice(AudioVoiceId voice) = 0;
    virtual void PauseVoice(AudioVoiceId voice, bool paused) = 0;
    virtual void SetVoiceVolume(AudioVoiceId voice, float volume) = 0;
    virtual void SetVoicePitch(AudioVoiceId voice, float pitch) = 0;
    virtual void SetVoiceLoop(AudioVoiceId voice, bool loop) = 0;
    virtual void SeekVoice(AudioVoiceId voice, float time) = 0;
    // Sent when the source moved since the last frame.
    virtual void SetVoicePosition(AudioVoiceId voice, Vector3 position) = 0;
    // Sent when the source's blend or roll-off changed.
    virtual void SetVoiceSpatial(AudioVoiceId voice, const AudioSpatial& spatial) = 0;
    // Sent at the start and whenever the listener moved or turned.
    virtual void SetListenerPose(const AudioListenerPose& pose) = 0;
    // The master volume, 0 to 1, over every voice.
    virtual void SetMasterGain(float gain) = 0;
};

}  // namespace platform
