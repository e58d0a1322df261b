#pragma once
// Makes the audio world's voices heard through SDL_mixer: each voice plays its clip's samples (WAV or Ogg, decoded
// once per clip and shared) on a mixer channel with the voice's volume, looping, pause and start time. Play time
// stays the audio world's: a voice sounds until the world stops it or its samples run out.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace platform {

struct SdlMixerSettings {
    int Frequency = 48000;       ///< output sample frames per second
    int Channels = 2;            ///< output channels (1 mono, 2 stereo)
    int ChunkFrames = 1024;      ///< frames per device buffer; smaller is lower latency, more wake-ups
    int MixerChannels = 32;      ///< voices that can sound at once before more are allocated
};

class SdlMixerAudioBackend : public AudioBackend {
public:
    ~SdlMixerAudioBackend() override;

    // Opens the audio device; nullptr (and `error` says why) when there is none or SDL_mixer refuses it.
    static std::unique_ptr<SdlMixerAudioBackend> Open(const SdlMixerSettings& settings, std::string& error);

    void StartVoice(const AudioVoiceStart& start) override;
    void StopVoice(AudioVoiceId voice) override;
    void PauseVoice(AudioVoiceId voice, bool paused) override;
    void SetVoiceVolume(AudioVoiceId voice, float volume) override;
    void SetVoicePitch(AudioVoiceId voice, float pitch) override;
    void SetVoiceLoop(AudioVoiceId voice, bool loop) override;
    void SeekVoice(AudioVoiceId voice, float time) override;
    // The mixer pans in 2D only and has no listener: placement is not heard here.
    void SetVoicePosition(AudioVoiceId, Vector3) override {}
    void SetVoiceSpatial(AudioVoiceId, const AudioSpatial&) override {}
    void SetListenerPose(const AudioListenerPose&) override {}
    void SetMasterGain(float) override {}

    // Whether the voice's samples are being mixed right now (false while paused, once stopped or run out, and for
    // clips without samples).
    bool IsVoiceSounding(AudioVoiceId voice) const;
    // Voices being mixed right now.
    int SoundingCount() const;
    // The mixer channel the voice plays on, or -1 when it has none (for diagnostics and tests).
    int VoiceChannel(AudioVoiceId voice) const;
    // The mixer volume (0..MIX_MAX_VOLUME) of the voice's channel, or -1 when it has none.
    int VoiceMixerVolume(AudioVoiceId voice) const;
    // The device format actually opened.
    int DeviceFrequency() const { return _frequency; }
    int DeviceChannels() const { return _channels; }
    // Clips decoded so far (each once, however many voices play it).
    int DecodedClipCount() const { return static_cast<int>(_chunks.size()); }

    // The linear gain 0..1 as a mixer volume 0..MIX_MAX_VOLUME (NaN is silent).
    static int MixerVolume(float volume);

private:
    SdlMixerAudioBackend() = default;

    struct Voice {
        int Channel = -1;               // -1: nothing sounding (silent clip, failed decode, ran out)
        Mix_Chunk* Whole = nullptr;     // the clip's chunk, owned by _chunks
        Mix_Chunk* Part = nullptr;      // a view into Whole from a start time, owned here
        bool Loop = false;
        bool Paused = false;
        float Volume = 1.0f;
    };

    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip);
    void Play(AudioVoiceId id, Voice& voice, float time);
    void Silence(AudioVoiceId id, Voice& voice);
    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;
    bool Owns(AudioVoiceId id, const Voice& voice) const;
    void EnsureChannels(int needed);
    static void OnChannelFinished(int channel);

    int _frequency = 0;
    int _channels = 0;
    Uint16 _format = 0;
    bool _pitchWarned = false;
    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;
    std::vector<std::shared_ptr<AudioClip>> _clips;        // keeps the keys of _chunks alive
    std::unordered_map<AudioVoiceId, Voice> _voices;
    std::vector<AudioVoiceId> _channelOwner;               // voice started last on each channel
};

// The sound output for a window run: SDL_mixer when an audio device opens, otherwise the null backend with one
// information line saying why the game is silent.
std::unique_ptr<AudioBackend> CreateAudioBackend(const SdlMixerSettings& settings = {});

}  // namespace platform
