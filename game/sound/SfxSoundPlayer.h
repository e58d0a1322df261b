#pragma once
// Plays the audio sources on its own object one after the other through the sound manager, so that the effect
// volume and pause muting reach them; the last one may loop. Disabling it stops its loops and keeps its object,
// so it plays again when it is enabled again.

#include <vector>

#include "game/sound/SoundToPlay.h"
#include "platform/object/Component.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class SfxSoundPlayer : public platform::Component {
public:
    static constexpr const char* HelpBoxText =
        "Attached Audio Source's Play On Awake must be disabled. If it is wanted to Play On Awake, enable it from "
        "SfxSoundPlayer! If multiple audio sources are added, they will play sequencially, ignoring loop property "
        "on source.";

    /// Start playing when the component is created (clears PlayOnEnable).
    bool PlayOnAwake = true;
    /// Start playing each time the component is enabled.
    bool PlayOnEnable = false;
    /// Destroy the last source's object once it has played.
    bool DestroyAfterPlay = false;
    /// s of game time before the first sound.
    float PlayDelay = 0.0f;
    /// The last source loops; the others never do.
    bool LoopLastAudio = true;

    std::string TypeName() const override { return "SfxSoundPlayer"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void StartPlaying();
    virtual platform::Sequence PlaySoundSequence();
    // Hands source `index` to the sound manager, to start after `delay` s.
    virtual void PlaySoundAtIndex(int index, float delay);

    const std::vector<SoundToPlay>& SoundsToPlay() const { return _soundsToPlay; }
    // True when a source was set to play on its own: the player then refuses to play.
    bool Refused() const { return _refused; }

private:
    std::vector<SoundToPlay> _soundsToPlay;
    platform::SequenceHandle _playing;
    bool _refused = false;
};

}  // namespace GameEngine
