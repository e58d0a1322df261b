#pragma once
// Plays the game's music and effects. One music source, faded across scene changes; effects on temporary
// "TempAudio" objects, each tracked while it plays so that volume changes and pause muting reach it. The master
// volume is the listener's. It answers the sound seam, so every component's sound request lands here.
// A persistent manager: the first copy lives for the whole run.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/SfxEvent.h"
#include "game/sound/SfxSound.h"
#include "game/sound/SoundSeam.h"
#include "game/sound/SoundSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class SoundManager : public PersistentSingleton<SoundManager>,
                     public EventListener<SfxEvent>,
                     public EventListener<EngineEvent> {
public:
    static constexpr std::string_view _saveFolderName = "Settings/";
    static constexpr std::string_view _saveFileName = "Sound.settings";
    // Effects tracked at once before the list has to grow (a steady frame must not allocate).
    static constexpr std::size_t TrackedCapacity = 128;

    /// The switches; replaced by the stored record when one is loaded.
    SoundSettings Settings;
    /// Output routing of the music when asked for; none = straight to the listener.
    platform::Ref<platform::AudioMixerGroup> MusicMixerGroup;
    /// Output routing of the effects when asked for.
    platform::Ref<platform::AudioMixerGroup> SfxMixerGroup;
    /// 0 = effects are flat, 1 = they fade fully with their distance from the listener.
    float SfxSpatialBlend = 1.0f;
    /// Units; effects this close to the listener play at full volume (a level's width keeps most of them loud).
    float SfxMinDistance = 10.0f;

    std::string TypeName() const override { return "SoundManager"; }

    // The listener's volume, 0..1: scales everything.
    float MasterVolume() const;
    void SetMasterVolume(float volume);
    // 0..1; a write reaches the music playing at once. NaN is refused.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    // 0..1; a write reaches every tracked effect at once, each keeping its own scale. NaN is refused.
    float SfxVolume() const { return _sfxVolume; }
    void SetSfxVolume(float volume);

    // Music. Without fading: adopts `source`, loops and plays it. With fading: the old music fades out, the
    // same source waits `startDelay` at volume 0, takes `clip` and fades in. Both do nothing while MusicOn is false.
    virtual void PlayBackgroundMusic(platform::AudioSource* source, bool setMixer);
    virtual void PlayBackgroundMusic(platform::AudioSource* source, std::shared_ptr<platform::AudioClip> clip,
                                     float fadeDuration, float startDelay, bool setMixer);
    virtual platform::Sequence PlayBackgroundMusicSequence(platform::Ref<platform::AudioSource> source,
                                                           std::shared_ptr<platform::AudioClip> clip,
                                                           float fadeDuration, float startDelay, bool setMixer);
    // Fades the music out over `fadeDuration` and stops it; the source stays the music source.
    virtual void StopBackgroundMusic(float fadeDuration);
    virtual platform::Sequence StopBackgroundMusicSequence(float fadeDuration);

    // Effects. The clip form makes a "TempAudio" object at `position` and returns its source (none while SfxOn
    // is false or without a clip); a one-shot stops after the clip's length in real time and its object waits,
    // inactive, for the next effect (so a steady stream of effects makes no objects).
    virtual platform::AudioSource* PlaySound(const std::shared_ptr<platform::AudioClip>& clip,
                                             platform::Vector3 position, float volumeScale, bool loop, bool setMixer);
    // Plays a source the caller owns after `playDelay` s; a one-shot leaves the list after its clip (destroying
    // the source's object when `destroy`).
    virtual void PlaySound(platform::AudioSource* source, float volumeScale, bool destroy, bool setMixer,
                           float playDelay);
    // Stops a tracked play: it leaves the list, its source (if alive) stops and, with `destroy`, its object goes.
    // A play no longer tracked (stopped before) is left alone, so a source replayed since keeps playing.
    virtual void StopSfxSound(const SfxSound& sound, bool destroy);
    // The same after `destroyAfter` s of real time (the game's pause does not hold it).
    virtual void StopSfxSound(const SfxSound& sound, float destroyAfter, bool destroy);
    virtual platform::Sequence StopSfxSoundSequence(SfxSound sound, float destroyAfter, bool destroy);
    // Stops the first tracked play of `source`; nothing when none is tracked.
    virtual void StopSfxSoundSource(platform::AudioSource* source, bool destroy);
    // The first tracked play of `source`, or nullptr. Valid until the list next changes.
    virtual const SfxSound* GetSfxSoundWithSource(const platform::AudioSource* source) const;

    // Switches: each stores the flag and saves the sound settings; music also mutes or unmutes the music playing.
    virtual void SetMusic(bool on);
    virtual void SetSfx(bool on);
    void MusicOn() { SetMusic(true); }
    void MusicOff() { SetMusic(false); }
    void SfxOn() { SetSfx(true); }
    void SfxOff() { SetSfx(false); }
    virtual void SaveSoundSettings();
    // A stored record replaces Settings; a missing one keeps them; a damaged one is set aside and they stay.
    virtual void LoadSoundSettings();
    virtual void ResetSoundSettings();

    void OnKelEvent(SfxEvent sfxEvent) override;
    void OnKelEvent(EngineEvent engineEvent) override;

    virtual void MuteAllSfx();
    virtual void UnmuteAllSfx();
    virtual void UnmuteBackgroundMusic();
    virtual void MuteBackgroundMusic();

    // Fades usable on any source, in real time. A fade time of 0 or below applies the end at once.
    static platform::Sequence AudioSourceFadeOut(platform::Ref<platform::AudioSource> source, float fadeTime);
    static platform::Sequence AudioSourceFadeIn(platform::Ref<platform::AudioSource> source, float fadeTime);

    // The music source in use, or nullptr.
    platform::AudioSource* BackgroundMusicSource() const { return _backgroundMusic.Get(); }
    // The effects tracked now, in the order they started (destroyed sources included until they are stopped).
    const std::vector<SfxSound>& SfxSounds() const { return _sfxSounds; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Applies the delayed stops that are due.
    void Update() override;

private:
    // A one-shot's stop at the end of its clip, kept in a list rather than a sequence each, so that playing a sound
    // in a steady frame allocates nothing.
    struct PendingStop {
        std::uint32_t PlayId = 0;
        double Due = 0.0;   ///< real time
        bool Destroy = false;
    };
    // A "TempAudio" source for a new effect: an idle one of ours when there is one, else a new object.
    platform::AudioSource& TakeTempSource(platform::Vector3 position);
    // A one-shot of ours goes back to the idle list (its object deactivated); any other source's object is
    // destroyed.
    void ReleaseSource(platform::AudioSource& source);

    // What the seam asks: a one-shot or a loop at a spot, or the stop of a loop handed out before.
    platform::Ref<platform::AudioSource> AnswerRequest(const SfxRequest& request);
    SfxSound& Track(platform::AudioSource& source, float volumeScale);
    float EffectVolume(float volumeScale) const { return _sfxVolume * volumeScale; }
    void SetTrackedMute(bool mute);

    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;
    platform::Ref<platform::AudioSource> _backgroundMusic;
    platform::SequenceHandle _backgroundMusicSequence;
    std::vector<SfxSound> _sfxSounds;
    std::vector<PendingStop> _pendingStops;
    // Every "TempAudio" source this manager made that still lives in the scene, and those of them at rest.
    std::vector<platform::Ref<platform::AudioSource>> _temps;
    std::vector<platform::Ref<platform::AudioSource>> _idleTemps;
    std::uint32_t _lastPlayId = 0;
    bool _answering = false;   // installed as the seam's handler
    SoundSeam::Handler _previousHandler;
};

}  // namespace GameEngine
