/*
 * Plays music and sound effects and applies volumes, mutes and on/off switches to them. Music uses
 * one remembered source, faded by sequences in real time. An effect is listed by Track under a
 * PlayId, and a one-shot also gets an entry in _pendingStops that Update carries out when due,
 * after which a source created here can be reused. Requests come by direct call or, between
 * OnEnable and OnDisable, from the event bus and the SoundSeam handler. Sources are held as Ref
 * and fetched again after a wait, because their objects may be gone by then.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/core/EventRegister.h"
#include "game/core/FileManager.h"
#include "game/core/events/SoundManagerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::Mathf;
using platform::Ref;
using platform::Sequence;

// One frame further along a fade of `duration` real seconds. A duration of 0 or below ends it: dividing by it
// would give 0/0 on a frame of no real time, a fade that never ends and NaN volumes.
float FadeAdvance(float t, float duration) {
    // The negated test makes a NaN duration end the fade too. Otherwise t grows by the frame's
    // share: for a fade of 2 s, a frame of 0.5 s adds 0.25, so four such frames complete it.
    if (!(duration > 0.0f)) return 1.0f;
    return t + platform::Time::UnscaledDeltaTime() / duration;
}

bool Fades(float duration) { return duration > 0.0f; }

// Volumes come from sliders and content; NaN would silence a source for good, so it is refused.
bool Refused(float volume, const char* what) {
    if (!std::isnan(volume)) return false;
    platform::Log::Warning(std::string("SoundManager: ") + what + " NaN refused (expected 0 to 1); the volume stays");
    return true;
}

}  // namespace

// ---- volumes ----

float SoundManager::MasterVolume() const { return platform::AudioListener::Volume(); }

// The listener keeps this volume, so no source has to be updated here.
void SoundManager::SetMasterVolume(float volume) { platform::AudioListener::SetVolume(volume); }

void SoundManager::SetMusicVolume(float volume) {
    if (Refused(volume, "music volume")) return;
    _musicVolume = Mathf::Clamp01(volume);
    // A fade-in under way writes its own value over this one on its next frame, but it reads
    // _musicVolume each time and so ends at the new volume.
    if (AudioSource* music = _backgroundMusic.Get()) music->Volume = _musicVolume;
}

void SoundManager::SetSfxVolume(float volume) {
    if (Refused(volume, "effect volume")) return;
    _sfxVolume = Mathf::Clamp01(volume);
    // Recomputed from each entry's own VolumeScale, so quiet effects stay quiet in proportion to
    // the others.
    for (SfxSound& sound : _sfxSounds)
        if (AudioSource* source = sound.SoundSfx.Get()) source->Volume = EffectVolume(sound.VolumeScale);
}

// ---- music ----

void SoundManager::PlayBackgroundMusic(AudioSource* source, bool setMixer) {
    if (!Settings.MusicOn || !source) return;
    // The old source is stopped before it is forgotten; afterwards nothing here would refer to it
    // and it would play on under the new music.
    if (AudioSource* old = _backgroundMusic.Get(); old && old != source) old->Stop();
    _backgroundMusic = source;
    if (setMixer) source->OutputMixerGroup = MusicMixerGroup;
    source->Volume = _musicVolume;
    source->Loop = true;
    source->Play();
}

void SoundManager::PlayBackgroundMusic(AudioSource* source, std::shared_ptr<AudioClip> clip, float fadeDuration,
                                       float startDelay, bool setMixer) {
    if (!Settings.MusicOn) return;
    // The handle is kept so that StopBackgroundMusic can cancel a change of music halfway through.
    _backgroundMusicSequence = StartSequence(
        PlayBackgroundMusicSequence(Ref<AudioSource>(source), std::move(clip), fadeDuration, startDelay, setMixer));
}

// The arguments are taken by value because the sequence lives on after the call that started it
// has returned.
Sequence SoundManager::PlayBackgroundMusicSequence(Ref<AudioSource> source, std::shared_ptr<AudioClip> clip,
                                                   float fadeDuration, float startDelay, bool setMixer) {
    if (!_backgroundMusic) {
        // No music source yet, or the last one was destroyed: the given one is adopted and there
        // is nothing to fade out. If it is none as well, the check further down ends the sequence.
        _backgroundMusic = source;
        if (AudioSource* music = _backgroundMusic.Get()) music->Loop = true;
    } else {
        // The music source in use carries on with the new clip; the one given is not needed.
        _backgroundMusic->Loop = true;
        for (float t = 0.0f; Fades(fadeDuration) && t < 1.0f; t = FadeAdvance(t, fadeDuration)) {
            AudioSource* music = _backgroundMusic.Get();
            if (!music) break;
            music->Volume = Mathf::SmoothStep(_musicVolume, 0.0f, t);
            co_await platform::NextFrame();
        }
        if (AudioSource* music = _backgroundMusic.Get()) music->Stop();
    }
    AudioSource* music = _backgroundMusic.Get();
    if (!music) co_return;
    if (setMixer) music->OutputMixerGroup = MusicMixerGroup;
    // Silenced before Play, so that the new clip does not start at full volume ahead of its
    // fade-in.
    music->Volume = 0.0f;
    co_await platform::WaitForSecondsRealtime(startDelay);
    if (!(music = _backgroundMusic.Get())) co_return;
    music->Clip = std::move(clip);
    music->Play();
    co_await platform::NextFrame();
    for (float t = 0.0f; Fades(fadeDuration) && t < 1.0f; t = FadeAdvance(t, fadeDuration)) {
        if (!(music = _backgroundMusic.Get())) co_return;
        music->Volume = Mathf::SmoothStep(0.0f, _musicVolume, t);
        co_await platform::NextFrame();
    }
    // The loop ends before it writes the value for t = 1. With a fade of 1 s and frames of 0.4 s
    // it writes for 0, 0.4 and 0.8, then leaves at 1.2, so the full volume is set here. This is
    // also the one place that sets it when there is no fade.
    if ((music = _backgroundMusic.Get())) music->Volume = _musicVolume;
}

void SoundManager::StopBackgroundMusic(float fadeDuration) {
    // A change still running would go on setting the volume and could start its clip after the
    // stop.
    if (_backgroundMusicSequence) StopSequence(_backgroundMusicSequence);
    _backgroundMusicSequence = {};
    StartSequence(StopBackgroundMusicSequence(fadeDuration));
}

Sequence SoundManager::StopBackgroundMusicSequence(float fadeDuration) {
    AudioSource* music = _backgroundMusic.Get();
    if (!music) co_return;
    // Fades from the volume of the moment, not from _musicVolume, since the stop may come in the
    // middle of a fade and would otherwise begin with a jump.
    const float from = music->Volume;
    for (float t = 0.0f; Fades(fadeDuration) && t < 1.0f; t = FadeAdvance(t, fadeDuration)) {
        if (!(music = _backgroundMusic.Get())) co_return;
        music->Volume = Mathf::SmoothStep(from, 0.0f, t);
        co_await platform::NextFrame();
    }
    if ((music = _backgroundMusic.Get())) {
        music->Volume = 0.0f;
        music->Stop();
    }
}

// ---- effects ----

SfxSound& SoundManager::Track(AudioSource& source, float volumeScale) {
    // Loops whose objects went with their scene are never stopped by anyone; they make room here.
    std::erase_if(_sfxSounds, [](const SfxSound& s) { return !s.SoundSfx; });
    // The returned reference points into the vector and holds until the next insertion or removal,
    // which is why both PlaySound overloads copy the entry.
    _sfxSounds.push_back({Ref<AudioSource>(source), volumeScale, ++_lastPlayId});
    return _sfxSounds.back();
}

AudioSource* SoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip, platform::Vector3 position,
                                     float volumeScale, bool loop, bool setMixer) {
    if (!Settings.SfxOn || !clip) return nullptr;
    AudioSource& source = TakeTempSource(position);
    source.Clip = clip;
    source.Volume = EffectVolume(volumeScale);
    source.Loop = loop;
    source.SpatialBlend = SfxSpatialBlend;
    source.MinDistance = SfxMinDistance;
    if (setMixer) source.OutputMixerGroup = SfxMixerGroup;
    source.Play();
    const SfxSound sound = Track(source, volumeScale);
    // A loop gets no scheduled stop; it plays until the caller stops the returned source.
    if (!loop) StopSfxSound(sound, clip->Length(), true);
    return &source;
}

void SoundManager::PlaySound(AudioSource* source, float volumeScale, bool destroy, bool setMixer, float playDelay) {
    if (!Settings.SfxOn || !source) return;
    if (setMixer) source->OutputMixerGroup = SfxMixerGroup;
    source->Volume = EffectVolume(volumeScale);
    source->PlayDelayed(playDelay);
    const SfxSound sound = Track(*source, volumeScale);
    if (!source->Loop) {
        const float length = source->Clip ? source->Clip->Length() : 0.0f;
        // The start delay is part of the wait: a clip of 2 s with a delay of 0.5 s is stopped
        // after 2.5 s. A negative delay counts as 0. For a looping source this is not reached, so
        // destroy then has no effect.
        StopSfxSound(sound, length + std::max(playDelay, 0.0f), destroy);
    }
}

// The entry is found by PlayId alone. If a play was already stopped by hand, its id is no longer
// listed and the scheduled stop that comes later does nothing.
void SoundManager::StopSfxSound(const SfxSound& sound, bool destroy) {
    const auto tracked = std::find_if(_sfxSounds.begin(), _sfxSounds.end(),
                                      [&](const SfxSound& s) { return s.PlayId == sound.PlayId; });
    if (tracked == _sfxSounds.end()) return;
    // Copied before the erase, which invalidates the entry it comes from.
    const Ref<AudioSource> source = tracked->SoundSfx;
    _sfxSounds.erase(tracked);
    AudioSource* live = source.Get();
    if (!live) return;
    live->Stop();
    if (destroy) ReleaseSource(*live);
}

// Stops nothing yet: it queues the id with a due time on the real clock, and Update makes the
// actual stop. A negative wait counts as 0.
void SoundManager::StopSfxSound(const SfxSound& sound, float destroyAfter, bool destroy) {
    _pendingStops.push_back({sound.PlayId, platform::Time::RealTimeExact() + std::max(destroyAfter, 0.0f), destroy});
}

void SoundManager::Update() {
    const double now = platform::Time::RealTimeExact();
    for (std::size_t i = 0; i < _pendingStops.size();) {
        if (_pendingStops[i].Due > now) {
            ++i;
            continue;
        }
        const PendingStop due = _pendingStops[i];
        // The last entry fills the gap, so removal needs no shifting. The index stays where it is
        // because the entry moved in has not been checked yet; the queue therefore keeps no order.
        _pendingStops[i] = _pendingStops.back();
        _pendingStops.pop_back();
        SfxSound sound;
        // The lookup compares nothing but the id, so the other fields can keep their defaults.
        sound.PlayId = due.PlayId;
        StopSfxSound(sound, due.Destroy);
    }
}

AudioSource& SoundManager::TakeTempSource(platform::Vector3 position) {
    // Takes the most recently parked source that still exists, dropping dead references on the
    // way, and creates a new object once none is left.
    while (!_idleTemps.empty()) {
        AudioSource* idle = _idleTemps.back().Get();
        _idleTemps.pop_back();
        if (!idle) continue;  // its scene went
        idle->GetGameObject().SetActive(true);
        idle->GetTransform().SetPosition(position);
        // A sound that ended while muted by a pause was no longer tracked when the others were
        // unmuted, so its source may still carry the flag.
        idle->Mute = false;
        idle->Pitch = 1.0f;
        return *idle;
    }
    // Dead references are cleared before the list grows, so it does not swell with each scene that
    // took its sources along.
    std::erase_if(_temps, [](const Ref<AudioSource>& t) { return !t; });
    platform::GameObject& object = platform::GameObject::Create("TempAudio");
    object.GetTransform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.PlayOnAwake = false;
    _temps.emplace_back(source);
    return source;
}

void SoundManager::ReleaseSource(AudioSource& source) {
    // Only one-shots come back: a loop's source was handed to its caller, who may still hold it after the stop.
    const bool ours = !source.Loop && std::any_of(_temps.begin(), _temps.end(),
                                                  [&](const Ref<AudioSource>& t) { return t.Get() == &source; });
    // A source that was not created here, or one that loops, is destroyed together with its whole
    // game object, including whatever else sits on it.
    if (!ours) {
        platform::GameObject::Destroy(source.GetGameObject());
        return;
    }
    // Drops this source's share in the clip, so that a parked source does not keep the audio in
    // memory.
    source.Clip = nullptr;
    source.GetGameObject().SetActive(false);
    _idleTemps.emplace_back(source);
}

Sequence SoundManager::StopSfxSoundSequence(SfxSound sound, float destroyAfter, bool destroy) {
    co_await platform::WaitForSecondsRealtime(destroyAfter);
    StopSfxSound(sound, destroy);
}

void SoundManager::StopSfxSoundSource(AudioSource* source, bool destroy) {
    if (!source) return;
    // Passes a copy, because the stop erases the very element the pointer leads to. A source that
    // is not tracked is left as it is.
    if (const SfxSound* sound = GetSfxSoundWithSource(source)) StopSfxSound(SfxSound(*sound), destroy);
}

const SfxSound* SoundManager::GetSfxSoundWithSource(const AudioSource* source) const {
    // Returns the first match, which is the oldest entry when one source is listed more than once.
    // The test on source keeps a null argument from matching an entry whose source is gone.
    for (const SfxSound& sound : _sfxSounds)
        if (sound.SoundSfx.Get() == source && source) return &sound;
    return nullptr;
}

// Reaches the effects tracked at this moment; the flag is not remembered for sounds that start
// later.
void SoundManager::SetTrackedMute(bool mute) {
    for (SfxSound& sound : _sfxSounds)
        if (AudioSource* source = sound.SoundSfx.Get()) source->Mute = mute;
}

void SoundManager::MuteAllSfx() { SetTrackedMute(true); }

void SoundManager::UnmuteAllSfx() { SetTrackedMute(false); }

void SoundManager::UnmuteBackgroundMusic() {
    if (AudioSource* music = _backgroundMusic.Get()) music->Mute = false;
}

void SoundManager::MuteBackgroundMusic() {
    if (AudioSource* music = _backgroundMusic.Get()) music->Mute = true;
}

// ---- fades on any source ----

Sequence SoundManager::AudioSourceFadeOut(Ref<AudioSource> source, float fadeTime) {
    if (!source) co_return;
    const float from = source->Volume;
    while (Fades(fadeTime)) {
        AudioSource* live = source.Get();
        if (!live || live->Volume <= 0.0f) break;
        // The step is a share of the starting volume, so the fade takes fadeTime whatever that
        // volume was: from 0.8 over 2 s, a frame of 0.5 s takes off 0.2 and four frames reach 0.
        live->Volume -= from * platform::Time::UnscaledDeltaTime() / fadeTime;
        co_await platform::NextFrame();
    }
    if (AudioSource* live = source.Get()) {
        if (!Fades(fadeTime)) live->Volume = 0.0f;
        live->Stop();
    }
}

// Rises to 1 whatever the music or effect volume is, at a rate of 1 / fadeTime per real second.
Sequence SoundManager::AudioSourceFadeIn(Ref<AudioSource> source, float fadeTime) {
    if (!source) co_return;
    source->Volume = 0.0f;
    source->Play();
    while (Fades(fadeTime)) {
        AudioSource* live = source.Get();
        if (!live || live->Volume >= 1.0f) break;
        live->Volume += platform::Time::UnscaledDeltaTime() / fadeTime;
        co_await platform::NextFrame();
    }
    if (AudioSource* live = source.Get(); live && !Fades(fadeTime)) live->Volume = 1.0f;
}

// ---- switches and their file ----

void SoundManager::SetMusic(bool on) {
    Settings.MusicOn = on;
    SaveSoundSettings();
    if (on)
        UnmuteBackgroundMusic();
    else
        MuteBackgroundMusic();
}

// Gates new sounds, which check SfxOn before they start; effects already playing are neither
// stopped nor muted.
void SoundManager::SetSfx(bool on) {
    Settings.SfxOn = on;
    SaveSoundSettings();
}

void SoundManager::SaveSoundSettings() { FileManager::Save(Settings, _saveFileName, _saveFolderName); }

void SoundManager::LoadSoundSettings() {
    // A file of another record, or a damaged one, comes back as none (and is set aside): the switches stand.
    if (std::optional<SoundSettings> stored = FileManager::Load<SoundSettings>(_saveFileName, _saveFolderName))
        Settings = *stored;
}

// Removes the file but leaves Settings in memory as they are, so the present switches stay in
// force.
void SoundManager::ResetSoundSettings() { FileManager::DeleteSave(_saveFileName, _saveFolderName); }

// ---- bus ----

void SoundManager::OnKelEvent(SfxEvent sfxEvent) {
    // The event carries no position, so the sound is placed at the manager's own. It never loops,
    // so the returned source can be ignored.
    PlaySound(sfxEvent.ClipToPlay, GetTransform().Position(), sfxEvent.VolumeScale, false, true);
}

void SoundManager::OnKelEvent(EngineEvent engineEvent) {
    if (!Settings.MuteSfxOnPause) return;
    if (engineEvent.EventType == EngineEventTypes::Pause) {
        MuteAllSfx();
    } else if (engineEvent.EventType == EngineEventTypes::UnPause) {
        // A level change resumes time before it loads the next scene and asks for the effects to stay silent.
        const auto* sound = std::any_cast<SoundManagerSettings>(&engineEvent.EventData);
        // The pointer form of any_cast gives null rather than throwing when the event carries no
        // such record, and that case unmutes.
        if (!sound || sound->UnmuteSfx) UnmuteAllSfx();
    }
}

// ---- the seam ----

Ref<AudioSource> SoundManager::AnswerRequest(const SfxRequest& request) {
    // Handled ahead of the SfxOn check, so that a loop can still be stopped after effects were
    // switched off.
    if (request.Kind == SfxRequest::Kinds::Stop) {
        StopSfxSoundSource(request.Source.Get(), true);
        return {};
    }
    if (!Settings.SfxOn) return {};
    // A play request must carry a clip, since the pointer is followed without a test.
    const std::shared_ptr<AudioClip> clip = AudioClip::Load(request.Clip->Path);
    const bool loop = request.Kind == SfxRequest::Kinds::PlayLooping;
    AudioSource* source = PlaySound(clip, request.Position, request.Volume, loop, true);
    // The source of a one-shot is not handed out: it goes back into reuse when the sound ends, and
    // a kept reference would then act on some other sound.
    if (!loop || !source) return {};
    return Ref<AudioSource>(*source);
}

// ---- lifecycle ----

void SoundManager::Awake() {
    PersistentSingleton<SoundManager>::Awake();
    if (!_enabled) return;
    _sfxSounds.reserve(TrackedCapacity);
    _pendingStops.reserve(TrackedCapacity);
    _temps.reserve(TrackedCapacity);
    _idleTemps.reserve(TrackedCapacity);
}

void SoundManager::OnEnable() {
    if (!_enabled) return;
    EventRegister::KelEventStartListening<SfxEvent>(this);
    EventRegister::KelEventStartListening<EngineEvent>(this);
    LoadSoundSettings();
    // The effects still playing stay tracked: forgetting them would let later volume and mute changes miss them.
    std::erase_if(_sfxSounds, [](const SfxSound& s) { return !s.SoundSfx; });
    // Guards against a second enable without a disable, which would store this manager's own
    // handler as the previous one.
    if (!_answering) {
        _previousHandler = SoundSeam::SetHandler([this](const SfxRequest& r) { return AnswerRequest(r); });
        _answering = true;
    }
}

void SoundManager::OnDisable() {
    if (!_enabled) return;
    EventRegister::KelEventStopListening<SfxEvent>(this);
    EventRegister::KelEventStopListening<EngineEvent>(this);
    if (_answering) {
        SoundSeam::SetHandler(std::move(_previousHandler));
        // A moved-from handler is left in an unspecified state, so it is emptied explicitly.
        _previousHandler = {};
        _answering = false;
    }
}

}  // namespace GameEngine
