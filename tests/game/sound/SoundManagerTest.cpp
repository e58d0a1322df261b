// The sound manager: effects on temporary objects that volume changes and pause muting reach while they play,
// music faded across changes, the switches, and the seam every component's sound goes through.

#include "game/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/SoundManagerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "tests/game/sound/SoundTestWorld.h"

namespace {

using GameEngine::EngineEvent;
using GameEngine::EngineEventTypes;
using GameEngine::EventManager;
using GameEngine::SfxRequest;
using GameEngine::SoundManager;
using GameEngine::SoundManagerSettings;
using GameEngine::SoundSeam;
using platform::AudioClip;
using platform::AudioSource;
using platform::Vector3;

// Drives the sound manager through direct calls, engine events and the sound seam, then reads the
// outcome from the audio sources, the list of tracked effects and a test device that counts the
// voices started per clip. Calls and events are checked at once, while fades, delays and the end
// of a one-shot need frames, so the tests move time with Step or StepSeconds between act and
// check. Most clips are silent: only their names and lengths matter. An effect's volume is the
// effect volume times its own scale, and music follows a separate music volume.
class SoundManagerTest : public tesmora::test::SoundTest {
protected:
    // The name is what voices are looked up by on the device, and the length decides when a
    // one-shot is over.
    static std::shared_ptr<AudioClip> Silent(const char* name, float seconds) {
        return AudioClip::CreateSilent(name, seconds);
    }

    // Each call makes a new source, so a test can hold two and see which one the manager uses.
    // With PlayOnAwake off, a source found playing was started by the manager or by the test.
    AudioSource& MusicSource() {
        AudioSource& s = CreateWith<AudioSource>("Music");
        s.PlayOnAwake = false;
        return s;
    }
};

TEST_F(SoundManagerTest, TheEffectVolumeReachesALoopAlreadyPlayingAndKeepsItsOwnScale) {
    SoundManager& manager = Manager();
    AudioSource* loop = manager.PlaySound(Silent("Hum", 1.0f), {1, 2, 3}, 0.5f, true, false);
    // A second loop with another scale shows that a volume change is multiplied into each effect
    // and does not give them all the same volume.
    AudioSource* other = manager.PlaySound(Silent("Buzz", 1.0f), {}, 1.0f, true, false);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetGameObject().Name(), "TempAudio");
    EXPECT_TRUE((loop->GetTransform().Position() - Vector3(1, 2, 3)).Magnitude() < 1e-5f);
    // The effect volume starts at 1, so the scale of 0.5 is the whole result: 1 x 0.5.
    EXPECT_FLOAT_EQ(loop->Volume, 0.5f);

    manager.SetSfxVolume(0.4f);
    // 0.4 x its scale of 0.5; the other keeps its scale of 1.
    EXPECT_FLOAT_EQ(loop->Volume, 0.2f);
    EXPECT_FLOAT_EQ(other->Volume, 0.4f);
    Step(3);
    EXPECT_TRUE(loop->IsPlaying()) << "a loop stays until someone stops it";
    EXPECT_EQ(manager.SfxSounds().size(), 2u);
}

TEST_F(SoundManagerTest, PauseMutesEveryEffectAndOnlyAPlainUnpauseBringsThemBack) {
    SoundManager& manager = Manager();
    // One effect plays once and the other loops, so muting is checked on both kinds. Five seconds
    // keep the one-shot alive through the whole test.
    AudioSource* a = manager.PlaySound(Silent("A", 5.0f), {}, 1.0f, false, false);
    AudioSource* b = manager.PlaySound(Silent("B", 5.0f), {}, 1.0f, true, false);
    Step();

    // Events are handled inside TriggerEvent, so the mutes can be read without a frame in between.
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Pause));
    EXPECT_TRUE(a->Mute);
    EXPECT_TRUE(b->Mute);
    // A level change resumes the game before its load and asks for silence through it.
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::UnPause, SoundManagerSettings{false}));
    EXPECT_TRUE(a->Mute);
    EXPECT_TRUE(b->Mute);
    // An UnPause that carries no settings is the plain one, and it lifts the mutes that the
    // UnPause above left in place.
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::UnPause));
    EXPECT_FALSE(a->Mute);
    EXPECT_FALSE(b->Mute);

    // The switch is read when the pause arrives. Both effects are unmuted by now, so a mute found
    // afterwards could only come from this second pause.
    manager.Settings.MuteSfxOnPause = false;
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Pause));
    EXPECT_FALSE(a->Mute) << "with MuteSfxOnPause off a pause leaves the effects alone";
}

TEST_F(SoundManagerTest, WithEffectsOffAPlayMakesNoObjectAndReturnsNothing) {
    SoundManager& manager = Manager();
    manager.Settings.SfxOn = false;
    EXPECT_EQ(manager.PlaySound(Silent("A", 1.0f), {}, 1.0f, false, false), nullptr);
    EXPECT_EQ(Objects("TempAudio"), 0);
    EXPECT_EQ(manager.PlaySound(std::shared_ptr<AudioClip>(), Vector3(), 1.0f, false, false), nullptr);
    // Effects are switched on again so that the next null result comes from the missing clip and
    // not from the switch.
    manager.Settings.SfxOn = true;
    EXPECT_EQ(manager.PlaySound(std::shared_ptr<AudioClip>(), Vector3(), 1.0f, false, false), nullptr)
        << "no clip, no sound";
    EXPECT_EQ(Objects("TempAudio"), 0);
}

TEST_F(SoundManagerTest, AOneShotGoesAfterItsLengthInRealTimeEvenWhileTheGameIsPaused) {
    SoundManager& manager = Manager();
    // At scale 0 game time stands still, so a lifetime counted in game time would never run out.
    platform::Time::SetTimeScale(0.0f);
    manager.PlaySound(Silent("Chime", 0.5f), {}, 1.0f, false, false);
    EXPECT_EQ(Objects("TempAudio"), 1);
    StepSeconds(0.45f);
    EXPECT_EQ(Objects("TempAudio"), 1);
    EXPECT_EQ(manager.SfxSounds().size(), 1u);
    // 0.45 + 0.1 = 0.55 s, just past the clip's 0.5 s. The check before it, at 0.45 s, shows that
    // the effect is not dropped early.
    StepSeconds(0.1f);
    EXPECT_EQ(Objects("TempAudio"), 0) << "0.5 s of real time passed although no game time did";
    EXPECT_TRUE(manager.SfxSounds().empty());
    EXPECT_EQ(Started("Chime"), 1);
    // The time scale is global state, so it is put back for whatever runs next.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(SoundManagerTest, NewMusicFadesTheOldOutWaitsInSilenceThenFadesInToTheMusicVolume) {
    SoundManager& manager = Manager();
    // A volume other than 1 shows that the fades run from and to the music volume rather than full
    // volume.
    manager.SetMusicVolume(0.8f);
    AudioSource& music = MusicSource();
    music.Clip = Silent("Old", 60.0f);
    manager.PlayBackgroundMusic(&music, false);
    Step();
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_FLOAT_EQ(music.Volume, 0.8f);

    AudioSource& unused = MusicSource();
    // The last numbers are a fade of 1 s and a start delay of 0.5 s. Counted from this call, the
    // old clip fades until 1.0 s, silence lasts until 1.5 s and the new clip fades in until 2.5 s.
    // The waits below add up along that line.
    manager.PlayBackgroundMusic(&unused, Silent("New", 60.0f), 1.0f, 0.5f, false);
    StepSeconds(0.5f);
    // Half way: SmoothStep(0.8, 0, 0.5) = 0.4; a frame of 1/60 s moves it by at most 0.8 x 1.5 / 60 = 0.02.
    EXPECT_NEAR(music.Volume, 0.4f, 0.021f);
    EXPECT_EQ(music.Clip->Name(), "Old");
    // Now at 1.05 s, just after the fade out has ended.
    StepSeconds(0.55f);
    EXPECT_FALSE(music.IsPlaying()) << "the old clip is stopped at the end of its fade";
    EXPECT_FLOAT_EQ(music.Volume, 0.0f);
    // Now at 1.45 s, still before the delay ends at 1.5 s.
    StepSeconds(0.4f);
    EXPECT_FALSE(music.IsPlaying()) << "the start delay is silence";
    // Now at 1.65 s, so the fade in is 0.15 s old. SmoothStep(0, 0.8, 0.15) is about 0.05, well
    // under the 0.2 checked below; a clip started at full volume would fail there.
    StepSeconds(0.2f);
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip->Name(), "New") << "the source in use takes the new clip";
    EXPECT_EQ(manager.BackgroundMusicSource(), &music);
    EXPECT_FALSE(unused.IsPlaying());
    EXPECT_LT(music.Volume, 0.2f);
    // Now at 2.65 s, past the end of the fade in at 2.5 s.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(music.Volume, 0.8f) << "the fade in ends exactly on the music volume";

    manager.SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(music.Volume, 0.3f) << "the music volume reaches the music playing";
}

TEST_F(SoundManagerTest, StoppingTheMusicFadesItOutFromWhereItStands) {
    SoundManager& manager = Manager();
    AudioSource& music = MusicSource();
    music.Clip = Silent("Song", 60.0f);
    manager.PlayBackgroundMusic(&music, false);
    Step();
    manager.StopBackgroundMusic(0.5f);
    // Half of the 0.5 s fade has passed, so the volume has gone from 1 to about 0.5. The tolerance
    // leaves room for a frame more or less.
    StepSeconds(0.25f);
    EXPECT_NEAR(music.Volume, 0.5f, 0.05f);
    StepSeconds(0.3f);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(manager.BackgroundMusicSource(), &music) << "the source stays the music source";
}

TEST_F(SoundManagerTest, MusicOffMutesTheMusicWithoutStoppingItAndKeepsNewMusicFromStarting) {
    SoundManager& manager = Manager();
    AudioSource& music = MusicSource();
    music.Clip = Silent("Song", 60.0f);
    manager.PlayBackgroundMusic(&music, false);
    // Muting keeps the song running silently, so switching music on again only has to lift the
    // mute and does not restart the clip.
    manager.MusicOff();
    EXPECT_TRUE(music.Mute);
    EXPECT_TRUE(music.IsPlaying());
    AudioSource& other = MusicSource();
    other.Clip = Silent("Other", 60.0f);
    // A source offered while music is off is not started, and the first source remains the one
    // that MusicOn reaches below.
    manager.PlayBackgroundMusic(&other, false);
    EXPECT_FALSE(other.IsPlaying());
    manager.MusicOn();
    EXPECT_FALSE(music.Mute);
}

// A fade of no length on frames of no real time divided 0 by 0: the fade never ended and wrote NaN volumes.
TEST_F(SoundManagerTest, AFadeOfNoLengthEndsAtOnceEvenOnFramesOfNoRealTime) {
    SoundManager& manager = Manager();
    manager.SetMusicVolume(0.6f);
    AudioSource& music = MusicSource();
    music.Clip = Silent("Old", 60.0f);
    manager.PlayBackgroundMusic(&music, false);
    manager.PlayBackgroundMusic(&music, Silent("New", 60.0f), 0.0f, 0.0f, false);
    // Each frame lasts 0 s, so no timer can advance. The change has to get through fade out, delay
    // and fade in within these five frames, and the volume is checked on every one because NaN
    // would spread through later products.
    for (int i = 0; i < 5; ++i) {
        Step(1, 0.0f);
        ASSERT_FALSE(std::isnan(music.Volume)) << "frame " << i;
    }
    EXPECT_EQ(music.Clip->Name(), "New");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume, 0.6f);

    AudioSource& fading = MusicSource();
    fading.Clip = Silent("Fading", 60.0f);
    fading.Play();
    // The fades are sequences that the manager runs frame by frame, and they work on a source that
    // was never its music.
    manager.StartSequence(SoundManager::AudioSourceFadeOut(platform::Ref<AudioSource>(fading), 0.0f));
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(fading.Volume, 0.0f);
    EXPECT_FALSE(fading.IsPlaying());
    // A negative length is handled like zero: one frame brings full volume. The source was stopped
    // by the fade out, so the fade in must also start it.
    manager.StartSequence(SoundManager::AudioSourceFadeIn(platform::Ref<AudioSource>(fading), -1.0f));
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(fading.Volume, 1.0f);
    EXPECT_TRUE(fading.IsPlaying());
}

TEST_F(SoundManagerTest, FadesOnAnySourceMoveAtTheirRate) {
    SoundManager& manager = Manager();
    AudioSource& s = MusicSource();
    s.Clip = Silent("Any", 60.0f);
    manager.StartSequence(SoundManager::AudioSourceFadeIn(platform::Ref<AudioSource>(s), 2.0f));
    // One of two seconds gives 1 / 2 = 0.5, which also shows that the fade in starts from silence.
    StepSeconds(1.0f);
    EXPECT_NEAR(s.Volume, 0.5f, 0.02f);
    StepSeconds(1.1f);
    EXPECT_GE(s.Volume, 1.0f);
    manager.StartSequence(SoundManager::AudioSourceFadeOut(platform::Ref<AudioSource>(s), 1.0f));
    StepSeconds(1.1f);
    EXPECT_FALSE(s.IsPlaying());
}

// Each enable started an empty list: effects still playing were forgotten, and later changes missed them.
TEST_F(SoundManagerTest, EffectsStillPlayingStayTrackedAcrossADisableAndEnable) {
    SoundManager& manager = Manager();
    AudioSource* loop = manager.PlaySound(Silent("Loop", 1.0f), {}, 0.5f, true, false);
    manager.SetEnabled(false);
    manager.SetEnabled(true);
    ASSERT_EQ(manager.SfxSounds().size(), 1u);
    // 0.5 x its scale of 0.5 = 0.25, so the loop kept both its place in the list and its scale.
    manager.SetSfxVolume(0.5f);
    EXPECT_FLOAT_EQ(loop->Volume, 0.25f);
    // Hearing the pause shows that the manager listens to engine events again after the enable.
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Pause));
    EXPECT_TRUE(loop->Mute);
}

TEST_F(SoundManagerTest, ADestroyedEffectIsSkippedAndStoppingItOnlyForgetsIt) {
    SoundManager& manager = Manager();
    AudioSource* loop = manager.PlaySound(Silent("Loop", 1.0f), {}, 1.0f, true, false);
    // Copied before the destroy, so the test still has an entry to hand to StopSfxSound once its
    // source is gone.
    const GameEngine::SfxSound tracked = manager.SfxSounds().front();
    platform::GameObject::Destroy(loop->GetGameObject());
    Step();
    // This call and the next go over the tracked effects with the loop's object already destroyed,
    // and must not touch its source.
    manager.SetSfxVolume(0.3f);
    manager.MuteAllSfx();
    manager.StopSfxSound(tracked, true);
    EXPECT_TRUE(manager.SfxSounds().empty());
}

TEST_F(SoundManagerTest, TheMasterVolumeIsTheListenersAndScalesWhatTheDeviceIsTold) {
    SoundManager& manager = Manager();
    // Without spatial blend the distance to the listener plays no part, so the device volume is
    // simply 1 x 0.25.
    manager.SfxSpatialBlend = 0.0f;
    manager.PlaySound(Silent("Tone", 5.0f), {}, 1.0f, false, false);
    Step();
    manager.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(platform::AudioListener::Volume(), 0.25f);
    EXPECT_FLOAT_EQ(manager.MasterVolume(), 0.25f);
    Step();
    EXPECT_NEAR(Device().FindByClip("Tone")->Volume, 0.25f, 1e-4f);
}

TEST_F(SoundManagerTest, NaNVolumesAreRefusedAndTheOldOnesStay) {
    SoundManager& manager = Manager();
    manager.SetMusicVolume(0.7f);
    manager.SetSfxVolume(0.6f);
    // NaN compares false with everything, so a plain range check can let it through. The old
    // values are neither 0 nor 1, which tells a refusal from a reset.
    manager.SetMusicVolume(std::nanf(""));
    manager.SetSfxVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(manager.SfxVolume(), 0.6f);
    // Too large a number is not refused like NaN but limited to 1.
    manager.SetSfxVolume(3.0f);
    EXPECT_FLOAT_EQ(manager.SfxVolume(), 1.0f);
}

TEST_F(SoundManagerTest, TheSeamPlaysOneShotsAndHandsOutLoopsThatAStopRequestEnds) {
    const auto step = Clip("Audio/Sfx/Step.wav", 0.25f);
    const auto hum = Clip("Audio/Sfx/Hum.wav", 1.0f);
    SoundManager& manager = Manager();
    const platform::AssetPath stepPath{step};
    const platform::AssetPath humPath{hum};

    GameEngine::PlaySfxAt(stepPath, {4, 0, 0}, 0.5f);
    EXPECT_EQ(Objects("TempAudio"), 1);
    // The request holds a pointer to the path, so the path is a named local that outlives the
    // call. A looping request hands back a reference, which the caller needs to stop the loop
    // later.
    platform::Ref<AudioSource> loop = SoundSeam::Request({SfxRequest::Kinds::PlayLooping, &humPath, {}, 1.0f, {}});
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->Loop);
    EXPECT_NE(manager.GetSfxSoundWithSource(loop.Get()), nullptr);
    Step();
    EXPECT_EQ(Started("Step"), 1);
    EXPECT_EQ(Started("Hum"), 1);

    // A stop names no clip; the reference alone says which loop ends.
    SoundSeam::Request({SfxRequest::Kinds::Stop, nullptr, {}, 1.0f, loop});
    EXPECT_FALSE(loop) << "a stopped loop's object is destroyed";
    // 0.3 s outlasts the 0.25 s one-shot, so nothing is left of either sound.
    StepSeconds(0.3f);
    EXPECT_EQ(Objects("TempAudio"), 0);
    EXPECT_TRUE(manager.SfxSounds().empty());
}

TEST_F(SoundManagerTest, AnEffectEventPlaysAtTheManagersPlace) {
    SoundManager& manager = Manager();
    // The event carries no position. Moving the manager off the origin tells its place from a
    // default of zero.
    manager.GetTransform().SetPosition({0, 5, 0});
    EventManager::TriggerEvent(GameEngine::SfxEvent(Silent("Blip", 0.1f), 0.5f));
    ASSERT_EQ(manager.SfxSounds().size(), 1u);
    const AudioSource* source = manager.SfxSounds().front().SoundSfx.Get();
    EXPECT_TRUE((source->GetTransform().Position() - Vector3(0, 5, 0)).Magnitude() < 1e-5f);
    EXPECT_FLOAT_EQ(manager.SfxSounds().front().VolumeScale, 0.5f);
}

TEST_F(SoundManagerTest, TheManagerAnswersTheSeamOnlyWhileItLives) {
    const platform::AssetPath path{Clip("Audio/Sfx/Step.wav", 0.25f)};
    SoundManager& manager = Manager();
    GameEngine::PlaySfxAt(path, {}, 1.0f);
    EXPECT_EQ(Objects("TempAudio"), 1);
    // No frame runs after this, so the first one-shot's object is still there. The count below
    // stays at 1 for that sound, and an answered request would make it 2.
    platform::GameObject::Destroy(manager.GetGameObject());
    // Gone with its object: a request now is dropped, not sent to a dead manager.
    GameEngine::PlaySfxAt(path, {}, 1.0f);
    EXPECT_EQ(Objects("TempAudio"), 1);
}

}  // namespace

namespace {

TEST_F(SoundManagerTest, AStreamOfOneShotsReusesOneObjectWhileLoopsKeepTheirOwn) {
    SoundManager& manager = Manager();
    const auto shot = Silent("Shot", 0.2f);
    // Counts every such object not yet destroyed, including one that waits for its next sound.
    auto everMade = [&] {
        int n = 0;
        Engine().ForEachObject([&](platform::GameObject& o) { n += o.Name() == "TempAudio" && !o.IsDestroyed(); });
        return n;
    };
    AudioSource* first = manager.PlaySound(shot, {1, 0, 0}, 1.0f, false, false);
    for (int i = 0; i < 5; ++i) {
        // 0.3 s outlasts the 0.2 s shot, so its object is free again before the next play. The new
        // position shows that a reused object is moved to its new place.
        StepSeconds(0.3f);
        AudioSource* next = manager.PlaySound(shot, {2, 0, 0}, 0.5f, false, false);
        EXPECT_EQ(next, first) << "shot " << i << " takes the finished one's object";
        EXPECT_EQ(next->GetTransform().Position().x, 2.0f);
    }
    Step();
    // One first play and five in the loop make six voices on a single object.
    EXPECT_EQ(everMade(), 1);
    EXPECT_EQ(Started("Shot"), 6) << "each play on the reused object is a voice of its own";

    // A loop is handed to its caller, so its object is never lent to another sound.
    AudioSource* loop = manager.PlaySound(Silent("Hum", 1.0f), {}, 1.0f, true, false);
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(loop, first);
    manager.StopSfxSoundSource(loop, true);
    StepSeconds(0.3f);
    // The stopped loop's pointer is used only as an address to compare with.
    EXPECT_NE(manager.PlaySound(shot, {}, 1.0f, false, false), loop);
}

}  // namespace
