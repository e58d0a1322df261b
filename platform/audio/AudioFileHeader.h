#pragma once
// Reads just enough of a sound file to know its length: the RIFF chunks of a WAV file (fmt and data sizes), or the
// first and last pages of an Ogg stream (Vorbis or Opus identification header and the final granule position).
// No samples are decoded; every size is checked against the file, so a damaged file gives an error, not a crash.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

struct AudioFileHeader {
    int Channels = 0;          ///< interleaved channels, >= 1 when read
    int Frequency = 0;         ///< sample frames per second (48000 for Opus, whatever the source rate was)
    long long Samples = 0;     ///< sample frames in the whole file
    // WAV only, for a decoder that reads the samples themselves:
    unsigned long long DataOffset = 0;   ///< bytes from the file's start to the first sample
    int BlockAlign = 0;                  ///< bytes per sample frame
    int BitsPerSample = 0;               ///< per sample of one channel
    bool FloatSamples = false;           ///< IEEE float samples rather than integers

    float LengthSeconds() const { return Frequency > 0 ? static_cast<float>(static_cast<double>(Samples) / Frequency) : 0.0f; }

    // Each returns false with a short reason in `error` (no file name; the caller adds it).
    static bool ReadWav(const std::filesystem::path& file, AudioFileHeader& out, std::string& error);
    static bool ReadOgg(const std::filesystem::path& file, AudioFileHeader& out, std::string& error);
    // The same for an Ogg stream held in memory (a video's sound track).
    static bool ReadOgg(std::span<const uint8_t> bytes, AudioFileHeader& out, std::string& error);
    // By extension (".wav" or ".ogg", any case); anything else is an error.
    static bool Read(const std::filesystem::path& file, AudioFileHeader& out, std::string& error);
};

}  // namespace platform
