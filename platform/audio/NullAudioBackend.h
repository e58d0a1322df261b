#pragma once
// The backend of headless runs and tests: makes no sound, remembers every voice it was asked to start and what
// happened to it since, so tests and run summaries can tell what the game would have played. It works out the
// level a voice would be heard at with the same distance formula a device uses.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct NullAudioVoice {
    AudioVoiceId Voice = 0;
    std::string_view Clip;        ///< clip name, viewed in ClipData (a voice copies no text, so starting one allocates nothing)
    std::shared_ptr<AudioClip> ClipData;
    std::string Source;           ///< name of the source's object
    float StartTime = 0.0f;       ///< s into the clip it started at
    float Volume = 0.0f;          ///< latest level heard: Gain x master gain x distance gain
    float Gain = 0.0f;            ///< latest gain of the voice itself, as sent
    float Pitch = 1.0f;           ///< latest pitch
    bool Loop = false;            ///< latest looping flag
    bool OneShot = false;
    bool Paused = false;
    bool Playing = true;          ///< false once stopped
    Vector3 Position;             ///< latest position
    AudioSpatial Spatial;         ///< latest blend and roll-off
    uint64_t StartFrame = 0;      ///< engine frame of the start
    uint64_t StopFrame = 0;       ///< engine frame of the stop, 0 while playing
    int Starts = 1;               ///< starts this entry stands for: a full history folds a clip's stopped voices into its latest
};

class NullAudioBackend : public AudioBackend {
public:
    // Room for a long run's voices up front, so that starting one in a steady frame allocates nothing; once the
    // room is full the stopped voices fold (see Starts), so an hour of shots stays within it.
    NullAudioBackend() { _voices.reserve(Room); }
    static constexpr std::size_t Room = 1024;
    void StartVoice(const AudioVoiceStart& start) override;
    void StopVoice(AudioVoiceId voice) override;
    void PauseVoice(AudioVoiceId voice, bool paused) override;
    void SetVoiceVolume(AudioVoiceId voice, float volume) override;
    void SetVoicePitch(AudioVoiceId voice, float pitch) override;
    void SetVoiceLoop(AudioVoiceId voice, bool loop) override;
    void SeekVoice(AudioVoiceId voice, float time) override;
    void SetVoicePosition(AudioVoiceId voice, Vector3 position) override;
    void SetVoiceSpatial(AudioVoiceId voice, const AudioSpatial& spatial) override;
    void SetListenerPose(const AudioListenerPose& pose) override;
    void SetMasterGain(float gain) override;

    // Every voice started, in start order; after a fold, the stopped ones of a clip are its latest (Starts counts).
    const std::vector<NullAudioVoice>& Voices() const { return _voices; }
    const NullAudioVoice* Find(AudioVoiceId voice) const;
    // The latest voice started with that clip name, or nullptr.
    const NullAudioVoice* FindByClip(std::string_view clip) const;
    int PlayingCount() const;
    void Clear() {
        _voices.clear();
        _firstPlaying = 0;
    }

    const AudioListenerPose& ListenerPose() const { return _listener; }
    float MasterGain() const { return _masterGain; }

private:
    NullAudioVoice* Get(AudioVoiceId voice);
    void Level(NullAudioVoice& v) const;
    // Re-levels the voices still playing when the ears or the master gain change.
    void LevelPlaying();
    // Folds each clip's stopped voices into its latest stopped one, in place.
    void Fold();
    std::vector<NullAudioVoice> _voices;
    size_t _firstPlaying = 0;     // every voice before it has stopped: a long run does not walk its whole history
    AudioListenerPose _listener;
    float _masterGain = 1.0f;
};

}  // namespace platform
