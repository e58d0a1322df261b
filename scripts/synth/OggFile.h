#pragma once
// Writes our renders as Ogg Vorbis (quality-driven VBR) and reads them back for the listening report. The stream
// serial is derived from the title, so the same render gives the same bytes.

#include <filesystem>
#include <string>

#include "scripts/synth/Dsp.h"

namespace synth {

// `samples` are interleaved, `channels` of them per frame, at Rate. Quality is libvorbis's -0.1..1 scale.
bool WriteOgg(const std::filesystem::path& file, const Buffer& samples, int channels, float quality,
              const std::string& title, std::string& error);

struct Decoded {
    int Channels = 0;
    long Frequency = 0;
    Buffer Samples;  // interleaved
};
bool ReadOgg(const std::filesystem::path& file, Decoded& out, std::string& error);

}  // namespace synth
