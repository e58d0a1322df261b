// The shipped sounds: every effect and music loop the game asks for by name is there under Audio/, is Ogg Vorbis at
// 48 kHz with the channels its use needs (effects mono so they can be placed in 3D, music stereo), and has a length
// that fits what it does. Nothing else lies in the folder, so a renamed or forgotten render is caught here.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioFileHeader.h"

namespace {

struct ShippedSound {
    const char* Path;   // under content/resources/
    int Channels;
    float MinSeconds;
    float MaxSeconds;
};

// Most effects lie between a tick (30 ms) and a chime with its ring (4 s). The narrower bounds say why:
// a footstep repeats about twice a second while walking, so one must end within half a second or they smear; a
// dialogue blip plays per typed letter; a loop under half a second buzzes at its own repeat rate; music repeats no
// sooner than 30 s and stays short enough to keep the repository small.
const std::vector<ShippedSound> Sounds{
    {"Audio/Sfx/Footstep.ogg", 1, 0.03f, 0.5f},
    {"Audio/Sfx/FootstepBlock.ogg", 1, 0.03f, 1.0f},
    {"Audio/Sfx/Land.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/BlockLand.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/Hit.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/Death.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/Spawn.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/Respawn.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/LevelExit.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/LevelSelect.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/DoorOpen.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/DoorClose.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/ButtonClick.ogg", 1, 0.03f, 1.0f},
    {"Audio/Sfx/KeyPickup.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/Checkpoint.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/LavaHiss.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/PushStart.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/PushLoop.ogg", 1, 0.5f, 4.0f},
    {"Audio/Sfx/PushStop.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/GravityStart.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/GravityLoop.ogg", 1, 0.5f, 4.0f},
    {"Audio/Sfx/GravityStop.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/CameraTurn.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/ProjectileFire.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/ProjectileImpact.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/HazardLoop.ogg", 1, 0.5f, 4.0f},
    {"Audio/Sfx/MenuMove.ogg", 1, 0.03f, 1.0f},
    {"Audio/Sfx/MenuSubmit.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/MenuBack.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/AchievementUnlock.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/DialogueBlip.ogg", 1, 0.01f, 0.1f},
    {"Audio/Sfx/BookOpen.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/BookClose.ogg", 1, 0.03f, 4.0f},
    {"Audio/Sfx/Magic.ogg", 1, 0.03f, 4.0f},
    {"Audio/Music/Menu.ogg", 2, 30.0f, 90.0f},
    {"Audio/Music/Wing1.ogg", 2, 30.0f, 90.0f},
    {"Audio/Music/Wing2.ogg", 2, 30.0f, 90.0f},
    {"Audio/Music/FinalLevel.ogg", 2, 30.0f, 90.0f},
    {"Audio/Music/Credits.ogg", 2, 30.0f, 90.0f},
};

const std::filesystem::path Resources = std::filesystem::path(TESMORA_CONTENT_DIR) / "resources";

TEST(ShippedAudio, EverySoundIsOggVorbisAt48kHzWithItsChannelsAndASaneLength) {
    for (const ShippedSound& sound : Sounds) {
        SCOPED_TRACE(sound.Path);
        platform::AudioFileHeader header;
        std::string error;
        ASSERT_TRUE(platform::AudioFileHeader::ReadOgg(Resources / sound.Path, header, error)) << error;
        EXPECT_EQ(header.Channels, sound.Channels);
        EXPECT_EQ(header.Frequency, 48000);
        EXPECT_GE(header.LengthSeconds(), sound.MinSeconds);
        EXPECT_LE(header.LengthSeconds(), sound.MaxSeconds);
    }
}

TEST(ShippedAudio, TheAudioFolderHoldsOnlyTheListedSounds) {
    std::set<std::string> listed;
    for (const ShippedSound& sound : Sounds) listed.insert(sound.Path);
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources / "Audio"))
        if (entry.is_regular_file()) found.insert(entry.path().lexically_relative(Resources).generic_string());
    EXPECT_EQ(found, listed);
}

}  // namespace
