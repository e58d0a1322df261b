#pragma once
// Turns a sound file into float samples a piece at a time: WAV (integer or float samples, read here), Ogg Vorbis
// and Ogg Opus (through their decoders). Music is streamed with it a buffer at a time; short effects are read
// whole once. Mono and stereo only: those are what the device mixes.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AudioClip;

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    // By extension (".wav", ".ogg", ".opus", any case; an Ogg file may hold Vorbis or Opus). nullptr with a short
    // reason in `error` for a missing, damaged or unsupported file.
    static std::unique_ptr<AudioDecoder> Open(const std::filesystem::path& file, std::string& error);
    // A clip's samples: its file, or the Ogg stream it holds in memory (which the clip keeps alive, so the
    // decoder must not outlive the clip).
    static std::unique_ptr<AudioDecoder> Open(const AudioClip& clip, std::string& error);

    int Channels() const { return _channels; }
    // Sample frames per second.
    int Frequency() const { return _frequency; }
    // Sample frames in the whole file.
    long long Frames() const { return _frames; }

    // Reads up to `frames` sample frames as interleaved floats in [-1, 1] into `out`; fewer only at the end of
    // the file (0 there) or on a damaged stretch, which ends the read as the end would.
    virtual long long Read(float* out, long long frames) = 0;
    // The next Read starts at this frame (clamped to the file); false when the decoder cannot get there.
    virtual bool Seek(long long frame) = 0;

protected:
    int _channels = 0;
    int _frequency = 0;
    long long _frames = 0;
};

}  // namespace platform
