#include "platform/video/VideoAudioTrack.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "platform/log/Log.h"

namespace platform {

namespace {

struct TrackFolder {
    std::filesystem::path folder;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    int written = 0;

    ~TrackFolder() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

TrackFolder& Tracks() {
    static TrackFolder tracks;
    return tracks;
}

}  // namespace

std::shared_ptr<AudioClip> VideoAudioTrack::Load(const std::string& key, const std::vector<uint8_t>& oggVorbis,
                                                 std::string& error) {
    TrackFolder& tracks = Tracks();
    if (auto it = tracks.clips.find(key); it != tracks.clips.end()) return it->second;
    std::error_code ec;
    if (tracks.folder.empty()) {
        tracks.folder = std::filesystem::temp_directory_path(ec) / ("tesmora-video-" + std::to_string(getpid()));
        if (ec) {
            tracks.folder.clear();
            error = "no temporary folder for its sound (" + ec.message() + ")";
            return nullptr;
        }
    }
    std::filesystem::create_directories(tracks.folder, ec);
    // Numbered, not named after the video: two videos of one name in different folders keep apart.
    const std::filesystem::path file = tracks.folder / ("track-" + std::to_string(++tracks.written) + ".ogg");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(oggVorbis.data()), static_cast<std::streamsize>(oggVorbis.size()));
        if (!out) {
            error = "cannot write its sound to " + file.string();
            return nullptr;
        }
    }
    // An absolute path replaces the audio model's resource folder.
    std::shared_ptr<AudioClip> clip;
    {
        LogCapture quiet;   // the audio model's own line would name the temporary file; the caller names the video
        clip = AudioClip::Load(file.string());
        if (!clip && !quiet.Entries().empty()) error = "its sound: " + quiet.Entries().front().Text;
    }
    if (!clip) {
        if (error.empty()) error = "its sound cannot be read";
        return nullptr;
    }
    tracks.clips.emplace(key, clip);
    return clip;
}

}  // namespace platform
