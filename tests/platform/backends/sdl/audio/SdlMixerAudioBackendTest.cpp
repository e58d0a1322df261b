#include "platform/backends/sdl/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

constexpr float ToneSeconds = 0.2f;

// Bytes SDL_mixer handed to each channel's effect chain: exactly the samples of the channel's chunk it mixed.
std::array<std::atomic<long long>, 256> MixedBytes{};

void CountMixed(int channel, void*, int len, void*) {
    if (channel >= 0 && channel < static_cast<int>(MixedBytes.size())) MixedBytes[static_cast<std::size_t>(channel)] += len;
}

void CountChannel(int channel) {
    MixedBytes[static_cast<std::size_t>(channel)] = 0;
    ASSERT_NE(Mix_RegisterEffect(channel, &CountMixed, nullptr, nullptr), 0) << Mix_GetError();
}

// Polls until the condition holds; the limit only keeps a broken backend from hanging the suite.
bool WaitFor(const std::function<bool()>& condition, int limitMs = 10000) {
    for (int waited = 0; waited < limitMs; waited += 5) {
        if (condition()) return true;
        SDL_Delay(5);
    }
    return condition();
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintEnabled(false);
        // The dummy driver consumes samples at the device's rate without a sound card; the caller's choice comes
        // back afterwards.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _oldAudioDriver = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _oldRoot = AudioClip::ResourceRoot();
        _folder = std::filesystem::temp_directory_path() / ("tesmora-mixer-" + std::to_string(getpid()));
        std::filesystem::create_directories(_folder);
        const std::string command = std::string("python3 '") + TESMORA_SOURCE_DIR + "/scripts/synth-test-clip' '" +
                                    (_folder / "Tone.wav").string() + "' --seconds " + std::to_string(ToneSeconds);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        AudioClip::SetResourceRoot(_folder);
        Tone = AudioClip::Load("Tone");
        ASSERT_NE(Tone, nullptr);
    }
    void TearDown() override {
        Backend.reset();
        AudioClip::SetResourceRoot(_oldRoot);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
        if (_oldAudioDriver)
            setenv("SDL_AUDIODRIVER", _oldAudioDriver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    void OpenBackend() {
        std::string error;
        Backend = SdlMixerAudioBackend::Open({}, error);
        ASSERT_NE(Backend, nullptr) << error;
    }
    // The tone as the mixer decodes it for the open device, read on its own to know how long the whole clip is.
    long long DecodedBytes() const {
        Mix_Chunk* chunk = Mix_LoadWAV((_folder / "Tone.wav").string().c_str());
        if (!chunk) return -1;
        const long long bytes = chunk->alen;
        Mix_FreeChunk(chunk);
        return bytes;
    }
    AudioVoiceStart Start(AudioVoiceId id, float time = 0.0f, bool loop = false) const {
        AudioVoiceStart s;
        s.Voice = id;
        s.Clip = Tone;
        s.Time = time;
        s.Loop = loop;
        s.Source = "Speaker";
        return s;
    }

    std::shared_ptr<AudioClip> Tone;
    std::unique_ptr<SdlMixerAudioBackend> Backend;

private:
    std::optional<std::string> _oldAudioDriver;
    std::filesystem::path _oldRoot;
    std::filesystem::path _folder;
};

}  // namespace

TEST_F(SdlMixerAudioBackendTest, PlaysAClipToItsEndAndFreesTheChannel) {
    OpenBackend();
    const long long whole = DecodedBytes();
    ASSERT_GT(whole, 0);
    // Counting starts on every channel before the voice starts, so no buffer is mixed unseen.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) CountChannel(c);

    Backend->StartVoice(Start(1));
    const int channel = Backend->VoiceChannel(1);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Backend->IsVoiceSounding(1));

    ASSERT_TRUE(WaitFor([&] { return !Backend->IsVoiceSounding(1); }));
    EXPECT_EQ(MixedBytes[static_cast<std::size_t>(channel)].load(), whole) << "every sample of the clip, once";
    EXPECT_EQ(Backend->SoundingCount(), 0);

    // A second voice of the same clip reuses the decoded samples.
    Backend->StartVoice(Start(2));
    EXPECT_TRUE(Backend->IsVoiceSounding(2));
    EXPECT_EQ(Backend->DecodedClipCount(), 1);
}

TEST_F(SdlMixerAudioBackendTest, StartsPartWayAndALoopGoesOnFromTheClipStart) {
    OpenBackend();
    const long long whole = DecodedBytes();
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) CountChannel(c);

    const float startAt = ToneSeconds / 2;
    Backend->StartVoice(Start(1, startAt, /*loop=*/true));
    const int channel = Backend->VoiceChannel(1);
    ASSERT_GE(channel, 0);
    ASSERT_NE(Mix_GetChunk(channel), nullptr);
    // Half the clip is left: whole frames from the start time on, in the device's frame size.
    const long long frameBytes = SDL_AUDIO_BITSIZE(MIX_DEFAULT_FORMAT) / 8 * Backend->DeviceChannels();
    const long long skipped = static_cast<long long>(std::floor(startAt * Backend->DeviceFrequency())) * frameBytes;
    EXPECT_EQ(Mix_GetChunk(channel)->alen, whole - skipped);

    // When the partial pass ends the channel plays the whole clip, still the same voice.
    ASSERT_TRUE(WaitFor([&] { return Mix_GetChunk(channel) && Mix_GetChunk(channel)->alen == whole; }));
    EXPECT_EQ(MixedBytes[static_cast<std::size_t>(channel)].load(), whole - skipped);
    EXPECT_TRUE(Backend->IsVoiceSounding(1));
    EXPECT_EQ(Backend->VoiceChannel(1), channel);

    // And it keeps wrapping: more than two whole passes are mixed while it still sounds.
    CountChannel(channel);
    ASSERT_TRUE(WaitFor([&] { return MixedBytes[static_cast<std::size_t>(channel)].load() > 2 * whole; }));
    EXPECT_TRUE(Backend->IsVoiceSounding(1));

    Backend->StopVoice(1);
    EXPECT_FALSE(Backend->IsVoiceSounding(1));
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SdlMixerAudioBackendTest, PauseHoldsAndResumeFinishesTheClip) {
    OpenBackend();
    Backend->StartVoice(Start(7));
    const int channel = Backend->VoiceChannel(7);
    ASSERT_GE(channel, 0);

    Backend->PauseVoice(7, true);
    EXPECT_FALSE(Backend->IsVoiceSounding(7));
    EXPECT_NE(Mix_Paused(channel), 0);
    EXPECT_NE(Mix_Playing(channel), 0) << "a paused voice keeps its channel";

    Backend->PauseVoice(7, false);
    EXPECT_TRUE(Backend->IsVoiceSounding(7));
    EXPECT_TRUE(WaitFor([&] { return !Backend->IsVoiceSounding(7); }));
}

TEST_F(SdlMixerAudioBackendTest, SeekRestartsFromThereAndStoppingAFinishedVoiceSparesItsChannelsNewOwner) {
    OpenBackend();
    const long long whole = DecodedBytes();
    Backend->StartVoice(Start(1));
    const int channel = Backend->VoiceChannel(1);
    Backend->SeekVoice(1, ToneSeconds * 0.75f);
    ASSERT_EQ(Backend->VoiceChannel(1), channel) << "the lowest idle channel again";
    EXPECT_LT(Mix_GetChunk(channel)->alen, whole / 2);
    ASSERT_TRUE(WaitFor([&] { return !Backend->IsVoiceSounding(1); }));

    // Voice 1 ran out without being stopped; voice 2 takes the idle channel.
    Backend->StartVoice(Start(2));
    ASSERT_EQ(Backend->VoiceChannel(2), channel);
    Backend->StopVoice(1);
    EXPECT_TRUE(Backend->IsVoiceSounding(2));
}

TEST_F(SdlMixerAudioBackendTest, VoiceVolumeReachesItsChannel) {
    OpenBackend();
    AudioVoiceStart start = Start(3);
    start.Volume = 0.25f;
    Backend->StartVoice(start);
    EXPECT_EQ(Backend->VoiceMixerVolume(3), MIX_MAX_VOLUME / 4);
    Backend->SetVoiceVolume(3, 1.0f);
    EXPECT_EQ(Backend->VoiceMixerVolume(3), MIX_MAX_VOLUME);
}

TEST(SdlMixerAudioBackend, MixerVolumeScalesClampsAndSilencesNaN) {
    struct Case {
        float Gain;
        int Mixer;
    };
    const Case cases[] = {
        {0.0f, 0}, {1.0f, MIX_MAX_VOLUME}, {0.5f, MIX_MAX_VOLUME / 2}, {2.0f, MIX_MAX_VOLUME},
        {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {1.0f / MIX_MAX_VOLUME, 1},   // the smallest audible step is one mixer unit, not rounded away
    };
    for (const Case& c : cases) EXPECT_EQ(SdlMixerAudioBackend::MixerVolume(c.Gain), c.Mixer) << "gain " << c.Gain;
}

TEST_F(SdlMixerAudioBackendTest, TheAudioWorldDelaysListenerScalesAndEndsVoices) {
    tesmora::test::TestWorld world;
    OpenBackend();
    SdlMixerAudioBackend* mixer = Backend.get();
    AudioWorld::Current()->SetBackend(std::move(Backend));

    AudioSource& source = world.CreateWith<AudioSource>("Speaker");
    source.Clip = Tone;
    source.Volume = 0.8f;
    AudioListener::SetVolume(0.5f);
    source.PlayDelayed(0.1f);

    world.Step(5);   // 5/60 s: still waiting
    EXPECT_EQ(mixer->SoundingCount(), 0);
    world.Step(2);   // 7/60 s: past the delay
    ASSERT_EQ(mixer->SoundingCount(), 1);
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), SdlMixerAudioBackend::MixerVolume(0.8f * 0.5f));

    // The world's clock (1/60 s a step, faster than the device here) ends the clip and stops the voice.
    world.StepSeconds(ToneSeconds + 0.05f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer->SoundingCount(), 0);
    EXPECT_EQ(Mix_Playing(channel), 0);

    source.Loop = true;
    source.Play();
    world.StepSeconds(3 * ToneSeconds);
    EXPECT_EQ(mixer->SoundingCount(), 1) << "a looping source is heard past its clip's length";
    source.Stop();
    world.Step();
    EXPECT_EQ(mixer->SoundingCount(), 0);
    AudioListener::SetVolume(1.0f);
}

TEST_F(SdlMixerAudioBackendTest, WithoutADeviceTheGameRunsSilentWithOneInformationLine) {
    struct Case {
        const char* Why;
        const char* Driver;
        bool HoldDevice;
    };
    const Case cases[] = {
        {"no such audio driver", "no-such-driver", false},
        {"the device is held by another backend", "dummy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        if (c.HoldDevice) OpenBackend();
        setenv("SDL_AUDIODRIVER", c.Driver, 1);
        LogCapture capture;
        std::unique_ptr<AudioBackend> backend = CreateAudioBackend();
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
        EXPECT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Count(LogLevel::Info), 1);
        EXPECT_TRUE(capture.HasContaining(LogLevel::Info, "silent"));
        Backend.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // A failed open leaves nothing behind: the device opens right after.
    LogCapture capture;
    std::unique_ptr<AudioBackend> backend = CreateAudioBackend();
    EXPECT_NE(dynamic_cast<SdlMixerAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

TEST_F(SdlMixerAudioBackendTest, ClipsWithoutSamplesTakeNoChannel) {
    OpenBackend();
    AudioVoiceStart start = Start(4);
    start.Clip = AudioClip::CreateSilent("Pause", 1.0f);
    LogCapture capture;
    Backend->StartVoice(start);
    EXPECT_EQ(Backend->VoiceChannel(4), -1);
    EXPECT_FALSE(Backend->IsVoiceSounding(4));
    Backend->StopVoice(4);
    EXPECT_EQ(capture.Entries().size(), 0u);
}
