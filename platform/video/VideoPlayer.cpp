/*
 * Runs a clip as a small state machine stepped by Update. Play loads on demand, each update adds
 * the step to _time, and ShowFrame decodes up to the frame that time falls on; SyncAudio then
 * moves the sound to _time, never the reverse. Load and decode errors go through Fail, which
 * queues a notice for the next Update to deliver as LoopPointReached. Listeners may call back into
 * the player, so state is settled before Notify.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/video/VideoAudioTrack.h"

namespace platform {

namespace {

// Fractions of a frame lost to float steps (60 steps of 1/60 s sum a hair off 1 s) must not hold a frame back.
constexpr double FrameSlack = 1e-4;
// Sound further off the picture than this is put back; closer, a jump would be heard more than the gap.
constexpr double AudioDriftLimit = 0.1;

}  // namespace

AudioSource* VideoPlayer::AudioOutputSource() const {
    if (AudioSource* chosen = AudioOutput.Get()) return chosen;
    return _ownAudio.Get();
}

void VideoPlayer::Awake() {
    if (PlayOnAwake) Play();
}

void VideoPlayer::Fail(const std::string& reason) {
    // Compared before _failedPath is overwritten below, so repeated failures of one path log once.
    if (!_failed || Clip.Path != _failedPath) {
        const std::string name = Clip.IsEmpty() ? std::string("(none)") : "'" + Clip.Path + "'";
        Log::Error("Video player on '" + GetGameObject().Name() + "': clip " + name + ": " + reason +
                   "; nothing is shown and the video counts as ended");
    }
    _failed = true;
    _failedPath = Clip.Path;
    _prepared = false;
    _playing = false;
    _paused = false;
    // Queued, not sent here, so the listener is not called from inside Play or Prepare.
    _noticePending = true;
    StopAudio();
}

bool VideoPlayer::Load() {
    if (_prepared) return true;
    if (_failed && Clip.Path == _failedPath) {
        // The file is not opened again, but each new attempt still gets its finished notice.
        _noticePending = true;
        return false;
    }
    _failed = false;   // another clip was named since
    if (Clip.IsEmpty()) {
        Fail("no clip set (expected a path under content/resources such as \"Video/Splash.ogv\")");
        return false;
    }
    const std::filesystem::path file = Clip.FullPath();
    std::string error;
    if (!_decoder.Open(file, error)) {
        Fail(error + " (" + file.string() + ")");
        return false;
    }
    _decoder.AllocateTexture(*_texture);
    if (_decoder.HasAudio()) {
        std::string soundError;
        _audioClip = VideoAudioTrack::Load(file.string(), _decoder.AudioTrack(), soundError);
        if (!_audioClip)
            Log::Warning("Video player on '" + GetGameObject().Name() + "': clip '" + Clip.Path + "': " +
                         soundError + "; it plays without sound");
    }
    // A source is added only for a clip with sound and no AudioOutput; _ownAudio keeps a later
    // load from adding a second.
    if (_audioClip && !AudioOutput.Get() && !_ownAudio.Get()) {
        AudioSource& source = GetGameObject().AddComponent<AudioSource>();
        source.PlayOnAwake = false;
        _ownAudio = Ref<AudioSource>(&source);
    }
    _prepared = true;
    _time = 0.0;
    // With -1, ShowFrame(0) decodes one frame; with 0 its loop would not run and the planes would
    // stay black.
    _frame = -1;
    return ShowFrame(0);
}

// Decodes forward to `frame` (from the first frame when it lies behind). Every frame on the way is decoded: Theora
// frames build on the ones before them.
bool VideoPlayer::ShowFrame(int frame) {
    frame = std::clamp(frame, 0, std::max(0, _decoder.FrameCount() - 1));
    // From frame 5, asking for 2 rewinds and decodes 0, 1 and 2; asking for 8 decodes 6, 7 and 8.
    if (frame < _frame) {
        _decoder.Rewind();
        _frame = -1;
    }
    while (_frame < frame) {
        if (!_decoder.DecodeNext(*_texture, _error)) {
            Fail(_error.empty() ? "the picture ends early" : _error);
            return false;
        }
        ++_frame;
    }
    return true;
}

void VideoPlayer::Prepare() {
    if (Load()) Notify(PrepareCompleted);
}

void VideoPlayer::Play() {
    if (!Load()) return;
    if (_playing) return;
    // Only a finished clip goes back to the start; after Pause, _time is kept and play resumes
    // there.
    if (_finished) {
        _time = 0.0;
        if (!ShowFrame(0)) return;
    }
    _playing = true;
    _paused = false;
    _finished = false;
    _playFrame = Time::FrameCount();
    StartAudio();
}

void VideoPlayer::Pause() {
    if (!_playing) return;
    _playing = false;
    _paused = true;
    if (AudioSource* source = AudioOutputSource(); source && _audioClip) source->Pause();
}

void VideoPlayer::Stop() {
    _playing = false;
    _paused = false;
    _finished = false;
    _noticePending = false;
    _time = 0.0;
    StopAudio();
    if (_prepared) ShowFrame(0);
}

void VideoPlayer::Update() {
    if (_noticePending) {
        _noticePending = false;
        _finished = true;
        Notify(LoopPointReached);
        return;
    }
    if (!_playing) return;
    // Play may have run earlier in this engine frame; adding the step now would start the clip
    // past 0.
    if (Time::FrameCount() == _playFrame) {
        SyncAudio();
        return;
    }
    _time += Time::DeltaTime();
    const double fps = _decoder.FramesPerSecond();
    const int count = _decoder.FrameCount();
    // With 90 frames at 30 fps the end is at 89.9999 frames, so a sum of 2.999999 s (89.99997)
    // already counts.
    if (_time * fps >= count - FrameSlack) {
        if (!IsLooping) {
            Finish();
            return;
        }
        _time = std::fmod(_time, _decoder.Duration());
        if (!ShowFrame(0)) return;
        if (AudioSource* source = AudioOutputSource(); source && _audioClip) source->SetTime(static_cast<float>(_time));
        Notify(LoopPointReached);
        if (!_playing) return;   // the listener stopped it
    }
    // At 30 fps, 0.0999999 s is 2.999997 frames; the slack lifts it over 3, where floor alone
    // would give 2.
    if (!ShowFrame(static_cast<int>(std::floor(_time * fps + FrameSlack)))) return;
    SyncAudio();
}

void VideoPlayer::Finish() {
    // A long step can pass the end with frames still undecoded, so the last picture is brought up
    // first.
    ShowFrame(_decoder.FrameCount() - 1);
    if (_failed) return;   // Fail already queued the notice
    _time = _decoder.Duration();
    _playing = false;
    _finished = true;
    StopAudio();
    // Comes last so that a listener calling Play finds _finished set and restarts from 0.
    Notify(LoopPointReached);
}

void VideoPlayer::StartAudio() {
    AudioSource* source = AudioOutputSource();
    if (!source || !_audioClip) return;
    source->Clip = _audioClip;
    source->Loop = IsLooping;
    source->Volume = std::clamp(AudioVolume, 0.0f, 1.0f);
    // A paused source goes on from its own position; otherwise it is first placed at _time.
    if (source->IsPaused()) {
        source->UnPause();
    } else {
        source->SetTime(static_cast<float>(_time));
        source->Play();
    }
    _audioHeld = false;
    // Applies the pitch at once, and pauses the sound again if the time scale is 0.
    SyncAudio();
}

void VideoPlayer::SyncAudio() {
    AudioSource* source = AudioOutputSource();
    if (!source || !_audioClip) return;
    source->Volume = std::clamp(AudioVolume, 0.0f, 1.0f);
    const float scale = Time::TimeScale();
    if (!(scale > 0.0f)) {
        // _audioHeld makes this pause happen once and marks the sound for resuming when the scale
        // rises above 0.
        if (!_audioHeld) source->Pause();
        _audioHeld = true;
        return;
    }
    source->Pitch = scale;
    if (_audioHeld) {
        source->UnPause();
        _audioHeld = false;
    }
    // With _time at 2.0, a source at 2.05 is left alone and one at 2.15 is set back to 2.0. A
    // source that is not playing is not moved.
    if (source->IsPlaying() && std::fabs(static_cast<double>(source->Time()) - _time) > AudioDriftLimit)
        source->SetTime(static_cast<float>(_time));
}

void VideoPlayer::StopAudio() {
    AudioSource* source = AudioOutputSource();
    // A source given through AudioOutput may hold another clip by now; that one must not be
    // stopped.
    if (source && _audioClip && source->Clip == _audioClip) source->Stop();
    _audioHeld = false;
}

void VideoPlayer::OnDisable() {
    // A disabled player stands still; so does its sound, until it is enabled and updated again.
    if (_playing) {
        if (AudioSource* source = AudioOutputSource(); source && _audioClip && !_audioHeld) source->Pause();
        // _playing stays set, so after enabling, the next SyncAudio at a scale above 0 resumes the
        // sound without a new Play.
        _audioHeld = true;
    }
}

void VideoPlayer::OnDestroy() { StopAudio(); }

void VideoPlayer::Notify(std::function<void(VideoPlayer&)>& listener) {
    if (listener) listener(*this);
}

}  // namespace platform
