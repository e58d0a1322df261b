// The frame-rate display: the mean rate of an interval shown from the prebuilt table, frames of zero length left
// out whole (they used to add time scale ÷ 0 and make the mean NaN), and every mean held inside the table.

#include "game/debug/GEFPSCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/RichLabel.h"
#include "tests/support/TestWorld.h"

using GameEngine::GEFPSCounter;

TEST(GEFPSCounter, TheTableHoldsTwoDigitsBelowTenAndPlainNumbersUpTo300) {
    const auto& table = GEFPSCounter::StringsFrom00To300();
    EXPECT_EQ(table.size(), 301u);
    EXPECT_EQ(table[0], "00");
    EXPECT_EQ(table[9], "09");
    EXPECT_EQ(table[10], "10");
    EXPECT_EQ(table[300], "300");
}

TEST(GEFPSCounter, MeanRatesAreTruncatedAndHeldInsideTheTable) {
    struct Case {
        float Mean;
        int Index;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {59.9f, 59}, {9.99f, 9}, {0.0f, 0}, {-3.0f, 0}, {300.0f, 300}, {301.0f, 300}, {1e9f, 300}, {inf, 300},
        {nan, 0},   // what a zero-length frame once made of the mean: it must never index the table
    };
    for (const Case& c : cases) EXPECT_EQ(GEFPSCounter::RateIndex(c.Mean), c.Index) << c.Mean;
}

TEST(GEFPSCounter, ShowsTheMeanRateAndLeavesZeroLengthFramesOutWhole) {
    struct Case {
        const char* What;
        float Dt;          // s of real time per frame
        float TimeScale;
        int ZeroFramesBetween;   // frames of dt 0 stepped after each real frame
        const char* Shown;
    };
    const Case cases[] = {
        {"60 frames a second", 1.0f / 60, 1.0f, 0, "60"},
        {"the rate is real frames a second whatever the time scale", 1.0f / 60, 0.5f, 0, "60"},
        {"steps of 0 between frames count for nothing", 1.0f / 60, 1.0f, 3, "60"},
        {"8 frames a second shows two digits", 1.0f / 8, 1.0f, 0, "08"},
        {"a thousand frames a second is held at the table's end", 1.0f / 1000, 1.0f, 0, "300"},
    };
    for (const Case& c : cases) {
        tesmora::test::TestWorld world;
        platform::GameObject& o = world.Create("FPS");
        platform::RichLabel& label = o.AddComponent<platform::RichLabel>();
        label.Text = "--";
        GEFPSCounter& counter = o.AddComponent<GEFPSCounter>();
        platform::Time::SetTimeScale(c.TimeScale);
        // Two intervals of game time, so the second shows a full interval's mean.
        const int frames = static_cast<int>(std::ceil(2.0f * counter.UpdateInterval / (c.Dt * c.TimeScale))) + 2;
        for (int i = 0; i < frames; ++i) {
            world.Step(1, c.Dt);
            world.Step(c.ZeroFramesBetween, 0.0f);
        }
        EXPECT_EQ(label.Text, c.Shown) << c.What;
        EXPECT_EQ(counter.CurrentFPS(), std::stoi(c.Shown)) << c.What;
    }
}

TEST(GEFPSCounter, WhilePausedTheIntervalStandsStillAndTheShownValueStays) {
    tesmora::test::TestWorld world;
    platform::GameObject& o = world.Create("FPS");
    platform::RichLabel& label = o.AddComponent<platform::RichLabel>();
    o.AddComponent<GEFPSCounter>();
    world.Step(60, 1.0f / 30);
    ASSERT_EQ(label.Text, "30");
    platform::Time::SetTimeScale(0.0f);
    world.Step(600, 1.0f / 120);
    EXPECT_EQ(label.Text, "30");
    // Back to speed, the first interval counts only the frames after the pause.
    platform::Time::SetTimeScale(1.0f);
    world.Step(60, 1.0f / 120);
    EXPECT_EQ(label.Text, "120");
}

TEST(GEFPSCounter, WithoutARichLabelItSaysSoAndStaysIdle) {
    tesmora::test::TestWorld world;
    platform::LogCapture log;
    GEFPSCounter& counter = world.Create("FPS").AddComponent<GEFPSCounter>();
    world.Step(60);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "FPSCounter requires a GUIText component."));
    EXPECT_FALSE(counter.Counting());
    EXPECT_EQ(counter.CurrentFPS(), 0);
}
