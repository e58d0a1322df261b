// The video splash: on a desktop the shipped splash plays the game's clip and hands over to the start menu, on a
// touch device the still-image splash does; a player authored to play by itself is taken over with one error line
// instead of leaving the game on the splash, and a clip that cannot be read does not hold it there either.

#include "game/menus/SplashVideoPlayer.h"

#include <gtest/gtest.h>

#include "game/menus/MobileSplashDemo.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touches.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::MobileSplashDemo;
using GameEngine::SplashVideoPlayer;
using platform::LogCapture;
using platform::LogLevel;

class SplashVideoPlayerTest : public tesmora::test::ShippedLevel {
protected:
    void TearDown() override {
        platform::Touches::Current().SetSupported(false);
        ShippedLevel::TearDown();
    }

    // A splash made in code over the first scene, with one video player as authored.
    SplashVideoPlayer& MakeSplash(const char* clip, bool playerPlaysOnAwake) {
        platform::Engine::CreationBatch batch(world->Engine());
        platform::GameObject& object = world->Create("Splash");
        auto& player = object.AddComponent<platform::VideoPlayer>();
        player.Clip.Path = clip;
        player.PlayOnAwake = playerPlaysOnAwake;
        auto& splash = object.AddComponent<SplashVideoPlayer>();
        splash.SceneToLoad = "_StartMenu";
        splash.PlayDelay = 0.1f;
        splash.LoadSceneAfterDelay = 0.2f;
        return splash;
    }
};

TEST_F(SplashVideoPlayerTest, OnADesktopTheShippedSplashPlaysItsClipAndHandsOverToTheStartMenu) {
    const platform::Mouse& mouse = platform::Mouse::Current();
    ASSERT_TRUE(platform::SceneManager::LoadScene("_Splash"));
    world->Step(2);
    platform::GameObject* video = platform::replaywords::FindObject(world->Engine(), "Video Splash");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(platform::replaywords::FindObject(world->Engine(), "Splash"), nullptr) << "the still splash is for touch";
    world->StepSeconds(1.5f);
    const platform::VideoPlayer* player = video->GetComponent<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GT(player->Frame(), 30) << "the clip runs on the game clock";
    EXPECT_FALSE(mouse.CursorVisible());
    EXPECT_TRUE(mouse.CursorLocked());
    // 0.1 s before the clip, its 3 s, and 0.2 s after.
    world->StepSeconds(1.9f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_StartMenu");
    EXPECT_TRUE(mouse.CursorVisible());
    EXPECT_FALSE(mouse.CursorLocked());
}

TEST_F(SplashVideoPlayerTest, OnATouchDeviceTheStillSplashRunsInstead) {
    platform::Touches::Current().SetSupported(true);
    ASSERT_TRUE(platform::SceneManager::LoadScene("_Splash"));
    world->Step(2);
    EXPECT_EQ(platform::replaywords::FindObject(world->Engine(), "Video Splash"), nullptr);
    platform::GameObject* still = platform::replaywords::FindObject(world->Engine(), "Splash");
    ASSERT_NE(still, nullptr);
    EXPECT_NE(still->GetComponent<MobileSplashDemo>(), nullptr);
    world->StepSeconds(3.5f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_StartMenu");
}

TEST_F(SplashVideoPlayerTest, APlayerSetToPlayByItselfIsTakenOverAndTheSplashGoesOn) {
    LogCapture log;
    platform::Ref<SplashVideoPlayer> splash(MakeSplash("Video/Splash.ogv", true));
    const platform::Ref<platform::VideoPlayer> player(*splash->GetComponent<platform::VideoPlayer>());
    world->Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Attached Video Player's Play On Awake must be disabled"));
    EXPECT_FALSE(player->PlayOnAwake);
    world->StepSeconds(1.0f);
    EXPECT_TRUE(player->IsPlaying()) << "played by the splash, once, from its first frame";
    EXPECT_LT(player->Time(), 1.0);
    world->StepSeconds(2.6f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_StartMenu");
    EXPECT_FALSE(splash) << "the splash went with its scene";
}

TEST_F(SplashVideoPlayerTest, AClipThatCannotBeReadDoesNotHoldTheGameOnTheSplash) {
    LogCapture log;
    const platform::Ref<SplashVideoPlayer> splash(MakeSplash("Video/Missing.ogv", false));
    world->Step(3);
    EXPECT_NE(platform::SceneManager::ActiveSceneName(), "_StartMenu") << "the first scene still shows";
    world->StepSeconds(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the clip's one line";
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_StartMenu");
    EXPECT_FALSE(splash);
    EXPECT_TRUE(platform::Mouse::Current().CursorVisible());
}

}  // namespace
