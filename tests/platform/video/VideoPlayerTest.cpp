// The video player on the committed splash clip (90 frames at 30 fps: 3 s, so 180 steps of 1/60 s): the picture
// follows game time and stands still with it, the finished notice comes once on the step the clip ends, the sound
// follows the picture, and a clip that cannot be played is one error line and a finished notice, so a splash that
// waits for it goes on. That last is also how the splash takes over a player set to play on its own.

#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/time/Time.h"
#include "platform/video/VideoImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr int StepsToEnd = 180;   // 3 s of clip at 60 steps a second

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = ContentFolder::Root();
        ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        ContentFolder::SetRoot(previousRoot);
    }

    // A player of `clip` that waits to be told to play, counting its finished notices and the step they came on.
    VideoPlayer& MakePlayer(std::string clip = "Video/Splash.ogv", bool playOnAwake = false) {
        GameObject& object = world.Create("Splash");
        auto player = std::make_unique<VideoPlayer>();
        player->Clip.Path = std::move(clip);
        player->PlayOnAwake = playOnAwake;
        player->LoopPointReached = [this](VideoPlayer&) {
            ++finished;
            finishedAtStep = steps;
        };
        return static_cast<VideoPlayer&>(object.AddComponent(std::move(player)));
    }
    void Step(int frames = 1, float dt = Dt) {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            world.Step(1, dt);
        }
    }

    std::filesystem::path previousRoot;
    TestWorld world;
    int steps = 0;
    int finished = 0;
    int finishedAtStep = -1;
};

}  // namespace

TEST_F(VideoPlayerTest, ThePictureFollowsGameTimeAtAnyStep) {
    struct Case {
        float dt;
        int steps;
        int frame;
        const char* why;
    };
    const Case cases[] = {
        {1.0f / 60, 1, 0, "half a video frame in: still the first"},
        {1.0f / 60, 2, 1, "two steps of 1/60 s are one frame of 1/30 s"},
        {1.0f / 60, 61, 30, "61 steps: 1.0167 s, frame 30"},
        {1.0f / 30, 45, 45, "steps as long as frames: one each"},
        {1.0f / 144, 144, 30, "a fast display: 1 s is 30 frames, whatever the step"},
        {0.1f, 7, 21, "long steps skip frames: 0.7 s is frame 21"},
    };
    for (const Case& c : cases) {
        TestWorld fresh;
        auto made = std::make_unique<VideoPlayer>();
        made->Clip.Path = "Video/Splash.ogv";   // authored before it wakes, as a scene does
        VideoPlayer& player = static_cast<VideoPlayer&>(fresh.Create("Video").AddComponent(std::move(made)));
        player.Play();   // PlayOnAwake played it already; a second Play changes nothing
        ASSERT_TRUE(player.IsPlaying()) << c.why;
        EXPECT_EQ(player.Frame(), 0) << c.why;
        fresh.Step(c.steps, c.dt);
        EXPECT_EQ(player.Frame(), c.frame) << c.why;
        EXPECT_NEAR(player.Time(), c.steps * static_cast<double>(c.dt), 1e-5) << c.why;
    }
}

TEST_F(VideoPlayerTest, StandsStillAtTimeScaleZeroAndRunsSlowAtHalf) {
    VideoPlayer& player = MakePlayer();
    player.Play();
    Step(20);
    ASSERT_EQ(player.Frame(), 10);
    Time::SetTimeScale(0.0f);
    Step(50);
    EXPECT_EQ(player.Frame(), 10) << "a paused game holds the picture";
    EXPECT_NEAR(player.Time(), 20 * Dt, 1e-5);
    EXPECT_TRUE(player.IsPlaying()) << "held by the clock, not paused by anyone";
    Time::SetTimeScale(0.5f);
    Step(40);   // 40 steps at half speed: 20 steps' worth, 10 more frames
    EXPECT_EQ(player.Frame(), 20);
    Time::SetTimeScale(1.0f);
    Step(StepsToEnd);
    EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerTest, TheFinishedNoticeComesOnceOnTheStepTheClipEnds) {
    VideoPlayer& player = MakePlayer();
    player.Play();
    Step(StepsToEnd - 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(player.Frame(), 89) << "the last frame shows for the clip's last 1/30 s";
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedAtStep, StepsToEnd);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsFinished());
    EXPECT_EQ(player.Frame(), 89) << "the end holds the last picture";
    Step(120);
    EXPECT_EQ(finished, 1);

    // Played again it starts over and ends once more.
    player.Play();
    EXPECT_EQ(player.Frame(), 0);
    Step(StepsToEnd);
    EXPECT_EQ(finished, 2);
}

TEST_F(VideoPlayerTest, ALoopingPlayerGivesTheNoticeAtEveryEndAndGoesOn) {
    VideoPlayer& player = MakePlayer();
    player.IsLooping = true;
    player.Play();
    Step(StepsToEnd);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Frame(), 0);
    Step(StepsToEnd);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(finishedAtStep, 2 * StepsToEnd);
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopGoesBackToTheFirstFrame) {
    VideoPlayer& player = MakePlayer();
    player.Play();
    Step(30);
    player.Pause();
    Step(30);
    EXPECT_EQ(player.Frame(), 15);
    EXPECT_TRUE(player.IsPaused());
    player.Play();
    Step(30);
    EXPECT_EQ(player.Frame(), 30);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_EQ(player.Time(), 0.0);
    Step(30);
    EXPECT_EQ(player.Frame(), 0);
    EXPECT_EQ(finished, 0);
}

TEST_F(VideoPlayerTest, PrepareShowsTheFirstFrameAndTellsItsListenerEachTime) {
    VideoPlayer& player = MakePlayer();
    int prepared = 0;
    player.PrepareCompleted = [&](VideoPlayer& p) {
        ++prepared;
        p.Play();   // as the splash does
    };
    EXPECT_EQ(player.Frame(), -1);
    player.Prepare();
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Frame(), 0);
    const Color first = player.Texture()->RgbAt(20, 20);
    EXPECT_GT(first.b, first.r) << "the dusk-blue gradient";
    player.Stop();
    player.Prepare();
    EXPECT_EQ(prepared, 2) << "a prepared player still answers, so a splash that takes one over can play it";
}

TEST_F(VideoPlayerTest, ItsSoundPlaysThroughAnAudioSourceThatFollowsThePicture) {
    VideoPlayer& player = MakePlayer();
    player.AudioVolume = 0.5f;
    player.Play();
    ASSERT_TRUE(player.HasAudio());
    AudioSource* source = player.AudioOutputSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(&source->GetGameObject(), &player.GetGameObject());
    ASSERT_NE(source->Clip, nullptr);
    EXPECT_NEAR(source->Clip->Length(), 3.0f, 1e-3f);
    Step(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume, 0.5f) << "the sound manager's music volume on the clip's own level";
    EXPECT_NEAR(source->Time(), player.Time(), 0.1);

    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_TRUE(source->IsPaused()) << "the sound holds with the picture";
    Time::SetTimeScale(1.0f);
    Step(2);
    EXPECT_FALSE(source->IsPaused());
    EXPECT_NEAR(source->Time(), player.Time(), 0.1);
    Step(StepsToEnd);
    EXPECT_FALSE(source->IsPlaying()) << "the sound ends with the picture";
}

// The splash's mend: a missing, damaged or unnamed clip must not leave it waiting for ever.
TEST_F(VideoPlayerTest, AClipThatCannotPlayLogsOneLineAndStillFinishes) {
    tesmora::test::TempFolder content;
    std::filesystem::create_directories(content / "resources/Video");
    const std::string clip =
        tesmora::test::ReadFile(std::filesystem::path(TESMORA_CONTENT_DIR) / "resources/Video/Splash.ogv");
    tesmora::test::WriteFile(content / "resources/Video/Cut.ogv", std::string_view(clip).substr(0, clip.size() / 3));
    tesmora::test::WriteFile(content / "resources/Video/Text.ogv", "not a video");
    ContentFolder::SetRoot(content.Path());
    struct Case {
        const char* clip;
        const char* reason;
    };
    const Case cases[] = {
        {"Video/Missing.ogv", "no such file"},
        {"Video/Cut.ogv", "truncated"},
        {"Video/Text.ogv", "not an Ogg file"},
        {"", "no clip set"},
    };
    for (const Case& c : cases) {
        finished = 0;
        LogCapture log;
        VideoPlayer& player = MakePlayer(c.clip);
        player.Play();
        EXPECT_FALSE(player.IsPlaying()) << c.clip;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.clip;
        EXPECT_NE(log.Entries()[0].Text.find(c.reason), std::string::npos) << log.Entries()[0].Text;
        EXPECT_NE(log.Entries()[0].Text.find("counts as ended"), std::string::npos) << log.Entries()[0].Text;
        Step();
        EXPECT_EQ(finished, 1) << c.clip << ": the notice comes in the next update";
        EXPECT_TRUE(player.IsFinished()) << c.clip;
        EXPECT_TRUE(player.HasFailed()) << c.clip;
        player.Play();
        player.Prepare();
        Step(10);
        EXPECT_EQ(finished, 2) << c.clip << ": asked again, it ends again (once)";
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.clip << ": the clip is reported once";
        player.GetGameObject().SetActive(false);
    }
}

// A player that plays on its own, taken over by its owner: stopped, switched to wait, then prepared and played.
TEST_F(VideoPlayerTest, APlayerSetToPlayOnAwakeCanBeTakenOverAndPlaysOnceFromTheStart) {
    for (const char* clip : {"Video/Splash.ogv", "Video/Missing.ogv"}) {
        finished = 0;
        steps = 0;
        LogCapture log;
        VideoPlayer& player = MakePlayer(clip, true);
        const bool playable = std::string(clip) == "Video/Splash.ogv";
        EXPECT_EQ(player.IsPlaying(), playable) << clip;
        Step(3);   // the owner starts a few frames later
        player.Stop();
        player.PlayOnAwake = false;
        EXPECT_EQ(finished, playable ? 0 : 1) << clip << ": a failed clip already said it ended";
        finished = 0;
        player.PrepareCompleted = [](VideoPlayer& p) { p.Play(); };
        player.Prepare();
        Step(StepsToEnd + 60);
        EXPECT_EQ(finished, 1) << clip;
        if (playable) {
            EXPECT_EQ(finishedAtStep, 3 + StepsToEnd) << clip << ": the whole clip, from its first frame";
        }
        EXPECT_EQ(log.Count(LogLevel::Error), playable ? 0 : 1) << clip;
        player.GetGameObject().SetActive(false);
    }
}

TEST_F(VideoPlayerTest, AVideoImageShowsItsPlayersPictureOnceThereIsOne) {
    VideoPlayer& player = MakePlayer();
    GameObject& screen = world.Create("Screen");
    VideoImage& image = screen.AddComponent<VideoImage>();
    EXPECT_EQ(image.Picture(), nullptr) << "no player";
    image.Player = Ref<VideoPlayer>(&player);
    EXPECT_EQ(image.Picture(), nullptr) << "the clip is not read yet";
    player.Prepare();
    ASSERT_NE(image.Picture(), nullptr);
    EXPECT_EQ(image.Picture()->Width(), 640);
    // On the player's own object it needs no reference.
    VideoImage& own = player.GetGameObject().AddComponent<VideoImage>();
    EXPECT_EQ(own.Picture(), player.Texture().get());
}
