// Sources on the null backend: clip ends, loops, delays, stop, mute, one-shots, pauses and the gain sent to the
// device. Most tests step 0.25 s frames so play positions are exact binary fractions and frame counts are obvious.

#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {

// Drives real sources through whole frames and checks each result from two sides: what the source
// reports through IsPlaying and Time, and what reached the backend as voice records. A test sets
// the source's fields, calls Play or PlayOneShot, then steps the world, because the step is where
// clocks advance, voices start and changed fields are passed on. Stop and disabling, by contrast,
// are checked with no step in between. A stopped voice keeps its record, so tests can still read
// an index after the sound has ended.
constexpr float Quarter = 0.25f;

class AudioSourceTest : public ::testing::Test {
protected:
    // Looks the backend up on every call, so it follows a SetBackend. The cast to a reference
    // throws std::bad_cast if the world runs on some other backend, which fails the test instead
    // of reading a wrong type.
    NullAudioBackend& Backend() { return dynamic_cast<NullAudioBackend&>(AudioWorld::Current()->Backend()); }

    // Clears PlayOnAwake so that the test's own call decides when sound begins. Volume, pitch,
    // distances and the rest keep the component's defaults, and the expected numbers below count
    // on them.
    AudioSource& MakeSource(float clipLength, std::string name = "Speaker") {
        AudioSource& s = world.CreateWith<AudioSource>(std::move(name));
        s.PlayOnAwake = false;
        s.Clip = AudioClip::CreateSilent("Tone", clipLength);
        return s;
    }
    void Step(int frames = 1) { world.Step(frames, Quarter); }

    TestWorld world;
};

// Plays its source from inside Update, as game code does.
struct PlayInUpdate : Component {
    AudioSource* Source = nullptr;
    bool Done = false;
    void Update() override {
        if (!Done && Source) Source->Play();
        // Set on the first Update even when Source is still null, so Source has to be assigned
        // before the first step or the clip is never played.
        Done = true;
    }
};

}  // namespace

TEST_F(AudioSourceTest, ClipEndsAfterItsLength) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    Step(3);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.75f);
    ASSERT_EQ(Backend().Voices().size(), 1u);
    EXPECT_TRUE(Backend().Voices()[0].Playing);

    // The fourth quarter brings the position to exactly 1 s, the clip's end.
    Step();
    EXPECT_FALSE(s.IsPlaying());
    // Reaching the end rewinds to 0 instead of leaving the position at the clip's length.
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    EXPECT_FALSE(Backend().Voices()[0].Playing);
    EXPECT_EQ(Backend().Voices()[0].StopFrame, 4u);
}

TEST_F(AudioSourceTest, ClipPlayedDuringAFrameLastsItsFullLengthFromThatFrame) {
    AudioSource& s = MakeSource(1.0f);
    world.CreateWith<PlayInUpdate>("Player").Source = &s;
    Step();   // frame 1: played in Update, started in the draw step at position 0
    ASSERT_EQ(Backend().Voices().size(), 1u);
    EXPECT_EQ(Backend().Voices()[0].StartFrame, 1u);
    EXPECT_FLOAT_EQ(Backend().Voices()[0].StartTime, 0.0f);
    // The frame that called Play adds nothing to the position, so these three steps reach 0.75 s
    // and the end comes in frame 5. A Play made before the first step ends in frame 4, as in the
    // test above.
    Step(3);
    EXPECT_TRUE(s.IsPlaying());
    Step();   // four quarters after the start frame
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsTime) {
    AudioSource& s = MakeSource(1.0f);
    s.Loop = true;
    s.Play();
    Step(5);   // 1.25 s into a 1 s loop
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.25f);
    ASSERT_EQ(Backend().Voices().size(), 1u) << "a loop wraps the same voice, it does not restart it";
    EXPECT_TRUE(Backend().Voices()[0].Loop);

    // Turning the loop off lets the current pass finish: 0.25 -> 1.0 takes three quarters.
    s.Loop = false;
    Step(2);
    EXPECT_TRUE(s.IsPlaying());
    // The source's Loop field was changed after the voice had started, so this shows that a step
    // carries the change to a running voice.
    EXPECT_FALSE(Backend().Voices()[0].Loop);
    Step();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterTheDelay) {
    AudioSource& s = MakeSource(1.0f);
    s.PlayDelayed(0.5f);
    Step();
    // A source waiting out its delay does not count as playing, and the backend hears nothing of
    // it yet.
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    EXPECT_TRUE(Backend().Voices().empty());
    Step();   // the delay is over at the end of the second quarter
    EXPECT_TRUE(s.IsPlaying());
    ASSERT_EQ(Backend().Voices().size(), 1u);
    // The voice starts in the very frame that uses up the delay, and that frame does not advance
    // the clip: 2 frames of delay plus 4 of clip make 6 frames, or 1.5 s.
    EXPECT_EQ(Backend().Voices()[0].StartFrame, 2u);
    // Then the whole clip: ends four quarters later, at 1.5 s.
    Step(3);
    EXPECT_TRUE(s.IsPlaying());
    Step();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndRewinds) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    Step(2);
    s.Stop();
    // No step lies between Stop and these checks, so both the source and its voice must have ended
    // inside the call.
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    ASSERT_EQ(Backend().Voices().size(), 1u);
    EXPECT_FALSE(Backend().Voices()[0].Playing);
    Step(2);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    Step();
    // Playing again adds a second voice under a new id and leaves the stopped record at index 0.
    // The time of 0.25 s below shows that it began at 0, not at the 0.5 s where Stop came.
    ASSERT_EQ(Backend().Voices().size(), 2u);
    EXPECT_NE(Backend().Voices()[1].Voice, Backend().Voices()[0].Voice);
    EXPECT_FLOAT_EQ(s.Time(), 0.25f);
}

TEST_F(AudioSourceTest, StoppedSourcePlaysFromTheTimeSetBeforePlay) {
    AudioSource& s = MakeSource(1.0f);
    s.SetTime(0.5f);
    // Play keeps the position set while stopped: 0.5 s plus one quarter gives 0.75 s, and the next
    // quarter reaches the end.
    s.Play();
    Step();
    EXPECT_FLOAT_EQ(s.Time(), 0.75f);
    Step();
    EXPECT_FALSE(s.IsPlaying()) << "half a clip was left after starting at 0.5 s";
    s.SetTime(5.0f);
    EXPECT_FLOAT_EQ(s.Time(), 1.0f) << "clamped to the clip's length";
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingTime) {
    AudioSource& s = MakeSource(1.0f);
    s.Mute = true;
    s.Play();
    Step(2);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.5f);
    ASSERT_EQ(Backend().Voices().size(), 1u);
    // Mute sends a volume of 0 and keeps the voice, so unmuting needs no restart and the clip is
    // still in its place.
    EXPECT_FLOAT_EQ(Backend().Voices()[0].Volume, 0.0f);
    s.Mute = false;
    Step();
    EXPECT_FLOAT_EQ(Backend().Voices()[0].Volume, 1.0f);
    Step();
    EXPECT_FALSE(s.IsPlaying()) << "muting must not have held the clock";
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    AudioSource& s = MakeSource(2.0f);
    s.Volume = 0.8f;
    s.Play();
    Step();
    s.PlayOneShot(AudioClip::CreateSilent("Click", 0.5f), 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(s.Time(), 0.75f) << "one-shots leave the main clip's time alone";
    // Looked up by clip name, so the check does not depend on the order in which the source's
    // voices were started.
    const NullAudioVoice* click = Backend().FindByClip("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->OneShot);
    EXPECT_FLOAT_EQ(click->Volume, 0.4f);   // source volume 0.8 x scale 0.5
    EXPECT_FALSE(click->Playing) << "0.5 s one-shot, two quarters after it was played";
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingAndStopEndsIt) {
    AudioSource& s = MakeSource(2.0f);
    s.PlayOneShot(AudioClip::CreateSilent("Click", 1.0f));
    s.PlayOneShot(AudioClip::CreateSilent("Clack", 1.0f));
    // True before any step and without a call to Play: a pending one-shot is enough to make the
    // source count as playing.
    EXPECT_TRUE(s.IsPlaying());
    Step();
    EXPECT_EQ(Backend().PlayingCount(), 2);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilUnpaused) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    Step(2);
    s.Pause();
    // Four quarters would carry the clip from 0.5 s past its end if the clock still ran, so a time
    // of exactly 0.5 s proves the hold.
    Step(4);
    // A source's own pause makes IsPlaying false, while a pause through the listener leaves it
    // true, as the next test checks. Callers can't treat the two alike.
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), 0.5f);
    EXPECT_TRUE(Backend().Voices()[0].Paused);
    s.UnPause();
    Step();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FALSE(Backend().Voices()[0].Paused);
    Step();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource& music = MakeSource(1.0f, "Music");
    AudioSource& menu = MakeSource(1.0f, "MenuClick");
    menu.IgnoreListenerPause = true;
    music.Play();
    menu.Play();
    // Set after Play but before the first step, so the music is held before it ever gets a voice.
    // Once released it starts from 0, hence 0.25 s after one step.
    AudioListener::SetPause(true);
    Step(2);
    EXPECT_FLOAT_EQ(music.Time(), 0.0f);
    EXPECT_FLOAT_EQ(menu.Time(), 0.5f);
    EXPECT_TRUE(music.IsPlaying()) << "held by the listener, not stopped";
    ASSERT_EQ(Backend().Voices().size(), 1u) << "the held source has not started yet";
    EXPECT_EQ(Backend().Voices()[0].Source, "MenuClick");
    AudioListener::SetPause(false);
    Step();
    EXPECT_FLOAT_EQ(music.Time(), 0.25f);
}

TEST_F(AudioSourceTest, SourcesRunOnRealTimeWhileTheGameIsPaused) {
    AudioSource& s = MakeSource(1.0f);
    Time::SetTimeScale(0.0f);
    s.Play();
    // Scaled time stands still at a scale of 0, so the clip can only end here if the source counts
    // unscaled frame time.
    Step(4);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowFastTimeRuns) {
    AudioSource& s = MakeSource(1.0f);
    s.Pitch = 2.0f;
    s.Play();
    Step();
    // One 0.25 s frame at pitch 2 moves the position by 0.25 x 2 = 0.5 s, so a 1 s clip lasts two
    // frames.
    EXPECT_FLOAT_EQ(s.Time(), 0.5f);
    Step();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, GainGoesThroughBusesAndListenerVolume) {
    auto mixer = AudioMixer::Create("Main");
    AudioMixerGroup& music = mixer->AddGroup("Music");
    music.SetVolumeLinear(0.5f);
    AudioSource& s = MakeSource(4.0f);
    s.Volume = 0.8f;
    s.OutputMixerGroup = music;
    AudioListener::SetVolume(0.5f);
    s.Play();
    Step();
    EXPECT_NEAR(Backend().Voices()[0].Volume, 0.2f, 1e-5f);   // 0.8 x bus 0.5 x listener 0.5

    mixer->Master().SetVolumeLinear(0.5f);
    Step();
    // 0.8 x Music 0.5 x master 0.5 x listener 0.5 = 0.1.
    EXPECT_NEAR(Backend().Voices()[0].Volume, 0.1f, 1e-5f) << "the master bus is above Music";

    mixer.reset();   // the mixer is gone: the source goes straight to the listener
    Step();
    // 0.8 x listener 0.5 = 0.4: a source whose group has died neither falls silent nor keeps the
    // last bus gain.
    EXPECT_NEAR(Backend().Voices()[0].Volume, 0.4f, 1e-5f);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceToTheListener) {
    struct Case {
        AudioRolloffMode mode;
        float blend, minDistance, maxDistance, distance, gain;
    };
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1.0f, 1.0f, 500.0f, 4.0f, 0.25f},    // 1 / 4
        {AudioRolloffMode::Logarithmic, 0.5f, 1.0f, 500.0f, 4.0f, 0.625f},   // half way between 1 and 0.25
        {AudioRolloffMode::Logarithmic, 1.0f, 1.0f, 2.0f, 8.0f, 0.5f},       // held at its value at max distance
        {AudioRolloffMode::Logarithmic, 1.0f, 2.0f, 500.0f, 1.0f, 1.0f},     // inside the min distance
        {AudioRolloffMode::Linear, 1.0f, 0.0f, 10.0f, 4.0f, 0.6f},
        {AudioRolloffMode::Linear, 1.0f, 0.0f, 10.0f, 12.0f, 0.0f},
        {AudioRolloffMode::Linear, 0.0f, 0.0f, 10.0f, 12.0f, 1.0f},          // flat source ignores distance
    };
    world.CreateWith<AudioListener>("Camera");
    for (const Case& c : cases) {
        AudioSource& s = MakeSource(10.0f);
        s.RolloffMode = c.mode;
        s.SpatialBlend = c.blend;
        s.MinDistance = c.minDistance;
        s.MaxDistance = c.maxDistance;
        s.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
        s.Play();
        Step();
        // The newest record belongs to this case's source. The clip is 10 s long, so no voice ends
        // by itself, and destroying the source afterwards keeps one case from sounding into the
        // next.
        EXPECT_NEAR(Backend().Voices().back().Volume, c.gain, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " blend " << c.blend << " distance " << c.distance;
        GameObject::Destroy(s.GetGameObject());
    }
}

TEST_F(AudioSourceTest, SourcesAndTheListenerAreSentWhereTheyAreEachFrameTheyMove) {
    AudioListener& ears = world.CreateWith<AudioListener>("Camera");
    AudioSource& s = MakeSource(10.0f);
    s.SpatialBlend = 1.0f;
    s.RolloffFactor = 2.0f;
    s.GetTransform().SetPosition({0, 0, 3});
    s.Play();
    Step();
    // The record is updated in place, so one reference serves the whole test. That holds only
    // while no further voice starts, since adding a record could move or fold the list.
    const NullAudioVoice& v = Backend().Voices()[0];
    EXPECT_EQ(v.Position, Vector3(0, 0, 3));
    EXPECT_FLOAT_EQ(v.Spatial.RolloffFactor, 2.0f);
    EXPECT_NEAR(v.Volume, 1.0f / 5.0f, 1e-6f) << "1 / (1 + 2 x (3 - 1))";

    s.GetTransform().SetPosition({0, 0, 5});
    ears.GetTransform().SetPosition({0, 0, 1});
    ears.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Step();
    EXPECT_EQ(v.Position, Vector3(0, 0, 5));
    EXPECT_EQ(Backend().ListenerPose().Position, Vector3(0, 0, 1));
    EXPECT_NEAR(Backend().ListenerPose().Forward.x, 1.0f, 1e-6f) << "turned to face +x";
    EXPECT_NEAR(Backend().ListenerPose().Up.y, 1.0f, 1e-6f);
    EXPECT_NEAR(v.Volume, 1.0f / 7.0f, 1e-6f) << "4 units apart now: 1 / (1 + 2 x 3)";

    // The master volume goes to the device as the listener's gain; the voice's own gain stays its own.
    AudioListener::SetVolume(0.5f);
    Step();
    EXPECT_FLOAT_EQ(Backend().MasterGain(), 0.5f);
    // Gain is the source's own level, while Volume is what is finally heard: gain 1 x master 0.5 x
    // fade 1/7.
    EXPECT_FLOAT_EQ(v.Gain, 1.0f);
    EXPECT_NEAR(v.Volume, 0.5f / 7.0f, 1e-6f);

    // Without a listener there is no one to be far from: every source is flat.
    ears.SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(v.Spatial.Blend, 0.0f);
    // With the blend sent as 0 the fade drops out, but the master volume of 0.5 still applies
    // although the listener is disabled.
    EXPECT_FLOAT_EQ(v.Volume, 0.5f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsItsVoices) {
    AudioSource& a = MakeSource(4.0f, "A");
    AudioSource& b = MakeSource(4.0f, "B");
    a.Play();
    b.Play();
    Step();
    ASSERT_EQ(Backend().PlayingCount(), 2);
    a.SetEnabled(false);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(Backend().PlayingCount(), 1);
    GameObject::Destroy(b.GetGameObject());
    EXPECT_EQ(Backend().PlayingCount(), 0);
    // Source a still exists but is disabled, so the world lists enabled sources only.
    EXPECT_EQ(AudioWorld::Current()->Sources().size(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    GameObject& o = world.Create("Ambience");
    // Deactivated before the component is added, so that the clip is in place when the source
    // first becomes enabled. PlayOnAwake is left at its default, which has to be true for this
    // test.
    o.SetActive(false);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.Clip = AudioClip::CreateSilent("Wind", 1.0f);
    EXPECT_FALSE(s.IsPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipOrWhileDisabledWarnsAndDoesNothing) {
    LogCapture log;
    AudioSource& s = MakeSource(1.0f);
    s.Clip = nullptr;
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioSource on 'Speaker': Play without a clip"));

    s.Clip = AudioClip::CreateSilent("Tone", 1.0f);
    s.SetEnabled(false);
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "AudioSource on 'Speaker': cannot play while disabled or inactive"));
    // Exactly one warning for each refused Play, so nothing else in the test may warn.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, NewBackendPicksUpPlayingVoicesWhereTheyAre) {
    AudioSource& s = MakeSource(2.0f);
    s.Play();
    Step(2);
    NullAudioBackend& old = Backend();
    ASSERT_EQ(old.PlayingCount(), 1);
    auto fresh = std::make_unique<NullAudioBackend>();
    // Taken before the pointer is moved into the world. The move hands over ownership but leaves
    // the object at the same address, so the reference stays good.
    NullAudioBackend& next = *fresh;
    AudioWorld::Current()->SetBackend(std::move(fresh));   // `old` is gone from here on
    Step();
    ASSERT_EQ(next.Voices().size(), 1u);
    // Two steps reached 0.5 s on the old backend and the third adds a quarter before the voice is
    // handed over, so it starts at 0.75 s and not from the beginning.
    EXPECT_FLOAT_EQ(next.Voices()[0].StartTime, 0.75f);
    EXPECT_TRUE(s.IsPlaying());
}
