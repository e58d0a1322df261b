#pragma once
// Makes the audio world's voices heard through OpenAL Soft: each voice is a device source with its gain, pitch,
// looping, pause, start time and place in the world; the listener's pose and master gain are the device's
// listener. Short clips are decoded whole once and shared; long ones (music) stream through a few queued buffers,
// topped up by a thread of their own so a long scene load never starves them. Play time stays the audio world's:
// a voice sounds until the world stops it or its samples run out.
//
// The engine's axes have +z forward and +x right; the device's have -z forward: z is negated on the way in.

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/backends/al/AudioDecoder.h"

namespace platform {

struct AlAudioSettings {
    std::string Device;                 ///< output device name; empty = the system's default
    int Frequency = 48000;              ///< output frames per second (a device may choose another; loopback: exact)
    float StreamLongerThan = 8.0f;      ///< s; longer clips stream, shorter ones are decoded whole (~190 KB/s stereo)
    int StreamBuffers = 4;              ///< buffers queued per stream, 2 to 8
    int StreamBufferFrames = 8192;      ///< frames per stream buffer: 4 x 8192 at 48 kHz cover a 0.68 s stall
    int StreamPollMs = 10;              ///< how often the stream thread tops the queues up
    bool LoopbackStreamThread = false;  ///< loopback: a thread tops streams up, as for a device, not Render
};

class AlAudioBackend : public AudioBackend {
public:
    static constexpr int MaxStreamBuffers = 8;

    ~AlAudioBackend() override;

    // Opens the sound device; nullptr (and `error` says why) when there is none.
    static std::unique_ptr<AlAudioBackend> Open(const AlAudioSettings& settings, std::string& error);
    // Mixes into memory instead of a sound card: stereo floats at settings.Frequency, without HRTF or output
    // limiter, so levels stay linear. Render pulls the samples; streams are topped up there unless
    // settings.LoopbackStreamThread asks for the device's thread.
    static std::unique_ptr<AlAudioBackend> OpenLoopback(const AlAudioSettings& settings, std::string& error);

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

    // Loopback only: mixes the next `frames` stereo frames into `out` (two floats a frame, left first).
    void Render(float* out, int frames);
    // One top-up of every stream's queue, and a restart of any that ran dry.
    void ServiceStreams();

    bool IsLoopback() const { return _loopback; }
    // Whether the voice's samples are being mixed right now (false while paused, once stopped or run out, and for
    // clips without samples).
    bool IsVoiceSounding(AudioVoiceId voice) const;
    int SoundingCount() const;
    bool IsVoiceStreamed(AudioVoiceId voice) const;
    bool HrtfEnabled() const;
    int DeviceFrequency() const { return _frequency; }
    const std::string& DeviceName() const { return _deviceName; }
    // Clips decoded whole so far (each once, however many voices play it).
    int DecodedClipCount() const { return static_cast<int>(_buffers.size()); }

private:
    AlAudioBackend() = default;

    struct Voice {
        ALuint Source = 0;                        // 0: nothing sounding (silent clip, failed decode, no source)
        std::unique_ptr<AudioDecoder> Stream;     // set for a streamed voice
        std::array<ALuint, MaxStreamBuffers> Buffers{};
        ALenum Format = 0;                        // of a stream's buffers
        bool Loop = false;
        bool Paused = false;
        bool Ended = false;                       // a stream decoded to its end and not looping
        float Gain = 1.0f;
        Vector3 Position;
        AudioSpatial Spatial;
    };

    static std::unique_ptr<AlAudioBackend> Create(ALCdevice* device, const ALCint* attributes,
                                                  const AlAudioSettings& settings, bool loopback, std::string& error);
    void MakeCurrent() const;
    ALuint BufferOf(const std::shared_ptr<AudioClip>& clip);
    ALuint TakeSource();
    void Release(Voice& voice);
    // Runs `change` on the voice under the lock with the context current; nothing for a voice not known.
    template <class Change>
    void WithVoice(AudioVoiceId id, Change&& change) {
        std::lock_guard lock(_mutex);
        if (Voice* voice = Find(id)) {
            MakeCurrent();
            change(*voice);
        }
    }
    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;
    void Place(Voice& voice);
    void Level(Voice& voice);
    bool NativeFade(const AudioSpatial& clamped) const;
    bool Fill(Voice& voice, ALuint buffer);
    void StartStream(Voice& voice, float time);
    void Service(Voice& voice);
    void StreamLoop();

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    bool _loopback = false;
    bool _spatializeStereo = false;             // the device can place stereo clips too
    int _frequency = 0;
    std::string _deviceName;
    AlAudioSettings _settings;
    AudioListenerPose _listener;

    mutable std::mutex _mutex;                  // the stream thread and the game both touch the voices
    std::unordered_map<const AudioClip*, ALuint> _buffers;
    std::vector<std::shared_ptr<AudioClip>> _clips;   // keeps the keys of _buffers alive
    std::unordered_map<AudioVoiceId, Voice> _voices;
    std::vector<ALuint> _freeSources;
    std::vector<float> _scratch;                // one stream buffer of samples
    bool _sourcesWarned = false;

    std::thread _streamThread;
    std::condition_variable _wake;
    bool _stopping = false;
};

// The sound output for a window run: OpenAL Soft when a device opens, otherwise the null backend with one
// information line saying why the game is silent.
std::unique_ptr<AudioBackend> CreateAudioBackend(const AlAudioSettings& settings = {});

}  // namespace platform
