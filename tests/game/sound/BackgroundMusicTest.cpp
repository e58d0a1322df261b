// The background music: a loaded scene's clip comes from the first table row naming it; a scene without a row,
// or with the clip already playing, leaves the music alone.

#include "game/sound/BackgroundMusic.h"

#include <gtest/gtest.h>

#include "game/sound/SoundManager.h"
#include "tests/game/sound/SoundTestWorld.h"

namespace {

using GameEngine::BackgroundMusic;
using GameEngine::SceneBackgroundMusic;
using platform::AudioClip;

// Tells a music component that a scene has finished loading, steps the clock and looks at the
// clip, volume and play state of its source. No real scene is loaded: the tests call
// OnLevelFinishedLoading() with a name. MakeMusic() has to come first, as it creates the sound
// manager and fills in the timing and the table of clips. A start takes 0.25 s of delay and 0.5 s
// of fade, which sets how long the tests step.
class BackgroundMusicTest : public tesmora::test::SoundTest {
protected:
    BackgroundMusic& MakeMusic() {
        Manager();
        platform::Engine::CreationBatch batch(Engine());
        BackgroundMusic& music = CreateWith<BackgroundMusic>("Background Music");
        music.MusicFadeDuration = 0.5f;
        music.MusicStartDelay = 0.25f;
        // "Shared" stands in both rows, so the order of the table decides which clip it gets.
        music.BackgroundMusics = {
            {menu, {"_Start", "Shared"}},
            {wing, {"Level_1", "Level_2", "Shared"}},
        };
        return music;
    }

    // A minute is longer than any test here steps, so no clip wraps round and a later play time is
    // simply a larger number.
    std::shared_ptr<AudioClip> menu = AudioClip::CreateSilent("Menu", 60.0f);
    std::shared_ptr<AudioClip> wing = AudioClip::CreateSilent("Wing", 60.0f);
};

TEST_F(BackgroundMusicTest, ItsOwnSourceIsFlatLoopsAndWaitsToBeTold) {
    BackgroundMusic& music = MakeMusic();
    ASSERT_NE(music.Source(), nullptr);
    EXPECT_FLOAT_EQ(music.Source()->SpatialBlend, 0.0f);
    EXPECT_TRUE(music.Source()->Loop);
    EXPECT_FALSE(music.Source()->PlayOnAwake);
    EXPECT_FALSE(music.Source()->IsPlaying());
}

TEST_F(BackgroundMusicTest, TheFirstRowNamingASceneWins) {
    BackgroundMusic& music = MakeMusic();
    EXPECT_EQ(music.FindAudioClipForScene("Shared"), menu);
    EXPECT_EQ(music.FindAudioClipForScene("Level_2"), wing);
    EXPECT_EQ(music.FindAudioClipForScene("level_2"), nullptr) << "names compare exactly";
    EXPECT_EQ(music.FindAudioClipForScene(""), nullptr);
}

TEST_F(BackgroundMusicTest, ScenesSharingAClipKeepItPlayingAndAnUnlistedSceneKeepsWhatPlays) {
    BackgroundMusic& music = MakeMusic();
    music.OnLevelFinishedLoading("Level_1");
    StepSeconds(1.5f);  // start delay, then the fade in
    ASSERT_TRUE(music.Source()->IsPlaying());
    ASSERT_EQ(music.Source()->Clip, wing);
    ASSERT_FLOAT_EQ(music.Source()->Volume, 1.0f);
    const float before = music.Source()->Time();

    // Level_2 shares the wing clip with Level_1, while _Loading is in no row; both must leave the
    // source untouched.
    for (const char* scene : {"Level_2", "_Loading"}) {
        SCOPED_TRACE(scene);
        music.OnLevelFinishedLoading(scene);
        for (int i = 0; i < 30; ++i) {
            Step();
            // Checked after every frame, because a short dip that recovers would be missed at the
            // end.
            ASSERT_FLOAT_EQ(music.Source()->Volume, 1.0f) << "no fade, frame " << i;
        }
    }
    EXPECT_GT(music.Source()->Time(), before) << "the same clip plays on, not restarted";

    music.OnLevelFinishedLoading("_Start");
    // Half of the 0.5 s fade, so the volume is caught on its way down.
    StepSeconds(0.25f);
    EXPECT_LT(music.Source()->Volume, 1.0f) << "a new clip fades the old one out first";
    StepSeconds(1.0f);
    EXPECT_EQ(music.Source()->Clip, menu);
    EXPECT_TRUE(music.Source()->IsPlaying());
}

TEST_F(BackgroundMusicTest, StoppingFadesTheMusicOutOverTheFadeDuration) {
    BackgroundMusic& music = MakeMusic();
    music.OnLevelFinishedLoading("_Start");
    StepSeconds(1.5f);
    music.StopBackgroundMusic();
    // Slightly longer than the 0.5 s fade, to leave a few frames for the stop itself.
    StepSeconds(0.55f);
    EXPECT_FALSE(music.Source()->IsPlaying());
}

}  // namespace
