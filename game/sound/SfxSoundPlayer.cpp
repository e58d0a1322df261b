/*
 * Turns the audio sources on one object into a timed chain of sounds handed to SoundManager. Awake
 * collects the sources with their authored volumes, StartPlaying runs the chain as a sequence, and
 * OnDisable cancels that sequence before it stops the loops.
 */
#include "game/sound/SfxSoundPlayer.h"

#include "game/sound/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void SfxSoundPlayer::Awake() {
    std::vector<platform::AudioSource*> sources;
    GetComponents(sources);
    for (const platform::AudioSource* source : sources) {
        if (!source->PlayOnAwake) continue;
        // A source that starts by itself would play outside the manager, deaf to volumes and pauses.
        platform::Log::Error("SfxSoundPlayer on '" + GetGameObject().Name() +
                             "': Attached Audio Source's Play On Awake must be disabled. If it is wanted to Play On "
                             "Awake, enable it from SfxSoundPlayer!");
        // Returning here leaves _soundsToPlay empty as well, so OnDisable finds no loops to stop.
        _refused = true;
        return;
    }
    _soundsToPlay.clear();
    _soundsToPlay.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sources[i]->Loop = LoopLastAudio && i + 1 == sources.size();
        // The authored volume is noted now because the manager later overwrites Volume on the
        // source; reading it at play time would scale an already scaled value.
        _soundsToPlay.push_back({platform::Ref<platform::AudioSource>(*sources[i]), sources[i]->Volume});
    }
    if (PlayOnAwake) {
        // Cleared first, or OnEnable would start the chain a second time.
        PlayOnEnable = false;
        StartPlaying();
    }
}

void SfxSoundPlayer::OnEnable() {
    if (PlayOnEnable) StartPlaying();
}

void SfxSoundPlayer::OnDisable() {
    // Cancelled first, so that the sequence cannot hand over another sound after the loops are
    // stopped.
    StopSequence(_playing);
    _playing = {};
    SoundManager* manager = SoundManager::TryGetInstance();
    if (!manager) return;
    // Stopped, not destroyed: the sources live on this player's own object, which must survive to play again.
    for (const SoundToPlay& sound : _soundsToPlay)
        if (platform::AudioSource* source = sound.SfxSource.Get(); source && source->Loop)
            manager->StopSfxSoundSource(source, false);
}

void SfxSoundPlayer::StartPlaying() {
    if (_refused || _soundsToPlay.empty()) return;
    StopSequence(_playing);
    _playing = StartSequence(PlaySoundSequence());
}

platform::Sequence SfxSoundPlayer::PlaySoundSequence() {
    // Always waits at least a frame: the sources on this object are enabled by then, so they can play.
    co_await platform::WaitForSeconds(PlayDelay);
    PlaySoundAtIndex(0, 0.0f);
    // Each sound is scheduled one step ahead. With clips of 2 s and 3 s before a third, the second
    // is handed over at once with a delay of 2 s; at 2 s the third is handed over with a delay of
    // 3 s and starts at 5 s.
    for (std::size_t i = 1; i < _soundsToPlay.size(); ++i) {
        const platform::AudioSource* before = _soundsToPlay[i - 1].SfxSource.Get();
        const float length = before && before->Clip ? before->Clip->Length() : 0.0f;
        PlaySoundAtIndex(static_cast<int>(i), length);
        co_await platform::WaitForSeconds(length);
    }
}

void SfxSoundPlayer::PlaySoundAtIndex(int index, float delay) {
    if (index < 0 || static_cast<std::size_t>(index) >= _soundsToPlay.size()) return;
    const SoundToPlay& sound = _soundsToPlay[static_cast<std::size_t>(index)];
    platform::AudioSource* source = sound.SfxSource.Get();
    if (!source) return;
    // The sources share one object, so destroying it after an earlier sound would take the rest of
    // the chain with it.
    const bool last = static_cast<std::size_t>(index) + 1 == _soundsToPlay.size();
    if (SoundManager* manager = SoundManager::TryGetInstance())
        manager->PlaySound(source, sound.Volume, DestroyAfterPlay && last, false, delay);
}

}  // namespace GameEngine
