#pragma once
// Plays clips from a scene object: one main clip with its play position (looping, delayed, paused, sought) plus
// any number of one-shots layered over it. Sources advance in real time, so sound goes on while the game is paused;
// only the listener's pause or the source's own Pause holds them.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSpatial.h"
#include "platform/object/Component.h"

namespace platform {

class AudioWorld;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> Clip;              ///< what Play plays; none makes Play a warning
    float Volume = 1.0f;                          ///< linear gain, 0 to 1 (clamped when applied)
    float Pitch = 1.0f;                           ///< playback rate: 2 plays twice as fast; 0 or less holds still
    bool Loop = false;                            ///< the main clip wraps at its end instead of stopping
    bool Mute = false;                            ///< silent, but time runs on as if heard
    bool PlayOnAwake = true;                      ///< play Clip each time the source is enabled
    float SpatialBlend = 0.0f;                    ///< 0 = flat (no distance fade), 1 = fully faded with distance
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;   ///< distance fade curve when spatial
    float MinDistance = 1.0f;                     ///< units; full gain this close to the listener
    float MaxDistance = 500.0f;                   ///< units; where the fade stops (linear: silent)
    float RolloffFactor = 1.0f;                   ///< how steeply it fades: 2 fades twice as fast, 0 never
    Ref<AudioMixerGroup> OutputMixerGroup;        ///< bus the sound goes through; none = straight to the listener
    bool IgnoreListenerPause = false;             ///< keeps playing while the listener is paused (menu sounds)

    std::string TypeName() const override { return "AudioSource"; }

    // Starts Clip from the start (or from the time set while stopped), replacing what the main voice played.
    void Play();
    // Play from the start after `seconds` of real time; IsPlaying stays false until the sound starts.
    void PlayDelayed(float seconds);
    // Layers `clip` over whatever plays, at Volume x `volumeScale`; it never loops and leaves Time alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot; Time goes back to 0.
    void Stop();
    // Holds every voice where it is; UnPause goes on from there.
    void Pause();
    void UnPause();

    // True while the main clip or a one-shot is audible-in-principle: started, not ended, not paused by Pause.
    // Muted sources and sources held by the listener's pause still count as playing.
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    // Seconds into the main clip (0 while waiting for a delayed start).
    float Time() const;
    // While playing, jumps there; while stopped, the next Play starts there. Clamped to [0, clip length].
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioWorld;

    struct Voice {
        AudioVoiceId id = 0;               // 0: no voice
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;             // s; negative while a delayed start waits
        float scale = 1.0f;                // one-shot volume scale
        uint64_t startFrame = 0;           // frame Play was called in: that frame does not advance the voice
        bool started = false;              // told to the backend
        bool sentPaused = false;
        bool sentLoop = false;
        float sentVolume = 0.0f;
        float sentPitch = 1.0f;
        Vector3 sentPosition;
        AudioSpatial sentSpatial;
    };

    Voice NewVoice(const std::shared_ptr<AudioClip>& clip, double position, float scale);
    void StopVoice(Voice& v);
    // Called by the world once per frame: advances, starts, ends and re-levels every voice.
    void Advance(AudioWorld& world, float dt);
    // True when the voice reached its end this frame and is gone.
    bool AdvanceVoice(AudioWorld& world, Voice& v, bool isMain, float dt, bool held, uint64_t frame);
    // The voice's own gain: volume, one-shot scale and buses; the device adds the listener's gain and distance.
    float Gain(const Voice& v) const;
    // Blend and roll-off as sent: a scene without a listener hears every source flat.
    AudioSpatial Spatial(const AudioWorld& world) const;
    float ClampedPitch() const { return Pitch > 0.0f ? Pitch : 0.0f; }
    // Forgets what the backend was told, so a new backend gets every voice afresh.
    void ForgetBackend();

    Voice _main;
    std::vector<Voice> _oneShots;
    bool _paused = false;
    float _startTime = 0.0f;
    AudioWorld* _world = nullptr;          // set while enabled; the world outlives every component
};

}  // namespace platform
