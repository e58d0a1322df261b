/*
 * Looks up a clip by key in a process-wide map and, on a miss, builds it from the Ogg bytes and
 * stores it.
 */
#include "platform/video/VideoAudioTrack.h"

#include <filesystem>
#include <unordered_map>

namespace platform {

namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Tracks() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> tracks;
    return tracks;
}

}  // namespace

std::shared_ptr<AudioClip> VideoAudioTrack::Load(const std::string& key, const std::vector<uint8_t>& oggVorbis,
                                                 std::string& error) {
    auto& tracks = Tracks();
    // A hit returns before oggVorbis is looked at: the key alone decides the sound.
    if (auto it = tracks.find(key); it != tracks.end()) return it->second;
    std::string why;
    std::shared_ptr<AudioClip> clip = AudioClip::FromOggBytes(std::filesystem::path(key).stem().string(),
                                                              std::make_shared<const std::vector<uint8_t>>(oggVorbis), why);
    if (!clip) {
        error = "its sound: " + why;
        return nullptr;
    }
    // Reached only by a clip that was read, so after a failure the next call tries again.
    tracks.emplace(key, clip);
    return clip;
}

}  // namespace platform
