/*
 * Keeps a record of each voice instead of playing it. The setters look a voice up by id and change
 * its entry, and Level works out the heard volume again whenever gain, position, roll-off,
 * listener or master gain changes. StartVoice appends entries and calls Fold when the storage is
 * full. Pointers to entries therefore hold only until the next StartVoice or Clear.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/time/Time.h"

namespace platform {

void NullAudioBackend::Level(NullAudioVoice& v) const {
    // A gain of 0.5, a master gain of 0.8 and a distance gain of 0.5 give 0.2.
    v.Volume = v.Gain * _masterGain * DistanceGain(v.Spatial, Vector3::Distance(v.Position, _listener.Position));
}

void NullAudioBackend::StartVoice(const AudioVoiceStart& start) {
    NullAudioVoice v;
    v.Voice = start.Voice;
    v.ClipData = start.Clip;
    if (v.ClipData) v.Clip = v.ClipData->Name();
    v.Source = std::string(start.Source);
    v.StartTime = start.Time;
    v.Gain = start.Volume;
    v.Pitch = start.Pitch;
    v.Loop = start.Loop;
    v.OneShot = start.OneShot;
    v.Position = start.Position;
    v.Spatial = start.Spatial;
    v.StartFrame = Time::FrameCount();
    Level(v);
    // Folds just before push_back would have to reallocate. If nothing can be folded, as when all
    // voices still play, the vector grows as usual.
    if (_voices.size() == _voices.capacity()) Fold();
    _voices.push_back(std::move(v));
}

// Each stopped voice hands its Starts to the next stopped voice of the same clip and is dropped;
// the rest move down in order. A stopped shot, playing music and another stopped shot become the
// music and one shot with Starts 2.
void NullAudioBackend::Fold() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        NullAudioVoice& v = _voices[i];
        if (!v.Playing) {
            NullAudioVoice* later = nullptr;
            for (std::size_t j = i + 1; j < _voices.size() && !later; ++j)
                if (!_voices[j].Playing && _voices[j].Clip == v.Clip) later = &_voices[j];
            if (later) {
                later->Starts += v.Starts;
                continue;
            }
        }
        if (kept != i) _voices[kept] = std::move(v);
        ++kept;
    }
    _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(kept), _voices.end());
    // Entries have moved, so the old index no longer holds; LevelPlaying walks it forward again.
    _firstPlaying = 0;
}

NullAudioVoice* NullAudioBackend::Get(AudioVoiceId voice) {
    // Searches from the back, where the newest voices are.
    for (auto it = _voices.rbegin(); it != _voices.rend(); ++it)
        if (it->Voice == voice) return &*it;
    return nullptr;
}

const NullAudioVoice* NullAudioBackend::Find(AudioVoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Get(voice);
}

const NullAudioVoice* NullAudioBackend::FindByClip(std::string_view clip) const {
    for (auto it = _voices.rbegin(); it != _voices.rend(); ++it)
        if (it->Clip == clip) return &*it;
    return nullptr;
}

int NullAudioBackend::PlayingCount() const {
    int n = 0;
    for (const auto& v : _voices) n += v.Playing ? 1 : 0;
    return n;
}

void NullAudioBackend::StopVoice(AudioVoiceId voice) {
    // A second stop is ignored, so StopFrame keeps the frame of the first.
    if (NullAudioVoice* v = Get(voice); v && v->Playing) {
        v->Playing = false;
        v->StopFrame = Time::FrameCount();
    }
}

void NullAudioBackend::PauseVoice(AudioVoiceId voice, bool paused) {
    if (NullAudioVoice* v = Get(voice)) v->Paused = paused;
}

void NullAudioBackend::SetVoiceVolume(AudioVoiceId voice, float volume) {
    if (NullAudioVoice* v = Get(voice)) {
        v->Gain = volume;
        Level(*v);
    }
}

void NullAudioBackend::SetVoicePitch(AudioVoiceId voice, float pitch) {
    if (NullAudioVoice* v = Get(voice)) v->Pitch = pitch;
}

void NullAudioBackend::SetVoiceLoop(AudioVoiceId voice, bool loop) {
    if (NullAudioVoice* v = Get(voice)) v->Loop = loop;
}

// An entry records where the voice started, not how far it has played, so a seek changes nothing
// here.
void NullAudioBackend::SeekVoice(AudioVoiceId, float) {}

void NullAudioBackend::SetVoicePosition(AudioVoiceId voice, Vector3 position) {
    if (NullAudioVoice* v = Get(voice)) {
        v->Position = position;
        Level(*v);
    }
}

void NullAudioBackend::SetVoiceSpatial(AudioVoiceId voice, const AudioSpatial& spatial) {
    if (NullAudioVoice* v = Get(voice)) {
        v->Spatial = spatial;
        Level(*v);
    }
}

void NullAudioBackend::LevelPlaying() {
    while (_firstPlaying < _voices.size() && !_voices[_firstPlaying].Playing) ++_firstPlaying;
    // Stopped voices keep the level they ended with.
    for (size_t i = _firstPlaying; i < _voices.size(); ++i)
        if (_voices[i].Playing) Level(_voices[i]);
}

void NullAudioBackend::SetListenerPose(const AudioListenerPose& pose) {
    if (pose == _listener) return;
    _listener = pose;
    LevelPlaying();
}

void NullAudioBackend::SetMasterGain(float gain) {
    if (gain == _masterGain) return;
    _masterGain = gain;
    LevelPlaying();
}

}  // namespace platform
