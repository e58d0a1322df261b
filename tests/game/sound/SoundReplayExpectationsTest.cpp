// The sound replay kinds against a shipped level whose sound the test sets: each form that holds, each that does
// not (saying what was heard), and each malformed line (a problem, which a "not" cannot turn into a pass).

#include "game/sound/SoundReplayExpectations.h"

#include <gtest/gtest.h>

#include "game/sound/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::SoundManager;
using tesmora::test::VerdictCase;

class SoundReplayExpectationsTest : public tesmora::test::ShippedLevel {
protected:
    // Level_f_001 until its music has faded in (start delay 1 s, fade 1 s) and the player stands still.
    void StartLevel() { ASSERT_TRUE(Play("Level_f_001", "frames 160\n").empty()); }
};

TEST_F(SoundReplayExpectationsTest, SoundCountsTheVoicesStartedWithAClip) {
    StartLevel();
    SoundManager* manager = SoundManager::TryGetInstance();
    ASSERT_NE(manager, nullptr);
    const auto chime = platform::AudioClip::CreateSilent("Chime", 1.0f);
    manager->PlaySound(chime, {}, 1.0f, false, false);
    manager->PlaySound(chime, {}, 1.0f, false, false);
    world->Step();
    const VerdictCase cases[] = {
        {"expect end sound Chime 2", "holds"},
        {"expect end sound Chime 1", "2 voices of Chime started"},
        {"expect end sound Nothing 0", "holds"},
        {"expect end sound Chime", "problem: malformed (expected: sound CLIP N)"},
        {"expect end sound Chime two", "problem: malformed"},
    };
    ExpectVerdicts(cases);
}

TEST_F(SoundReplayExpectationsTest, SfxReadsTheMuteOfTheTrackedEffects) {
    StartLevel();
    SoundManager* manager = SoundManager::TryGetInstance();
    ASSERT_NE(manager, nullptr);
    // The landing where the player was placed has played out: nothing is tracked, so neither form can hold.
    EXPECT_EQ(Verdict("expect end sfx unmuted"), "no effect is tracked");
    const auto hum = platform::AudioClip::CreateSilent("Hum", 1.0f);
    manager->PlaySound(hum, {}, 1.0f, true, false);
    platform::AudioSource* second = manager->PlaySound(hum, {}, 1.0f, true, false);
    EXPECT_EQ(Verdict("expect end sfx unmuted"), "holds");
    second->Mute = true;
    EXPECT_EQ(Verdict("expect end sfx muted"), "1 of 2 tracked effects are muted");
    EXPECT_EQ(Verdict("expect end sfx unmuted"), "1 of 2 tracked effects are muted");
    manager->MuteAllSfx();
    EXPECT_EQ(Verdict("expect end sfx muted"), "holds");
    EXPECT_EQ(Verdict("expect end sfx quiet").rfind("problem: malformed", 0), 0u);
}

TEST_F(SoundReplayExpectationsTest, MusicReadsTheMusicSource) {
    StartLevel();
    SoundManager* manager = SoundManager::TryGetInstance();
    ASSERT_NE(manager, nullptr);
    const VerdictCase cases[] = {
        {"expect end music Wing1", "holds"},
        {"expect end music Menu", "the music plays Wing1"},
        {"expect end music none", "the music plays Wing1"},
        {"expect end music volume 1", "holds"},
        {"expect end music volume 0.9", "the music volume is 1"},
        {"expect end music volume 0.9 0.2", "holds"},
        {"expect end music volume loud", "problem: malformed (expected: music CLIP|none, or music volume V [D])"},
        {"expect end music volume 1 -1", "problem: malformed"},
        {"expect end music", "problem: malformed"},
    };
    ExpectVerdicts(cases);
    ASSERT_NE(manager->BackgroundMusicSource(), nullptr);
    manager->BackgroundMusicSource()->Stop();
    EXPECT_EQ(Verdict("expect end music none"), "holds");
    EXPECT_EQ(Verdict("expect end music Wing1"), "no music plays");
}

TEST_F(SoundReplayExpectationsTest, WithoutASoundManagerTheKindsThatNeedOneCannotLook) {
    EXPECT_EQ(Verdict("expect end music Wing1"), "problem: there is no sound manager in the scenes");
    EXPECT_EQ(Verdict("expect end sfx muted"), "problem: there is no sound manager in the scenes");
}

}  // namespace
