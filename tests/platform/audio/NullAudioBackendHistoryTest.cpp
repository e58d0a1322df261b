// The headless backend's memory of voices over a long run: it stays within the room reserved up front (so a
// steady frame that starts a shot's sound allocates nothing, however long the run), and what it tells about the
// run survives the folding: how often each clip started, the latest voice of each, the voices still playing.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"

namespace {

using namespace platform;

TEST(NullAudioBackendHistory, ALongRunFoldsStoppedVoicesAndKeepsTheirCounts) {
    NullAudioBackend backend;
    const NullAudioVoice* first = backend.Voices().data();
    auto shot = AudioClip::CreateSilent("Shot", 0.2f);
    auto hit = AudioClip::CreateSilent("Hit", 0.2f);
    auto hum = AudioClip::CreateSilent("Hum", 10.0f);
    backend.StartVoice({1, hum, 0.0f, 1.0f, 1.0f, true, false, {}, {}, "Turret"});   // plays throughout
    std::map<std::string, int> started{{"Hum", 1}};
    AudioVoiceId next = 2;
    // Far more starts than the room holds: each shot stops before the next, every third one hits.
    for (int i = 0; i < 5000; ++i) {
        const AudioVoiceId id = next++;
        const auto& clip = i % 3 == 0 ? hit : shot;
        backend.StartVoice({id, clip, 0.0f, 1.0f, 1.0f, false, true, {}, {}, "Turret"});
        ++started[std::string(clip->Name())];
        if (i != 4999) backend.StopVoice(id);
    }
    EXPECT_EQ(backend.Voices().data(), first) << "the history grew out of its room";
    EXPECT_LE(backend.Voices().size(), NullAudioBackend::Room);
    std::map<std::string, int> counted;
    for (const NullAudioVoice& v : backend.Voices()) counted[std::string(v.Clip)] += v.Starts;
    EXPECT_EQ(counted, started);
    EXPECT_EQ(backend.PlayingCount(), 2);
    ASSERT_NE(backend.Find(1), nullptr);
    EXPECT_TRUE(backend.Find(1)->Playing);
    ASSERT_NE(backend.FindByClip("Shot"), nullptr);
    EXPECT_EQ(backend.FindByClip("Shot")->Voice, next - 1);   // the last shot, still playing
}

}  // namespace
