// The progress bar: the foreground following a change quickly, the delayed part waiting out its pause, the
// unclamped overflow, an empty range that must not divide by zero, and the bump's scale and tint over its length.

#include "game/ui/GEProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::GEProgressBar;
using platform::Color;
using platform::GameObject;

class GEProgressBarTest : public ::testing::Test {
protected:
    GEProgressBarTest() {
        platform::Engine::CreationBatch batch(World.Engine());
        Bar = &World.CreateWith<GEProgressBar>("Bar");
        Foreground = &World.Create("Foreground");
        ForegroundImage = &Foreground->AddComponent<platform::Image>();
        ForegroundImage->Color = Green;
        Delayed = &World.Create("Delayed");
        Foreground->GetTransform().SetParent(&Bar->GetTransform(), false);
        Delayed->GetTransform().SetParent(&Bar->GetTransform(), false);
        Bar->ForegroundBar = Foreground;
        Bar->DelayedBar = Delayed;
    }
    float ForegroundX() const { return Foreground->GetTransform().LocalScale().x; }
    float DelayedX() const { return Delayed->GetTransform().LocalScale().x; }
    float BarScale() const { return Bar->GetTransform().LocalScale().x; }

    static constexpr Color Green{0.2f, 0.9f, 0.3f, 1.0f};
    tesmora::test::TestWorld World;
    GEProgressBar* Bar = nullptr;
    GameObject* Foreground = nullptr;
    platform::Image* ForegroundImage = nullptr;
    GameObject* Delayed = nullptr;
};

TEST_F(GEProgressBarTest, AFallShrinksTheForegroundAtOnceAndTheDelayedPartOnlyAfterThePause) {
    // A full bar loses half at 0 s. The smoothing takes 15/60 = a quarter of the gap each frame, so after 30
    // frames the gap is 0.5 * 0.75^30 (under 1e-4); the delayed part holds until Delay has passed, then does the same.
    struct Case {
        const char* Why;
        bool LerpForeground;
        bool LerpDelayed;
        float Delay;
        float At;          // s after the change
        float Foreground;  // expected x scale
        float Delayed;
        float Tolerance;
    };
    const Case cases[] = {
        {"one smoothed frame covers a quarter of the way", true, true, 1.0f, 1 / 60.0f, 0.875f, 1.0f, 1e-4f},
        {"half a second of smoothing has all but arrived", true, true, 1.0f, 0.5f, 0.5f, 1.0f, 1e-3f},
        {"the delayed part still holds just before its pause ends", true, true, 1.0f, 0.95f, 0.5f, 1.0f, 1e-3f},
        {"half a second after the pause the delayed part caught up", true, true, 1.0f, 1.5f, 0.5f, 0.5f, 1e-3f},
        {"without smoothing the foreground jumps in one frame", false, true, 1.0f, 1 / 60.0f, 0.5f, 1.0f, 0.0f},
        {"without smoothing the delayed part jumps once the pause is over", false, false, 0.25f, 0.3f, 0.5f, 0.5f,
         0.0f},
        {"a shorter pause lets it go sooner", true, true, 0.25f, 0.8f, 0.5f, 0.5f, 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        Foreground->GetTransform().SetLocalScale({1, 1, 1});
        Delayed->GetTransform().SetLocalScale({1, 1, 1});
        Bar->LerpForegroundBar = c.LerpForeground;
        Bar->LerpDelayedBar = c.LerpDelayed;
        Bar->Delay = c.Delay;
        Bar->UpdateBar(50, 0, 100);
        EXPECT_FLOAT_EQ(Bar->BarProgress(), 0.5f);
        World.StepSeconds(c.At);
        EXPECT_NEAR(ForegroundX(), c.Foreground, c.Tolerance);
        EXPECT_NEAR(DelayedX(), c.Delayed, c.Tolerance);
        // Only x tells the value: the bar keeps its height.
        EXPECT_FLOAT_EQ(Foreground->GetTransform().LocalScale().y, 1.0f);
    }
}

TEST_F(GEProgressBarTest, AValueAboveTheMaximumOverflowsTheFullBar) {
    Bar->LerpForegroundBar = false;
    Bar->UpdateBar(150, 0, 100);
    World.Step();
    EXPECT_FLOAT_EQ(Bar->BarProgress(), 1.5f);
    EXPECT_FLOAT_EQ(ForegroundX(), 1.5f);
}

TEST_F(GEProgressBarTest, AnEmptyRangeIsFullOnceReachedAndEmptyBelowInsteadOfDividingByZero) {
    struct Case {
        float Current, Min, Max, Progress;
    };
    const Case cases[] = {
        {5, 5, 5, 1},  {6, 5, 5, 1},  {4, 5, 5, 0},  {0, 0, 0, 1},
        // An ordinary range stays an unclamped linear map.
        {5, 0, 10, 0.5f}, {-5, 0, 10, -0.5f}, {15, 10, 20, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Current << " in [" << c.Min << ", " << c.Max << "]");
        Bar->LerpForegroundBar = false;
        Bar->UpdateBar(c.Current, c.Min, c.Max);
        World.Step();
        EXPECT_FLOAT_EQ(Bar->BarProgress(), c.Progress);
        EXPECT_TRUE(std::isfinite(ForegroundX()));
        EXPECT_FLOAT_EQ(ForegroundX(), c.Progress);
    }
}

TEST_F(GEProgressBarTest, ABumpPulsesTheWholeBarAlongItsCurveAndTintsTheForeground) {
    // The default curve rises to 1.2 at 30 % of the pulse and comes back to 1 at its end; the tint follows the
    // curve clamped to 1, so from the peak on the foreground is the bump colour, and stays so.
    Bar->BumpColor = Color(1, 0, 0, 1);
    World.Step();   // started: the foreground image is found
    Bar->Bump();
    EXPECT_TRUE(Bar->Bumping());
    float peak = 0.0f;
    int frames = 0;
    while (Bar->Bumping() && frames < 60) {
        World.Step();
        peak = std::max(peak, BarScale());
        ++frames;
    }
    EXPECT_FALSE(Bar->Bumping());
    // 0.2 s at 60 frames a second: 12 frames of pulse, a 13th to notice the end (give or take float rounding).
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(ForegroundImage->Color, Color(1, 0, 0, 1));
}

TEST_F(GEProgressBarTest, ABumpRestartedMidPulseRemembersTheColourFromBeforeTheFirst) {
    Bar->BumpColor = Color(1, 0, 0, 1);
    World.Step();
    Bar->Bump();
    World.Step(4);   // at the peak: the foreground is tinted
    ASSERT_NE(ForegroundImage->Color, Green);
    Bar->ChangeColorWhenBumping = true;
    Bar->BumpAnimationCurve = platform::AnimationCurve::Constant(0, 1, 0);   // a pulse back to the start colour
    Bar->Bump();
    World.Step(20);
    EXPECT_FALSE(Bar->Bumping());
    EXPECT_EQ(ForegroundImage->Color, Green);
}

TEST_F(GEProgressBarTest, NoBumpWhenSwitchedOffOrWhileTheBarIsHidden) {
    World.Step();
    Bar->BumpScaleOnChange = false;
    Bar->Bump();
    EXPECT_FALSE(Bar->Bumping());
    Bar->BumpScaleOnChange = true;
    Bar->GetGameObject().SetActive(false);
    Bar->Bump();
    EXPECT_FALSE(Bar->Bumping());
    EXPECT_EQ(ForegroundImage->Color, Green);
}

}  // namespace
