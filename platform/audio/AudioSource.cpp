/*
 * Keeps a clock for every sound a source plays and passes the backend only what changed. Play and
 * PlayOneShot just fill in voice records; the yearly beat of the class is Advance, which starts
 * those voices on the device, updates them and ends them once their position reaches the clip's
 * length. Stopping or seeking a voice the backend already knows reaches it at once. Playing needs
 * the world that OnEnable stores and OnDisable drops.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioWorld.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"

namespace platform {

namespace {

uint64_t CurrentFrame() {
    Engine* e = Engine::Current();
    return e ? e->GetClock().FrameCount : 0;
}

// Levels closer than this are not worth a message to the device.
constexpr float VolumeEpsilon = 1e-4f;

}  // namespace

AudioSource::Voice AudioSource::NewVoice(const std::shared_ptr<AudioClip>& clip, double position, float scale) {
    Voice v;
    v.id = _world ? _world->NextVoiceId() : 0;
    v.clip = clip;
    v.position = position;
    v.scale = scale;
    v.startFrame = CurrentFrame();
    return v;
}

// The backend knows only voices that were started, so others are dropped without a call. The reset
// puts the id back to 0, which the other methods read as no voice, and releases the clip.
void AudioSource::StopVoice(Voice& v) {
    if (v.started && _world) _world->Backend().StopVoice(v.id);
    v = Voice{};
}

void AudioSource::Play() {
    if (!_world) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': cannot play while disabled or inactive");
        return;
    }
    if (!Clip) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': Play without a clip");
        return;
    }
    StopVoice(_main);
    _paused = false;
    // A start time set for a longer clip is cut to this one's length. It serves one Play and is
    // then cleared, so the next begins at 0.
    double start = std::min<double>(_startTime, Clip->Length());
    _startTime = 0.0f;
    _main = NewVoice(Clip, start, 1.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negated test so that NaN, like 0 and below, plays at once.
    if (!(seconds > 0.0f)) {
        Play();
        return;
    }
    Play();
    // Replaces any start time Play has just used, so the clip begins at its start. The id is 0
    // when Play refused, and then there is nothing to delay.
    if (_main.id != 0) _main.position = -static_cast<double>(seconds);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!_world) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': cannot play a one-shot while disabled or inactive");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': PlayOneShot without a clip");
        return;
    }
    float scale = volumeScale > 0.0f ? volumeScale : 0.0f;   // NaN too
    _oneShots.push_back(NewVoice(clip, 0.0, scale));
}

void AudioSource::Stop() {
    StopVoice(_main);
    for (Voice& v : _oneShots) StopVoice(v);
    _oneShots.clear();
    _paused = false;
    _startTime = 0.0f;
}

// Does nothing on an idle source; otherwise the flag would hold the next one-shot, since
// PlayOneShot does not clear it.
void AudioSource::Pause() {
    if (_main.id != 0 || !_oneShots.empty()) _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

bool AudioSource::IsPlaying() const {
    if (_paused) return false;
    return (_main.id != 0 && _main.position >= 0.0) || !_oneShots.empty();
}

float AudioSource::Time() const {
    if (_main.id == 0) return _startTime;
    return _main.position > 0.0 ? static_cast<float>(_main.position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) {
        Log::Warning("AudioSource on '" + GetGameObject().Name() + "': time NaN refused (expected seconds)");
        return;
    }
    // A playing voice keeps its own clip, so giving Clip a new value does not change the range
    // here. With no clip the upper bound is infinite, and Play cuts the time later.
    const AudioClip* clip = _main.id != 0 ? _main.clip.get() : Clip.get();
    float length = clip ? clip->Length() : Mathf::Infinity;
    float t = std::clamp(seconds, 0.0f, length);
    if (_main.id == 0) {
        _startTime = t;
        return;
    }
    _main.position = t;
    // A voice not yet started needs no seek, as its position goes out with the start message.
    if (_main.started && _world) _world->Backend().SeekVoice(_main.id, t);
}

void AudioSource::OnEnable() {
    AudioWorld* world = AudioWorld::Current();
    if (!world) return;
    world->Add(*this);
    // Has to be set before Play, which refuses to run without a world.
    _world = world;
    if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() {
    // Stop comes first because StopVoice reaches the backend through _world, which is cleared
    // below.
    Stop();
    if (_world) _world->Remove(*this);
    _world = nullptr;
}

float AudioSource::Gain(const Voice& v) const {
    if (Mute) return 0.0f;
    // Volume is limited to 0 to 1 but the one-shot scale has no upper limit. Volume 0.5, scale 0.5
    // and a bus gain of 0.1 give 0.025.
    float gain = Mathf::Clamp01(Volume) * v.scale;
    if (const AudioMixerGroup* group = OutputMixerGroup.Get()) gain *= group->EffectiveVolume();
    return gain;
}

AudioSpatial AudioSource::Spatial(const AudioWorld& world) const {
    AudioSpatial s;
    s.Blend = world.Listener() ? SpatialBlend : 0.0f;
    s.Rolloff = RolloffMode;
    s.MinDistance = MinDistance;
    s.MaxDistance = MaxDistance;
    s.RolloffFactor = RolloffFactor;
    return s.Clamped();
}

// The order matters: the clock moves first, then the end is checked, and only a voice still alive
// and past its delay is sent to the backend.
bool AudioSource::AdvanceVoice(AudioWorld& world, Voice& v, bool isMain, float dt, bool held, uint64_t frame) {
    AudioBackend& backend = world.Backend();
    float pitch = ClampedPitch();
    if (!held && v.startFrame < frame) v.position += static_cast<double>(dt) * pitch;

    double length = v.clip->Length();
    // A clip of length 0 never loops, which keeps the fmod below from dividing by zero.
    bool loop = isMain && Loop && length > 0.0;
    if (v.position >= length && v.position >= 0.0) {
        if (!loop) {
            StopVoice(v);
            return true;
        }
        // The remainder keeps the overshoot: a 10 s clip at 10.02 goes on from 0.02, and a step
        // longer than the clip still lands inside it.
        v.position = std::fmod(v.position, length);
    }
    if (v.position < 0.0) return false;   // a delayed start still waits

    float gain = Gain(v);
    const Vector3 position = GetTransform().Position();
    const AudioSpatial spatial = Spatial(world);
    if (!v.started) {
        if (held) return false;   // starts when the hold ends, where the clock stood
        AudioVoiceStart start;
        start.Voice = v.id;
        start.Clip = v.clip;
        start.Time = static_cast<float>(v.position);
        start.Volume = gain;
        start.Pitch = pitch;
        start.Loop = loop;
        start.OneShot = !isMain;
        start.Position = position;
        start.Spatial = spatial;
        start.Source = GetGameObject().Name();
        backend.StartVoice(start);
        // The sent fields record what the start message carried, so later frames send only
        // differences.
        v.started = true;
        v.sentPaused = false;
        v.sentLoop = loop;
        v.sentVolume = gain;
        v.sentPitch = pitch;
        v.sentPosition = position;
        v.sentSpatial = spatial;
        return false;
    }
    if (v.sentPaused != held) {
        backend.PauseVoice(v.id, held);
        v.sentPaused = held;
    }
    // Compared with the last value sent, not the last frame's, so a slow fade in tiny steps still
    // adds up and gets through.
    if (std::fabs(v.sentVolume - gain) > VolumeEpsilon) {
        backend.SetVoiceVolume(v.id, gain);
        v.sentVolume = gain;
    }
    if (v.sentPitch != pitch && pitch > 0.0f) {
        backend.SetVoicePitch(v.id, pitch);
        v.sentPitch = pitch;
    }
    if (v.sentPosition != position) {
        backend.SetVoicePosition(v.id, position);
        v.sentPosition = position;
    }
    if (v.sentSpatial != spatial) {
        backend.SetVoiceSpatial(v.id, spatial);
        v.sentSpatial = spatial;
    }
    if (v.sentLoop != loop) {
        backend.SetVoiceLoop(v.id, loop);
        v.sentLoop = loop;
    }
    return false;
}

void AudioSource::Advance(AudioWorld& world, float dt) {
    uint64_t frame = CurrentFrame();
    bool held = _paused || (world.ListenerPaused() && !IgnoreListenerPause);
    if (_main.id != 0) AdvanceVoice(world, _main, true, dt, held, frame);
    for (size_t i = 0; i < _oneShots.size();) {
        // After an erase the next voice has moved into slot i, so the index stays.
        if (AdvanceVoice(world, _oneShots[i], false, dt, held, frame))
            _oneShots.erase(_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // With no voice left to hold, the pause ends too, and a later one-shot is not born paused.
    if (_main.id == 0 && _oneShots.empty()) _paused = false;
}

// Ids, clips and positions stay, so AdvanceVoice sends a new start from the current position once
// the voice is not held.
void AudioSource::ForgetBackend() {
    _main.started = false;
    for (Voice& v : _oneShots) v.started = false;
}

}  // namespace platform
