// The OpenAL Soft backend on real rendered sound: every test mixes into memory through the loopback device (no
// sound card) and measures what came out, never what the backend says about itself.

#include "platform/backends/al/AlAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AllocationCounter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "tests/platform/backends/al/RenderedSound.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using namespace tesmora::test;

namespace {

class AlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintEnabled(false);
        _oldRoot = AudioClip::ResourceRoot();
        AudioClip::SetResourceRoot(Folder.Path());
    }
    void TearDown() override {
        Device.reset();
        AudioClip::SetResourceRoot(_oldRoot);
    }

    void Open(const AlAudioSettings& settings = {}) {
        std::string error;
        Device = AlAudioBackend::OpenLoopback(settings, error);
        ASSERT_NE(Device, nullptr) << error;
        ASSERT_EQ(Device->DeviceFrequency(), SoundRate);
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, const std::vector<float>& samples, int channels = 1) {
        WriteWav(Folder / (name + ".wav"), samples, channels);
        return AudioClip::Load(name);
    }
    std::vector<float> Render(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * SoundRate));
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        Device->Render(out.data(), frames);
        return out;
    }
    static AudioVoiceStart Start(AudioVoiceId id, const std::shared_ptr<AudioClip>& clip) {
        AudioVoiceStart s;
        s.Voice = id;
        s.Clip = clip;
        s.Source = "Speaker";
        return s;
    }
    static AudioVoiceStart Placed(AudioVoiceId id, const std::shared_ptr<AudioClip>& clip, Vector3 at) {
        AudioVoiceStart s = Start(id, clip);
        s.Position = at;
        s.Spatial.Blend = 1.0f;
        return s;
    }

    TempFolder Folder;
    std::unique_ptr<AlAudioBackend> Device;

private:
    std::filesystem::path _oldRoot;
};

}  // namespace

TEST_F(AlAudioBackendTest, PitchScalesTheRenderedFrequency) {
    Open();
    auto tone = Clip("Tone", Tone(440.0f, 2.0f));
    struct Case {
        float Pitch;
        double Hz;
    };
    const Case cases[] = {{1.0f, 440.0}, {2.0f, 880.0}, {0.5f, 220.0}};
    AudioVoiceId id = 0;
    for (const Case& c : cases) {
        AudioVoiceStart start = Start(++id, tone);
        start.Pitch = c.Pitch;
        Device->StartVoice(start);
        // 0.4 s at 220 Hz is 88 cycles: one crossing more or less is a quarter of a percent.
        const std::vector<float> out = Render(0.4f);
        EXPECT_NEAR(ZeroCrossingHz(Channel(out, 0)), c.Hz, c.Hz * 0.01) << "pitch " << c.Pitch;
        Device->StopVoice(id);
    }
    // A voice already playing takes a new pitch at once.
    Device->StartVoice(Start(++id, tone));
    Render(0.1f);
    Device->SetVoicePitch(id, 2.0f);
    Render(0.02f);   // past the device's short pitch glide
    EXPECT_NEAR(ZeroCrossingHz(Channel(Render(0.4f), 0)), 880.0, 8.8);
}

TEST_F(AlAudioBackendTest, APlacedVoiceIsHeardOnItsSide) {
    Open();
    ASSERT_FALSE(Device->HrtfEnabled()) << "head filtering would bleed every side into both ears";
    auto tone = Clip("Tone", Tone(440.0f, 2.0f));
    struct Case {
        const char* Why;
        Vector3 Source;
        Vector3 Forward;
        int Loud;   // 0 left, 1 right, -1 both alike
    };
    const Case cases[] = {
        {"to the right", {3, 0, 0}, {0, 0, 1}, 1},
        {"to the left", {-3, 0, 0}, {0, 0, 1}, 0},
        {"the listener turned round: +x is now its left", {3, 0, 0}, {0, 0, -1}, 0},
        {"straight ahead", {0, 0, 3}, {0, 0, 1}, -1},
        {"straight behind", {0, 0, -3}, {0, 0, 1}, -1},
    };
    AudioVoiceId id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        AudioListenerPose pose;
        pose.Forward = c.Forward;
        Device->SetListenerPose(pose);
        Device->StartVoice(Placed(++id, tone, c.Source));
        const std::vector<float> out = Render(0.2f);
        Device->StopVoice(id);
        const double left = Rms(Channel(out, 0)), right = Rms(Channel(out, 1));
        ASSERT_GT(left + right, 0.01);
        if (c.Loud < 0) {
            EXPECT_NEAR(left, right, 0.01 * (left + right));
        } else {
            const double loud = c.Loud == 1 ? right : left, quiet = c.Loud == 1 ? left : right;
            EXPECT_LT(quiet, 0.01 * loud) << "left " << left << ", right " << right;
        }
    }
}

TEST_F(AlAudioBackendTest, TwiceTheDistanceIsQuieterByTheRollOffTheVoiceAsks) {
    Open();
    auto tone = Clip("Tone", Tone(440.0f, 2.0f));
    // Inverse distance, clamped: gain = min / (min + factor x (d - min)), d held within [min, max].
    // Linear: gain = 1 - factor x (d - min) / (max - min).
    struct Case {
        const char* Why;
        AudioRolloffMode Mode;
        float Blend, Min, Max, Factor, Near, Far;
        double Ratio;   // level at Far over level at Near
    };
    const Case cases[] = {
        {"inverse, factor 1: 1/2 against 1/4", AudioRolloffMode::Logarithmic, 1, 1, 500, 1, 2, 4, 0.5},
        {"inverse, factor 2: 1/3 against 1/7", AudioRolloffMode::Logarithmic, 1, 1, 500, 2, 2, 4, 3.0 / 7.0},
        {"inverse, min 2: 1 against 1/2", AudioRolloffMode::Logarithmic, 1, 2, 500, 1, 2, 4, 0.5},
        {"inverse, held at max 3: 1/2 against 1/3", AudioRolloffMode::Logarithmic, 1, 1, 3, 1, 2, 4, 2.0 / 3.0},
        {"linear over 0..10: 0.8 against 0.6", AudioRolloffMode::Linear, 1, 0, 10, 1, 2, 4, 0.6 / 0.8},
        {"half placed, inverse: 0.75 against 0.625", AudioRolloffMode::Logarithmic, 0.5f, 1, 500, 1, 2, 4,
         0.625 / 0.75},
        {"flat: no fade at all", AudioRolloffMode::Logarithmic, 0, 1, 500, 1, 2, 4, 1.0},
    };
    AudioVoiceId id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        double level[2] = {};
        for (int i = 0; i < 2; ++i) {
            AudioVoiceStart start = Placed(++id, tone, {0, 0, i == 0 ? c.Near : c.Far});   // ahead: both ears
            start.Spatial = {c.Blend, c.Mode, c.Min, c.Max, c.Factor};
            Device->StartVoice(start);
            level[i] = Rms(Render(0.2f));
            Device->StopVoice(id);
        }
        ASSERT_GT(level[0], 0.01);
        EXPECT_NEAR(level[1] / level[0], c.Ratio, 0.01);
    }
}

TEST_F(AlAudioBackendTest, AClipEndsAfterItsLengthUnlessItLoops) {
    Open();
    constexpr float Length = 0.25f;
    auto tone = Clip("Short", Tone(440.0f, Length));
    struct Case {
        bool Loop;
        float Start;
    };
    // A start past the end hears nothing (the device would otherwise refuse the offset and play from 0).
    const Case cases[] = {{false, 0.0f}, {false, 0.1f}, {false, 0.3f}, {true, 0.0f}};
    AudioVoiceId id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Loop ? "looping" : "once") + " from " + std::to_string(c.Start) + " s");
        AudioVoiceStart start = Start(++id, tone);
        start.Loop = c.Loop;
        start.Time = c.Start;
        Device->StartVoice(start);
        const std::vector<float> out = Render(0.5f);
        // The last 5 ms window with sound in it ends where the clip does.
        constexpr size_t Window = SoundRate / 200;
        size_t lastLoud = 0;
        for (size_t w = 0; (w + 1) * Window <= out.size() / 2; ++w)
            if (Rms(Channel(out, 0, w * Window, (w + 1) * Window)) > 0.05) lastLoud = w + 1;
        const double heard = static_cast<double>(lastLoud * Window) / SoundRate;
        if (c.Loop) {
            EXPECT_DOUBLE_EQ(heard, 0.5) << "a loop sounds on past the clip";
            EXPECT_TRUE(Device->IsVoiceSounding(id));
        } else {
            EXPECT_NEAR(heard, std::max(0.0f, Length - c.Start), 0.006);
            EXPECT_FALSE(Device->IsVoiceSounding(id));
        }
        Device->StopVoice(id);
    }
    EXPECT_EQ(Device->DecodedClipCount(), 1) << "every voice of the clip shares its one decoded copy";
}

TEST_F(AlAudioBackendTest, PauseHoldsThePlacePauseAndSeekJumps) {
    // First half 440 Hz, second half 880 Hz: the pitch heard tells where in the clip the voice is.
    const auto twoNotes = Synthesize(2.0f, 1, [](int, double t) {
        return 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * (t < 1.0 ? 440.0 : 880.0) * t));
    });
    struct Case {
        const char* Why;
        float StreamLongerThan;
    };
    for (const Case& c : {Case{"decoded whole", 8.0f}, Case{"streamed", 0.5f}}) {
        SCOPED_TRACE(c.Why);
        AlAudioSettings settings;
        settings.StreamLongerThan = c.StreamLongerThan;
        Open(settings);
        auto clip = Clip(std::string("Notes") + (c.StreamLongerThan < 1 ? "S" : "W"), twoNotes);
        Device->StartVoice(Start(1, clip));
        EXPECT_EQ(Device->IsVoiceStreamed(1), c.StreamLongerThan < 1.0f);
        Render(0.6f);
        Device->PauseVoice(1, true);
        EXPECT_LT(Rms(Render(0.5f)), 1e-4) << "paused: silence";
        Device->PauseVoice(1, false);
        // 0.6 s were played: 0.3 s more are still the first note, then the second.
        const std::vector<float> resumed = Render(0.6f);
        EXPECT_NEAR(ZeroCrossingHz(Channel(resumed, 0, 0, SoundRate * 3 / 10)), 440.0, 8.0);
        EXPECT_NEAR(ZeroCrossingHz(Channel(resumed, 0, SoundRate * 45 / 100)), 880.0, 16.0);
        Device->SeekVoice(1, 0.2f);
        EXPECT_NEAR(ZeroCrossingHz(Channel(Render(0.5f), 0)), 440.0, 8.0) << "back in the first note";
        Device->StopVoice(1);
        EXPECT_LT(Rms(Render(0.1f)), 1e-4);
        Device.reset();
    }
}

TEST_F(AlAudioBackendTest, ACrossfadeBetweenTwoStreamedMusicVoicesFollowsTheirGains) {
    AlAudioSettings settings;
    settings.StreamLongerThan = 1.0f;
    settings.StreamBufferFrames = 2048;
    Open(settings);
    // Two 2 s stereo loops, told apart by their notes; 3 s of fade and hold wrap each once.
    constexpr double LowHz = 330.0, HighHz = 550.0;
    auto menu = Clip("Menu", Tone(LowHz, 2.0f, 2), 2);
    auto wing = Clip("Wing", Tone(HighHz, 2.0f, 2), 2);
    AudioVoiceStart a = Start(1, menu), b = Start(2, wing);
    a.Loop = b.Loop = true;
    b.Volume = 0.0f;
    Device->StartVoice(a);
    Device->StartVoice(b);
    ASSERT_TRUE(Device->IsVoiceStreamed(1) && Device->IsVoiceStreamed(2));

    // Frame by frame at 60 frames a second, as a fade drives them: the old music from 1 to 0 over 1.5 s, the new
    // one from 0 to 1, then 1.5 s held.
    constexpr int Frames = 180, FadeFrames = 90, FrameSamples = SoundRate / 60;
    std::vector<float> out(static_cast<size_t>(Frames * FrameSamples) * 2);
    std::vector<float> gain(Frames);
    for (int f = 0; f < Frames; ++f) {
        gain[static_cast<size_t>(f)] = std::min(1.0f, static_cast<float>(f) / FadeFrames);
        Device->SetVoiceVolume(1, 1.0f - gain[static_cast<size_t>(f)]);
        Device->SetVoiceVolume(2, gain[static_cast<size_t>(f)]);
        Device->Render(out.data() + static_cast<size_t>(f * FrameSamples) * 2, FrameSamples);
    }
    // In 0.1 s windows (whole cycles of both notes) each note's strength is its gain at the window's middle.
    constexpr int WindowFrames = 6;
    for (int w = 0; w < Frames / WindowFrames; ++w) {
        SCOPED_TRACE("window at " + std::to_string(w * 0.1) + " s");
        const size_t from = static_cast<size_t>(w * WindowFrames * FrameSamples);
        const std::vector<float> left = Channel(out, 0, from, from + WindowFrames * FrameSamples);
        const double middle = std::min(1.0, (w * WindowFrames + WindowFrames / 2.0 - 0.5) / FadeFrames);
        EXPECT_NEAR(GoertzelAmplitude(left, LowHz) / 0.5, 1.0 - middle, 0.03);
        EXPECT_NEAR(GoertzelAmplitude(left, HighHz) / 0.5, middle, 0.03);
    }
    EXPECT_TRUE(Device->IsVoiceSounding(1)) << "silent, still playing";
    EXPECT_TRUE(Device->IsVoiceSounding(2));
}

TEST_F(AlAudioBackendTest, TheStreamThreadKeepsMusicGoingWithoutGaps) {
    AlAudioSettings settings;
    settings.StreamLongerThan = 0.2f;
    settings.StreamBufferFrames = 2048;
    settings.LoopbackStreamThread = true;
    Open(settings);
    AudioVoiceStart start = Start(1, Clip("Loop", Tone(440.0f, 0.5f, 2), 2));
    start.Loop = true;
    Device->StartVoice(start);
    // 1.2 s pulled a little slower than real time, so the thread (every 10 ms) keeps ahead of the queue of 4 x
    // 2048 frames; the half-second clip wraps twice.
    std::vector<float> out(static_cast<size_t>(SoundRate * 12 / 10) * 2);
    constexpr int Slice = 1024;
    for (size_t done = 0; done < out.size() / 2; done += Slice) {
        Device->Render(out.data() + done * 2, static_cast<int>(std::min<size_t>(Slice, out.size() / 2 - done)));
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    constexpr size_t Window = SoundRate / 100;   // 4.4 cycles: its RMS is near a sine's 0.5/sqrt(2) either way
    for (size_t w = 0; (w + 1) * Window <= out.size() / 2; ++w)
        ASSERT_GT(Rms(Channel(out, 0, w * Window, (w + 1) * Window)), 0.3) << "a gap at " << w * 10 << " ms";
}

TEST_F(AlAudioBackendTest, TheAudioWorldPlacesItsSourcesAgainstTheListenerEveryFrame) {
    TestWorld world;
    Open();
    AlAudioBackend* device = Device.get();
    auto tone = Clip("Tone", Tone(440.0f, 4.0f));
    AudioWorld::Current()->SetBackend(std::move(Device));
    world.CreateWith<AudioListener>("Camera");
    AudioSource& source = world.CreateWith<AudioSource>("Bee");
    source.PlayOnAwake = false;
    source.Clip = tone;
    source.SpatialBlend = 1.0f;
    source.GetTransform().SetPosition({2, 0, 0});
    source.Play();

    auto frame = [&] {
        world.Step();
        std::vector<float> out(SoundRate / 60 * 2);
        device->Render(out.data(), SoundRate / 60);
        return out;
    };
    frame();
    const std::vector<float> right = frame();
    EXPECT_LT(Rms(Channel(right, 0)), 0.01 * Rms(Channel(right, 1)));
    source.GetTransform().SetPosition({-2, 0, 0});
    frame();
    const std::vector<float> left = frame();
    EXPECT_LT(Rms(Channel(left, 1)), 0.01 * Rms(Channel(left, 0)));

    // The master volume is the device's listener gain: half of it halves what is heard.
    const double full = Rms(frame());
    AudioListener::SetVolume(0.5f);
    frame();
    EXPECT_NEAR(Rms(frame()) / full, 0.5, 0.01);
    AudioListener::SetVolume(1.0f);
}

TEST_F(AlAudioBackendTest, SteadyFramesOfMovingPitchedSourcesAndStreamedMusicAllocateNothing) {
    if (!AllocationCountingActive()) GTEST_SKIP() << "the sanitizer owns operator new in this build";
    TestWorld world;
    AlAudioSettings settings;
    settings.StreamLongerThan = 1.0f;
    Open(settings);
    AlAudioBackend* device = Device.get();
    AudioWorld::Current()->SetBackend(std::move(Device));
    auto step = Clip("Step", Tone(440.0f, 0.5f));
    auto music = Clip("Music", Tone(330.0f, 2.0f, 2), 2);
    AudioListener& ears = world.CreateWith<AudioListener>("Camera");
    AudioSource& theme = world.CreateWith<AudioSource>("Music");
    theme.Clip = music;
    theme.Loop = true;
    theme.Play();
    std::vector<AudioSource*> bees;
    for (int i = 0; i < 16; ++i) {
        AudioSource& bee = world.CreateWith<AudioSource>("Bee" + std::to_string(i));
        bee.Clip = step;
        bee.Loop = true;
        bee.SpatialBlend = i % 2 == 0 ? 1.0f : 0.5f;   // the device's own fade, and ours
        bee.Play();
        bees.push_back(&bee);
    }
    std::vector<float> out(SoundRate / 60 * 2);
    auto frame = [&](int f) {
        ears.GetTransform().SetPosition({0.01f * f, 0, 0});
        ears.GetTransform().SetRotation(Quaternion::Euler(0, static_cast<float>(f), 0));
        for (size_t i = 0; i < bees.size(); ++i) {
            bees[i]->GetTransform().SetPosition({static_cast<float>(i), 0, 0.1f * f});
            bees[i]->Pitch = 1.0f + 0.01f * static_cast<float>(f % 10);
            bees[i]->Volume = 0.5f + 0.01f * static_cast<float>(f % 10);
        }
        theme.Volume = 1.0f - 0.005f * static_cast<float>(f);   // a fade
        world.Step();
        device->Render(out.data(), SoundRate / 60);
    };
    for (int f = 0; f < 30; ++f) frame(f);   // every voice started, every buffer decoded
    ASSERT_EQ(device->SoundingCount(), 17);
    const uint64_t before = t_threadAllocations;
    for (int f = 30; f < 150; ++f) frame(f);   // two seconds: the music wraps
    EXPECT_EQ(t_threadAllocations - before, 0u);
    EXPECT_GT(Rms(out), 0.01);
}

TEST_F(AlAudioBackendTest, OggVorbisClipsPlayDecodedWholeOrStreamed) {
    AlAudioSettings settings;
    settings.StreamLongerThan = 1.0f;
    Open(settings);
    ASSERT_TRUE(WriteOggVorbis(Folder / "Step.ogg", Tone(440.0f, 0.5f), 1));
    ASSERT_TRUE(WriteOggVorbis(Folder / "Theme.ogg", Tone(660.0f, 2.0f, 2), 2));
    struct Case {
        const char* Clip;
        bool Streamed;
        double Hz;
    };
    AudioVoiceId id = 0;
    for (const Case& c : {Case{"Step.ogg", false, 440.0}, Case{"Theme.ogg", true, 660.0}}) {
        SCOPED_TRACE(c.Clip);
        Device->StartVoice(Start(++id, AudioClip::Load(c.Clip)));
        EXPECT_EQ(Device->IsVoiceStreamed(id), c.Streamed);
        const std::vector<float> out = Render(0.4f);
        EXPECT_NEAR(ZeroCrossingHz(Channel(out, 0)), c.Hz, c.Hz * 0.01);
        const double left = Rms(Channel(out, 0)), right = Rms(Channel(out, 1));
        EXPECT_NEAR(left, right, 0.01 * right) << "flat: in the middle";
        // A stereo clip's channels go straight to their sides: a 0.5 sine at full gain.
        if (c.Streamed) {
            EXPECT_NEAR(right, 0.5 / std::sqrt(2.0), 0.01);
        }
        Device->StopVoice(id);
    }
}

TEST_F(AlAudioBackendTest, ABrokenClipLogsOnceAndStaysSilent) {
    Open();
    WriteFile(Folder / "Broken.ogg", std::string(4096, 'x'));
    WriteOggVorbis(Folder / "Good.ogg", Tone(440.0f, 0.5f), 1);
    auto good = AudioClip::Load("Good.ogg");
    ASSERT_NE(good, nullptr);
    // The clip's header is fine and the file behind it is broken afterwards: the case the loader cannot see.
    std::filesystem::copy_file(Folder / "Broken.ogg", Folder / "Good.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    LogCapture capture;
    Device->StartVoice(Start(1, good));
    Device->StartVoice(Start(2, good));
    EXPECT_LT(Rms(Render(0.1f)), 1e-4);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "Good.ogg"));
    EXPECT_FALSE(Device->IsVoiceSounding(1));
}

// One warning, shown at the default print level: the player learns why there is no sound, in one line.
TEST(AlAudioBackend, WithoutADeviceTheGameRunsSilentWithOneWarning) {
    Log::SetPrintEnabled(false);
    LogCapture capture;
    AlAudioSettings settings;
    settings.Device = "no such sound device";
    std::unique_ptr<AudioBackend> backend = CreateAudioBackend(settings);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "silent"));
}
