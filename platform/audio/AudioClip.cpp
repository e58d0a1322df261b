/*
 * Creates clips from three sources: a resource file, a silent length, or Ogg data in memory. Load
 * reads only the file's header for channels, frequency and length, and records the path. Its clips
 * are shared through a cache keyed by the requested path, while silent and in-memory clips are new
 * on each call and never enter it. Failures give a null clip, with the reason logged by Load or
 * returned in the error text by FromOggBytes.
 */
#include "platform/audio/AudioClip.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioFileHeader.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// Looked up by view: a play request names its clip every time, and a key built per lookup would allocate.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct ClipCache {
    std::filesystem::path root = "content/resources";
    std::unordered_map<std::string, std::shared_ptr<AudioClip>, PathHash, std::equal_to<>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    // The key is the path as requested, so "Audio/Jump" and "Audio/Jump.wav" are cached as two
    // clips even if they name one file.
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    std::string key(path);

    if (key.empty()) {
        Log::Error("Audio clip: empty resource path (expected a path such as \"Audio/Jump.wav\")");
        return nullptr;
    }
    std::filesystem::path file = cache.root / key;
    if (!file.has_extension()) {
        std::error_code ec;
        std::filesystem::path wav = file, ogg = file;
        wav += ".wav";
        ogg += ".ogg";
        // A .wav wins over an .ogg of the same name; with neither present the .wav path is kept,
        // so the error below names a concrete file.
        file = std::filesystem::exists(wav, ec) ? wav : (std::filesystem::exists(ogg, ec) ? ogg : wav);
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Audio clip '" + key + "': no such file " + file.string());
        return nullptr;
    }
    AudioFileHeader header;
    std::string error;
    if (!AudioFileHeader::Read(file, header, error)) {
        Log::Error("Audio clip '" + key + "' (" + file.string() + "): " + error);
        return nullptr;
    }

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = file.stem().string();
    clip->_resourcePath = key;
    clip->_filePath = file;
    clip->_channels = header.Channels;
    clip->_frequency = header.Frequency;
    clip->_samples = header.Samples;
    clip->_length = header.LengthSeconds();
    cache.clips.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds, int channels,
                                                   int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative lengths.
    if (!(lengthSeconds >= 0.0f)) {
        Log::Warning("Audio clip '" + name + "': length " + std::to_string(lengthSeconds) +
                     " s is not a duration (expected 0 or more); using 0");
        lengthSeconds = 0.0f;
    }
    clip->_name = std::move(name);
    clip->_channels = channels < 1 ? 1 : channels;
    clip->_frequency = frequency < 1 ? 44100 : frequency;
    // Adding 0.5 rounds to the nearest sample: 0.5 s at 44100 gives 22050.
    clip->_samples = static_cast<long long>(static_cast<double>(lengthSeconds) * clip->_frequency + 0.5);
    clip->_length = lengthSeconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromOggBytes(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                   std::string& error) {
    AudioFileHeader header;
    if (!bytes || !AudioFileHeader::ReadOgg(std::span<const uint8_t>(*bytes), header, error)) {
        // Null bytes never reach the reader, so the reason is filled in here.
        if (error.empty()) error = "no sound data";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_bytes = std::move(bytes);
    clip->_channels = header.Channels;
    clip->_frequency = header.Frequency;
    clip->_samples = header.Samples;
    clip->_length = header.LengthSeconds();
    return clip;
}

// Cached keys are relative to the old root, so they are dropped with it; clips still held
// elsewhere live on.
void AudioClip::SetResourceRoot(std::filesystem::path root) {
    Cache().root = std::move(root);
    Cache().clips.clear();
}

const std::filesystem::path& AudioClip::ResourceRoot() { return Cache().root; }

void AudioClip::ClearCache() { Cache().clips.clear(); }

}  // namespace platform
