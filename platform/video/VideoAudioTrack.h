#pragma once
// Hands a clip's sound stream to the audio model: the Vorbis pages a TheoraDecoder kept, as a clip held in memory,
// made once per video file and kept for the run (replaying a splash decodes nothing twice).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class VideoAudioTrack {
public:
    // The clip of `oggVorbis` (a standalone Ogg Vorbis stream), made once per `key` (the video file's full path) and
    // kept; nullptr with a reason in `error` when the stream cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& key, const std::vector<uint8_t>& oggVorbis,
                                           std::string& error);
};

}  // namespace platform
