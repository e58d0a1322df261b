#pragma once
// The backend of headless runs and tests: makes no sound, remembers every voice it was asked to start and what
// happened to it since, so tests and run summaries can tell what the game would have played.

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct NullAudioVoice {
    AudioVoiceId Voice = 0;
    std::string Clip;             ///< clip name
    std::string Source;           ///< name of the source's object
    float StartTime = 0.0f;       ///< s into the clip it started at
    float Volume = 0.0f;          ///< latest linear gain
    float Pitch = 1.0f;           ///< latest pitch
    bool Loop = false;            ///< latest looping flag
    bool OneShot = false;
    bool Paused = false;
    bool Playing = true;          ///< false once stopped
    uint64_t StartFrame = 0;      ///< engine frame of the start
    uint64_t StopFrame = 0;       ///< engine frame of the stop, 0 while playing
};

class NullAudioBackend : public AudioBackend {
public:
    void StartVoice(const AudioVoiceStart& start) override;
    void StopVoice(AudioVoiceId voice) override;
    void PauseVoice(AudioVoiceId voice, bool paused) override;
    void SetVoiceVolume(AudioVoiceId voice, float volume) override;
    void SetVoicePitch(AudioVoiceId voice, float pitch) override;
    void SetVoiceLoop(AudioVoiceId voice, bool loop) override;
    void SeekVoice(AudioVoiceId voice, float time) override;

    // Every voice started, in start order.
    const std::vector<NullAudioVoice>& Voices() const { return _voices; }
    const NullAudioVoice* Find(AudioVoiceId voice) const;
    // The latest voice started with that clip name, or nullptr.
    const NullAudioVoice* FindByClip(std::string_view clip) const;
    int PlayingCount() const;
    void Clear() { _voices.clear(); }

private:
    NullAudioVoice* Get(AudioVoiceId voice);
    std::vector<NullAudioVoice> _voices;
};

}  // namespace platform
