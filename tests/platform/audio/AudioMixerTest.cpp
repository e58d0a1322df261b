// Mixer buses: decibel conversion, gains multiplied down the tree, and exposed parameters by name.

#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"

using namespace platform;

// Each pair is checked in both directions. The last one is the floor: silence converts to -80 dB,
// since the logarithm of 0 would be minus infinity.
TEST(AudioMixerGroup, DecibelsAndLinearGainConvertBothWays) {
    struct Case {
        float db, linear;
    };
    // -6.0206 dB halves the amplitude: 20 * log10(0.5).
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {20.0f, 10.0f}, {-80.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioMixerGroup::DbToLinear(c.db), c.linear, 1e-4f) << c.db;
        EXPECT_NEAR(AudioMixerGroup::LinearToDb(c.linear), c.db, 1e-3f) << c.linear;
    }
    // Below the floor the gain is exactly 0, not a tiny remainder.
    EXPECT_EQ(AudioMixerGroup::DbToLinear(-200.0f), 0.0f);
    // A negative gain has no logarithm, so it is treated as silence.
    EXPECT_EQ(AudioMixerGroup::LinearToDb(-1.0f), AudioMixerGroup::MinDb);
}

TEST(AudioMixerGroup, VolumeIsClampedAndNaNRefused) {
    Log::SetPrintEnabled(false);
    auto mixer = AudioMixer::Create("Main");
    AudioMixerGroup& sfx = mixer->AddGroup("Sfx");
    sfx.SetVolumeDb(40.0f);
    EXPECT_EQ(sfx.VolumeDb(), AudioMixerGroup::MaxDb);
    sfx.SetVolumeDb(-3.0f);
    // Opened after the clamped call, so the two warnings counted below come from the two NaN calls
    // alone.
    LogCapture log;
    // NaN compares false with both limits and could slip through a clamp, so each setter has to
    // refuse it separately and leave -3 dB in place.
    sfx.SetVolumeDb(std::nanf(""));
    sfx.SetVolumeLinear(std::nanf(""));
    EXPECT_EQ(sfx.VolumeDb(), -3.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    Log::SetPrintEnabled(true);
}

TEST(AudioMixer, GroupGainIsTheProductUpToTheMaster) {
    auto mixer = AudioMixer::Create("Main");
    AudioMixerGroup& music = mixer->AddGroup("Music");
    // Without a parent argument a group hangs under the master, as Music does; this one is placed
    // a level deeper.
    AudioMixerGroup& stingers = mixer->AddGroup("Stingers", &music);
    mixer->Master().SetVolumeLinear(0.5f);
    music.SetVolumeLinear(0.5f);
    stingers.SetVolumeLinear(0.8f);
    // 0.8 * 0.5 * 0.5: its own gain, then Music, then the master.
    EXPECT_NEAR(stingers.EffectiveVolume(), 0.2f, 1e-5f);
    EXPECT_EQ(stingers.Parent(), &music);
    EXPECT_EQ(music.Parent(), &mixer->Master());

    // A parent from another mixer is not followed: the bus goes under this mixer's master.
    auto other = AudioMixer::Create("Other");
    AudioMixerGroup& stray = mixer->AddGroup("Stray", &other->Master());
    EXPECT_EQ(stray.Parent(), &mixer->Master());
}

TEST(AudioMixer, GroupsAreFoundByNameAndNamesAreUnique) {
    Log::SetPrintEnabled(false);
    auto mixer = AudioMixer::Create("Main");
    AudioMixerGroup& music = mixer->AddGroup("Music");
    LogCapture log;
    // A repeated name returns the existing group, so the caller still gets a usable bus, though a
    // shared one.
    EXPECT_EQ(&mixer->AddGroup("Music"), &music);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio mixer 'Main': group 'Music' already exists; keeping the first one"));
    EXPECT_EQ(mixer->FindGroup("Music"), &music);
    EXPECT_EQ(mixer->FindGroup("Master"), &mixer->Master());
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
    // Master counts as a group; the refused duplicate added nothing.
    EXPECT_EQ(mixer->Groups().size(), 2u);
    Log::SetPrintEnabled(true);
}

TEST(AudioMixer, ExposedParametersReadAndWriteTheirBus) {
    Log::SetPrintEnabled(false);
    auto mixer = AudioMixer::Create("Main");
    AudioMixerGroup& music = mixer->AddGroup("Music");
    // This ties the name to the volume of a bus, whereas ExposeParameter below gives the mixer a
    // free value of its own, starting at 0.3.
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeParameter("Reverb", 0.3f);

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
    EXPECT_EQ(music.VolumeDb(), -12.0f);
    float value = 0.0f;
    music.SetVolumeDb(-6.0f);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f) << "the parameter reads the bus, not a copy";
    ASSERT_TRUE(mixer->GetFloat("Reverb", value));
    EXPECT_FLOAT_EQ(value, 0.3f);

    LogCapture log;
    // An arbitrary marker: a failed GetFloat must leave the caller's variable untouched.
    value = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("SfxVolume", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("SfxVolume", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Audio mixer 'Main': no exposed parameter 'SfxVolume'"));
    Log::SetPrintEnabled(true);
}

TEST(AudioMixer, HandlesToBusesReadAsNoneOnceTheMixerIsGone) {
    auto mixer = AudioMixer::Create("Main");
    // A Ref does not keep its bus alive. The mixer owns the groups, and once it is destroyed the
    // handle tests false instead of dangling.
    Ref<AudioMixerGroup> music = mixer->AddGroup("Music");
    EXPECT_TRUE(music);
    mixer.reset();
    EXPECT_FALSE(music);
}
