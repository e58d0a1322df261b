// The radial bar: the fill runs from StartValue at the minimum to EndValue at the maximum, snaps near empty and
// full, and an empty range picks an end instead of dividing by zero.

#include "game/ui/GERadialProgressBar.h"

#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::GERadialProgressBar;

class GERadialProgressBarTest : public ::testing::Test {
protected:
    // Image and bar are created in one batch, so the image is already there and set to Filled when
    // the bar starts.
    GERadialProgressBarTest() {
        platform::Engine::CreationBatch batch(World.Engine());
        platform::GameObject& o = World.Create("Pie");
        Pie = &o.AddComponent<platform::Image>();
        Pie->Type = platform::ImageType::Filled;
        Bar = &o.AddComponent<GERadialProgressBar>();
    }
    tesmora::test::TestWorld World;
    platform::Image* Pie = nullptr;
    GERadialProgressBar* Bar = nullptr;
};

TEST_F(GERadialProgressBarTest, FillsFromStartToEndValueAndSnapsWithinTheTolerance) {
    struct Case {
        const char* Why;
        // Fill is Start + (End - Start) * (Current - Min) / (Max - Min), then snapped. For 25 of
        // 100 with 1 to 0 that is 1 - 0.25 = 0.75; for 5 of 10 with 0.2 to 0.8 it is 0.2 + 0.6 *
        // 0.5 = 0.5. A current value of 0.5 gives 0.995, which snaps to 1, while 98 gives 0.02 and
        // stays.
        float Start, End, Current, Min, Max, Fill;
    };
    const Case cases[] = {
        {"defaults: the maximum empties the pie", 1, 0, 100, 0, 100, 0},
        {"defaults: the minimum fills it", 1, 0, 0, 0, 100, 1},
        {"a quarter of the way leaves three quarters", 1, 0, 25, 0, 100, 0.75f},
        {"0.995 is within 0.01 of full", 1, 0, 0.5f, 0, 100, 1},
        {"0.005 is within 0.01 of empty", 1, 0, 99.5f, 0, 100, 0},
        {"0.02 is outside the tolerance", 1, 0, 98, 0, 100, 0.02f},
        {"a rising pie", 0.2f, 0.8f, 5, 0, 10, 0.5f},
        {"an empty range reached gives EndValue", 0.2f, 0.8f, 3, 3, 3, 0.8f},
        {"an empty range passed gives EndValue", 0.2f, 0.8f, 4, 3, 3, 0.8f},
        {"an empty range not reached gives StartValue", 0.2f, 0.8f, 2, 3, 3, 0.2f},
        {"an empty range with the defaults reached is empty", 1, 0, 7, 7, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        Bar->StartValue = c.Start;
        Bar->EndValue = c.End;
        // Resets the pie so that no case can pass on the fill left by the one before.
        Pie->SetFillAmount(0.5f);
        Bar->UpdateBar(c.Current, c.Min, c.Max);
        // Read without a step: UpdateBar writes the fill itself.
        EXPECT_NEAR(Pie->FillAmount(), c.Fill, 1e-5f);
    }
}

TEST_F(GERadialProgressBarTest, WithoutAnImageOnlyTheValueIsKept) {
    platform::GameObject& lone = World.Create("Lone");
    auto& bar = lone.AddComponent<GERadialProgressBar>();
    bar.UpdateBar(25, 0, 100);
    // The default values run from 1 down to 0, so a quarter of the range gives 0.75 even with no
    // image to draw it.
    EXPECT_FLOAT_EQ(bar.NewPercent(), 0.75f);
}

}  // namespace
