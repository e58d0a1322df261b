#pragma once
// Plays an Ogg Theora clip from content/resources onto a VideoTexture, with its Vorbis sound through an
// AudioSource. The picture follows the game clock (scaled time: it stands still at time scale 0, and a replay sees
// the same frame on the same step, window or headless); the sound follows the picture (paused with it, pitched by
// the time scale, put back when it drifts). A clip that is missing or damaged is one error line and then counts as
// played to its end: the finished notice still comes, so whoever waits for the video goes on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/video/TheoraDecoder.h"
#include "platform/video/VideoTexture.h"

namespace platform {

class VideoPlayer : public Component {
public:
    AssetPath Clip;                   ///< the .ogv file under content/resources
    bool PlayOnAwake = true;          ///< plays as soon as the component wakes
    bool IsLooping = false;           ///< starts over at the end (the finished notice comes at every end)
    float AudioVolume = 1.0f;         ///< 0 to 1 on the clip's own sound level; the sound manager sets the music volume
    Ref<AudioSource> AudioOutput;     ///< where the sound plays; none: a source of its own on the same object

    // One listener each (the splash). PrepareCompleted: the clip is read and its first frame is in the texture.
    // LoopPointReached: the clip reached its end, or could not be played at all. Both come from the player's own
    // calls or its Update, never from another thread.
    std::function<void(VideoPlayer&)> PrepareCompleted;
    std::function<void(VideoPlayer&)> LoopPointReached;

    std::string TypeName() const override { return "VideoPlayer"; }

    // Reads the clip and shows its first frame, then tells PrepareCompleted (again on each call). A clip that
    // cannot be read is one error line; its finished notice comes in the next Update.
    void Prepare();
    // Prepares when needed and plays from where it stands (from the start after the end).
    void Play();
    void Pause();
    // Back to the first frame, not playing; a finished notice still waiting is dropped.
    void Stop();

    bool IsPrepared() const { return _prepared; }
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    // Reached its end (or failed) since the last Play or Stop.
    bool IsFinished() const { return _finished; }
    // The clip could not be read or decoded.
    bool HasFailed() const { return _failed; }

    // Index of the frame shown (-1 before the clip is read) and seconds of game time into the clip.
    int Frame() const { return _frame; }
    double Time() const { return _time; }
    int FrameCount() const { return _decoder.FrameCount(); }
    double Length() const { return _decoder.Duration(); }
    double FrameRate() const { return _decoder.FramesPerSecond(); }
    int Width() const { return _decoder.Width(); }
    int Height() const { return _decoder.Height(); }
    bool HasAudio() const { return _audioClip != nullptr; }
    // The picture; empty until the clip is read.
    const std::shared_ptr<VideoTexture>& Texture() const { return _texture; }
    // The source the sound plays through (none before a clip with sound is read).
    AudioSource* AudioOutputSource() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Load();
    void Fail(const std::string& reason);
    bool ShowFrame(int frame);
    void Finish();
    void StartAudio();
    void SyncAudio();
    void StopAudio();
    void Notify(std::function<void(VideoPlayer&)>& listener);

    TheoraDecoder _decoder;
    std::shared_ptr<VideoTexture> _texture = std::make_shared<VideoTexture>();
    std::shared_ptr<AudioClip> _audioClip;
    Ref<AudioSource> _ownAudio;
    bool _prepared = false;
    bool _failed = false;
    bool _playing = false;
    bool _paused = false;
    bool _finished = false;
    bool _noticePending = false;   // a failed clip's finished notice, delivered in the next Update
    bool _audioHeld = false;       // the sound is paused because the picture stands still
    int _frame = -1;
    double _time = 0.0;
    uint64_t _playFrame = 0;       // engine frame of the last Play: that frame does not advance the clip
    std::string _error;
    std::string _failedPath;       // the clip that failed: reported once, tried again only under another name
};

}  // namespace platform
