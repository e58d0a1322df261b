#pragma once
// Hands a clip's sound stream to the audio model. The audio model plays files (its device backend streams them from
// disk), so the Vorbis pages a TheoraDecoder kept are written once as an Ogg Vorbis file of their own in a folder
// of this process under the system's temporary folder, and loaded from there as an AudioClip. The folder is removed
// at exit; one left by a killed process is named by its process id and harmless.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class VideoAudioTrack {
public:
    // The clip of `oggVorbis` (a standalone Ogg Vorbis file), written once per `key` (the video file's full path) and
    // kept; nullptr with a reason in `error` when it cannot be written or read back.
    static std::shared_ptr<AudioClip> Load(const std::string& key, const std::vector<uint8_t>& oggVorbis,
                                           std::string& error);
};

}  // namespace platform
