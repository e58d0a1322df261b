#pragma once
// A piece of sound the game can play: its name, length, channel count and sample rate. Clips are loaded by resource
// path from WAV or Ogg files (only the headers are read: the samples are the backend's business) and cached, so
// every source that names the same path shares one clip.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

namespace platform {

class AudioClip {
public:
    // `path` is relative to the resource folder ("Audio/Music/Theme.wav"); without an extension ".wav" then ".ogg"
    // are tried. A missing or damaged file logs one error line and gives nullptr; it is not cached, so a fixed file
    // loads on the next call.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A clip of silence that needs no file, for tests and for content that only needs a duration.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds, int channels = 1,
                                                   int frequency = 44100);

    // A clip over an Ogg stream held in memory (a video's sound track), named `name`; none with the reason in
    // `error` when the bytes are not a readable Ogg Vorbis or Opus stream. Not cached.
    static std::shared_ptr<AudioClip> FromOggBytes(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                   std::string& error);

    // The folder resource paths are taken from; "content/resources" (from the working folder) until set.
    static void SetResourceRoot(std::filesystem::path root);
    static const std::filesystem::path& ResourceRoot();
    static void ClearCache();

    // File name without folder and extension, as content and logs refer to a clip.
    const std::string& Name() const { return _name; }
    // The resource path the clip was loaded by (empty for made clips).
    const std::string& ResourcePath() const { return _resourcePath; }
    // The file on disk, for a backend that streams the samples (empty for made clips).
    const std::filesystem::path& FilePath() const { return _filePath; }
    // The stream of a clip made from memory (nullptr for the others).
    const std::shared_ptr<const std::vector<uint8_t>>& Bytes() const { return _bytes; }
    // Whether a backend has samples to play: a file or bytes (a made clip of silence has none).
    bool HasSamples() const { return !_filePath.empty() || _bytes; }
    // Seconds at a pitch of 1.
    float Length() const { return _length; }
    int Channels() const { return _channels; }
    // Samples per second per channel.
    int Frequency() const { return _frequency; }
    // Sample frames (one sample for each channel).
    long long Samples() const { return _samples; }

private:
    AudioClip() = default;

    std::string _name;
    std::string _resourcePath;
    std::filesystem::path _filePath;
    std::shared_ptr<const std::vector<uint8_t>> _bytes;
    float _length = 0.0f;
    int _channels = 0;
    int _frequency = 0;
    long long _samples = 0;
};

}  // namespace platform
