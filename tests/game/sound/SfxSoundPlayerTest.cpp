// The effect player: its sources play one after the other through the sound manager, the last one looping;
// disabling it stops its loops but keeps its object, so it plays again when enabled again.

#include "game/sound/SfxSoundPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/sound/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "tests/game/sound/SoundTestWorld.h"

namespace {

using GameEngine::SfxSoundPlayer;
using platform::AudioClip;
using platform::AudioSource;

class SfxSoundPlayerTest : public tesmora::test::SoundTest {
protected:
    // An object with one source per clip length (a negative length loops by itself) and a player added last.
    SfxSoundPlayer& MakePlayer(const std::vector<float>& lengths, bool playOnAwake, float delay = 0.0f,
                               bool sourcePlaysOnAwake = false) {
        platform::Engine::CreationBatch batch(Engine());
        platform::GameObject& o = Create("Player Object");
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            AudioSource& s = o.AddComponent<AudioSource>();
            s.PlayOnAwake = sourcePlaysOnAwake;
            s.Volume = 0.5f;
            s.Clip = AudioClip::CreateSilent("Clip" + std::to_string(i), lengths[i]);
            sources.push_back(&s);
        }
        SfxSoundPlayer& player = o.AddComponent<SfxSoundPlayer>();
        player.PlayOnAwake = playOnAwake;
        player.PlayOnEnable = !playOnAwake;
        player.PlayDelay = delay;
        return player;
    }

    std::vector<AudioSource*> sources;
};

TEST_F(SfxSoundPlayerTest, EachSourceStartsWhenTheOneBeforeEndsAndTheLastLoops) {
    Manager();
    MakePlayer({2.0f, 1.0f, 1.0f}, true, 0.5f);
    std::vector<double> startedAt(3, -1.0);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (startedAt[i] < 0.0 && sources[i]->IsPlaying()) startedAt[i] = platform::Time::RealTimeExact();
    }
    // A (2 s) after the 0.5 s delay, B when A ends, C when B ends; a frame of slack either way.
    const double frame = Dt + 1e-6;
    EXPECT_NEAR(startedAt[0], 0.5, frame);
    EXPECT_NEAR(startedAt[1], 2.5, frame);
    EXPECT_NEAR(startedAt[2], 3.5, frame);
    EXPECT_FALSE(sources[0]->Loop);
    EXPECT_FALSE(sources[1]->Loop);
    EXPECT_TRUE(sources[2]->Loop);
    EXPECT_TRUE(sources[2]->IsPlaying()) << "the last one loops on";
    EXPECT_FALSE(sources[0]->IsPlaying());
    // Played through the manager: the effect volume times the source's own 0.5.
    EXPECT_FLOAT_EQ(sources[2]->Volume, 0.5f);
    Manager().SetSfxVolume(0.5f);
    EXPECT_FLOAT_EQ(sources[2]->Volume, 0.25f);
}

// Disabling stopped the loops "with destroy", which destroyed the player's own object: it could never play again.
TEST_F(SfxSoundPlayerTest, DisablingStopsTheLoopButKeepsTheObjectSoItPlaysAgainWhenEnabled) {
    GameEngine::SoundManager& manager = Manager();
    SfxSoundPlayer& player = MakePlayer({1.0f}, false);
    Step(2);
    ASSERT_TRUE(sources[0]->IsPlaying());
    ASSERT_NE(manager.GetSfxSoundWithSource(sources[0]), nullptr);

    player.SetEnabled(false);
    Step();
    EXPECT_FALSE(player.GetGameObject().IsDestroyed());
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_EQ(manager.GetSfxSoundWithSource(sources[0]), nullptr) << "no longer tracked";

    player.SetEnabled(true);
    Step(2);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_NE(manager.GetSfxSoundWithSource(sources[0]), nullptr);
}

TEST_F(SfxSoundPlayerTest, ASourceThatPlaysByItselfIsRefused) {
    platform::LogCapture log;
    Manager();
    SfxSoundPlayer& player = MakePlayer({1.0f}, true, 0.0f, true);
    EXPECT_TRUE(player.Refused());
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "Play On Awake must be disabled"));
    EXPECT_TRUE(player.SoundsToPlay().empty());
}

TEST_F(SfxSoundPlayerTest, DestroyAfterPlayTakesTheObjectAwayOnlyAfterTheLastSound) {
    Manager();
    SfxSoundPlayer& player = MakePlayer({0.5f, 0.5f}, true);
    sources[1]->Loop = false;  // the player woke with LoopLastAudio; its sounds start a frame later, unlooped
    player.DestroyAfterPlay = true;
    platform::Ref<SfxSoundPlayer> alive(player);
    StepSeconds(0.8f);
    EXPECT_TRUE(alive) << "the first sound ending destroys nothing";
    StepSeconds(0.4f);
    EXPECT_FALSE(alive);
}

}  // namespace
