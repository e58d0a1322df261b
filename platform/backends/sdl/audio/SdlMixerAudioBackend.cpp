#include "platform/backends/sdl/audio/SdlMixerAudioBackend.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// The mixer thread restarts a voice that began part-way into a looping clip from the clip's start when the first,
// partial pass ends. It reads this table in SDL_mixer's channel-finished callback, which takes no user pointer;
// one device is open at a time, so one table serves.
constexpr int MaxMixerChannels = 256;
std::array<std::atomic<Mix_Chunk*>, MaxMixerChannels> LoopAfterPass{};
bool DeviceOpen = false;

}  // namespace

void SdlMixerAudioBackend::OnChannelFinished(int channel) {
    if (channel < 0 || channel >= MaxMixerChannels) return;
    // Runs with the mixer locked, on the mixer's thread or inside a halt; starting the channel again is allowed.
    if (Mix_Chunk* whole = LoopAfterPass[static_cast<std::size_t>(channel)].exchange(nullptr))
        Mix_PlayChannel(channel, whole, -1);
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const SdlMixerSettings& settings, std::string& error) {
    if (DeviceOpen) {
        error = "the sound device is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio could not start: ") + SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Sound: Ogg clips cannot be decoded (") + Mix_GetError() + "); WAV clips still play");
    if (Mix_OpenAudio(std::max(settings.Frequency, 8000), MIX_DEFAULT_FORMAT, std::clamp(settings.Channels, 1, 2),
                      std::max(settings.ChunkFrames, 64)) != 0) {
        error = std::string("no audio device could be opened: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer marks a paused channel with the tick count of the pause, 0 meaning "not paused": a pause in SDL's
    // first millisecond would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_channels);
    for (auto& next : LoopAfterPass) next.store(nullptr);
    Mix_AllocateChannels(std::clamp(settings.MixerChannels, 1, MaxMixerChannels));
    backend->_channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
    Mix_ChannelFinished(&SdlMixerAudioBackend::OnChannelFinished);
    DeviceOpen = true;
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_ChannelFinished(nullptr);
    for (auto& next : LoopAfterPass) next.store(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : _voices)
        if (voice.Part) Mix_FreeChunk(voice.Part);
    _voices.clear();
    for (auto& [clip, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DeviceOpen = false;
}

int SdlMixerAudioBackend::MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;   // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlMixerAudioBackend::ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->FilePath().empty()) return nullptr;   // a made clip of silence has no samples to play
    if (auto it = _chunks.find(clip.get()); it != _chunks.end()) return it->second;
    const std::string path = clip->FilePath().string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A failed decode is remembered too, so a broken file logs once, not on every play.
    if (!chunk) Log::Error("Sound: clip '" + path + "' could not be decoded (" + Mix_GetError() + "); it stays silent");
    _chunks.emplace(clip.get(), chunk);
    _clips.push_back(clip);
    return chunk;
}

void SdlMixerAudioBackend::EnsureChannels(int needed) {
    const int have = Mix_AllocateChannels(-1);
    if (needed <= have) return;
    const int count = std::min(std::max(needed, have * 2), MaxMixerChannels);
    Mix_AllocateChannels(count);
    _channelOwner.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
}

SdlMixerAudioBackend::Voice* SdlMixerAudioBackend::Find(AudioVoiceId id) {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

const SdlMixerAudioBackend::Voice* SdlMixerAudioBackend::Find(AudioVoiceId id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

bool SdlMixerAudioBackend::Owns(AudioVoiceId id, const Voice& voice) const {
    return voice.Channel >= 0 && static_cast<std::size_t>(voice.Channel) < _channelOwner.size() &&
           _channelOwner[static_cast<std::size_t>(voice.Channel)] == id;
}

void SdlMixerAudioBackend::Silence(AudioVoiceId id, Voice& voice) {
    // Only the voice that started the channel last may halt it; a finished voice's channel may be reused.
    if (Owns(id, voice)) {
        const auto channel = static_cast<std::size_t>(voice.Channel);
        LoopAfterPass[channel].store(nullptr);
        Mix_HaltChannel(voice.Channel);
        _channelOwner[channel] = 0;
    }
    voice.Channel = -1;
    if (voice.Part) {
        Mix_FreeChunk(voice.Part);
        voice.Part = nullptr;
    }
}

void SdlMixerAudioBackend::Play(AudioVoiceId id, Voice& voice, float time) {
    Silence(id, voice);
    if (!voice.Whole) return;
    Mix_Chunk* chunk = voice.Whole;
    if (time > 0.0f) {
        // Chunks hold samples in the device format, so a start time is a byte offset into the decoded clip.
        const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(_format) / 8 * _channels);
        const double frames = std::floor(static_cast<double>(time) * _frequency);
        const double offset = frames * frameBytes;
        if (frameBytes == 0 || offset >= static_cast<double>(voice.Whole->alen)) return;   // past the end: nothing left
        const auto bytes = static_cast<Uint32>(offset);
        voice.Part = Mix_QuickLoad_RAW(voice.Whole->abuf + bytes, voice.Whole->alen - bytes);
        if (!voice.Part) {
            Log::Warning(std::string("Sound: a clip could not start part-way (") + Mix_GetError() + ")");
            return;
        }
        chunk = voice.Part;
    }
    // Pick an idle channel ourselves so its volume is set before the first sample is mixed.
    int channel = -1;
    for (int attempt = 0; attempt < 2 && channel < 0; ++attempt) {
        const int count = Mix_AllocateChannels(-1);
        for (int c = 0; c < count && channel < 0; ++c)
            if (!Mix_Playing(c)) channel = c;
        if (channel < 0) EnsureChannels(count + 1);
    }
    if (channel < 0) {
        Log::Warning("Sound: every one of " + std::to_string(MaxMixerChannels) + " mixer channels is busy; a voice is not heard");
        return;
    }
    const auto slot = static_cast<std::size_t>(channel);
    if (_channelOwner.size() <= slot) _channelOwner.resize(slot + 1, 0);
    Mix_Volume(channel, MixerVolume(voice.Volume));
    const bool partial = chunk != voice.Whole;
    LoopAfterPass[slot].store(voice.Loop && partial ? voice.Whole : nullptr);
    if (Mix_PlayChannel(channel, chunk, voice.Loop && !partial ? -1 : 0) < 0) {
        LoopAfterPass[slot].store(nullptr);
        Log::Warning(std::string("Sound: a voice could not start (") + Mix_GetError() + ")");
        return;
    }
    if (voice.Paused) Mix_Pause(channel);
    _channelOwner[slot] = id;
    voice.Channel = channel;
}

void SdlMixerAudioBackend::StartVoice(const AudioVoiceStart& start) {
    if (auto old = _voices.find(start.Voice); old != _voices.end()) {
        Silence(start.Voice, old->second);
        _voices.erase(old);
    }
    Voice& voice = _voices[start.Voice];
    voice.Whole = ChunkOf(start.Clip);
    voice.Loop = start.Loop;
    voice.Volume = start.Volume;
    if (start.Pitch != 1.0f) SetVoicePitch(start.Voice, start.Pitch);
    Play(start.Voice, voice, start.Time);
}

void SdlMixerAudioBackend::StopVoice(AudioVoiceId id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    Silence(id, it->second);
    _voices.erase(it);
}

void SdlMixerAudioBackend::PauseVoice(AudioVoiceId id, bool paused) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->Paused = paused;
    if (!Owns(id, *voice)) return;
    if (paused)
        Mix_Pause(voice->Channel);
    else
        Mix_Resume(voice->Channel);
}

void SdlMixerAudioBackend::SetVoiceVolume(AudioVoiceId id, float volume) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->Volume = volume;
    if (Owns(id, *voice)) Mix_Volume(voice->Channel, MixerVolume(volume));
}

void SdlMixerAudioBackend::SetVoicePitch(AudioVoiceId, float pitch) {
    // The mixer plays chunks at their own rate; the audio world still keeps time at the asked pitch.
    if (pitch == 1.0f || _pitchWarned) return;
    _pitchWarned = true;
    Log::Info("Sound: pitch changes are not heard with SDL_mixer output; clips play at their own rate");
}

void SdlMixerAudioBackend::SetVoiceLoop(AudioVoiceId id, bool loop) {
    Voice* voice = Find(id);
    if (!voice || voice->Loop == loop) return;
    voice->Loop = loop;
    if (!Owns(id, *voice) || !voice->Whole) return;
    // Looping from now on: when the pass under way ends, the clip goes on from its start. Looping off: the pass
    // under way is the last one, which the audio world ends itself by stopping the voice at the clip's end.
    LoopAfterPass[static_cast<std::size_t>(voice->Channel)].store(loop ? voice->Whole : nullptr);
}

void SdlMixerAudioBackend::SeekVoice(AudioVoiceId id, float time) {
    Voice* voice = Find(id);
    if (!voice) return;
    Play(id, *voice, std::max(time, 0.0f));
}

bool SdlMixerAudioBackend::IsVoiceSounding(AudioVoiceId id) const {
    const Voice* voice = Find(id);
    return voice && Owns(id, *voice) && Mix_Playing(voice->Channel) != 0 && Mix_Paused(voice->Channel) == 0;
}

int SdlMixerAudioBackend::VoiceChannel(AudioVoiceId id) const {
    const Voice* voice = Find(id);
    return voice && Owns(id, *voice) ? voice->Channel : -1;
}

int SdlMixerAudioBackend::SoundingCount() const {
    int n = 0;
    for (const auto& [id, voice] : _voices) n += IsVoiceSounding(id) ? 1 : 0;
    return n;
}

int SdlMixerAudioBackend::VoiceMixerVolume(AudioVoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice || !Owns(id, *voice)) return -1;
    return Mix_Volume(voice->Channel, -1);
}

std::unique_ptr<AudioBackend> CreateAudioBackend(const SdlMixerSettings& settings) {
    std::string error;
    if (auto mixer = SdlMixerAudioBackend::Open(settings, error)) {
        Log::Info("Sound: playing through SDL_mixer at " + std::to_string(mixer->DeviceFrequency()) + " Hz, " +
                  std::to_string(mixer->DeviceChannels()) + " channels");
        return mixer;
    }
    Log::Info("Sound: " + error + "; the game runs silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
