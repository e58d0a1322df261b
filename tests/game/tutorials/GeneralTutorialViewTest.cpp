// The hint strip's timing (fade in after the delay, stay, fade out, the next one counted from there), and the
// tap hint of the level selection: overlapping areas keep it, leaving early cancels the delayed show.

#include "game/tutorials/GeneralTutorialView.h"

#include <gtest/gtest.h>

#include "game/level/progress/ProgressManager.h"
#include "game/tutorials/TapTutorialView.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::GeneralTutorialView;
using GameEngine::TapTutorialView;
using GameEngine::TutorialViewSettings;

// A progress whose latest unlocked place is the first scene of the first wing.
class FirstSceneProgress : public GameEngine::ProgressManager {
public:
    // Fixed answer of indexes 0 and 0, so whether the tap hint shows at once depends only on the
    // threshold that MakeView sets.
    bool GetLastUnlockedWingAndScene(int& wingIndex, int& sceneIndex) override {
        wingIndex = 0;
        sceneIndex = 0;
        return true;
    }
};

// Each test gets a fresh fixture, so the world, the borrowed pointers into it and the elapsed time
// all start over. The tests call MakeView first, then move along one timeline with At.
class TutorialViewTest : public ::testing::Test {
protected:
    // `tapBelow` >= 0 adds a tap hint showing at once below that scene index (the progress is on scene 0).
    GeneralTutorialView& MakeView(bool startTimer, int tapBelow = -1) {
        label = &world.CreateWith<platform::RichLabel>("Hint Text");
        GeneralTutorialView* view = nullptr;
        {
            // The fields are filled in while the batch is open, and it closes before the first
            // step, so that frame already sees the complete setup.
            platform::Engine::CreationBatch batch(world.Engine());
            if (tapBelow >= 0) world.CreateWith<FirstSceneProgress>("Progress");
            platform::GameObject& object = world.Create("Hints");
            group = &object.AddComponent<platform::OpacityGroup>();
            view = &object.AddComponent<GeneralTutorialView>();
            view->TutorialText = label;
            view->StartTimerOnStart = startTimer;
            view->Tutorials = {TutorialViewSettings{2.0f, 3.0f, "Hint_One"}, TutorialViewSettings{1.0f, 1.0f, "Hint_Two"}};
            if (tapBelow >= 0) {
                tap = &object.AddComponent<TapTutorialView>();
                // The index has to lie strictly below this threshold: the progress is on 0, so 0
                // gives the delayed show and 1 the immediate one.
                tap->ShowImmediatelyBelowSceneIndex = tapBelow;
            }
        }
        world.Step();
        return *view;
    }
    // Seconds since the strip started (it starts in the first frame).
    void At(float seconds) { world.StepSeconds(seconds - elapsed); elapsed = seconds; }

    tesmora::test::TestWorld world;
    platform::RichLabel* label = nullptr;
    platform::OpacityGroup* group = nullptr;
    // Stays null unless MakeView is given a threshold of 0 or more, so the tests that use it pass
    // one.
    TapTutorialView* tap = nullptr;
    // At takes absolute times and steps only the difference: At(1.9f) followed by At(3.1f)
    // advances 1.2 s. Times within a test must therefore ascend.
    float elapsed = 0.0f;
};

// With about a second for each fade, hint one fades in from 2 to 3, holds until 6 and is gone by
// 7; hint two's delay of 1 s then ends at 8. The sample times sit just beside these edges.
TEST_F(TutorialViewTest, EachHintFadesInAfterItsDelayStaysAndFadesOutBeforeTheNextCounts) {
    GeneralTutorialView& view = MakeView(true);
    At(1.9f);
    EXPECT_EQ(group->Alpha, 0.0f);
    EXPECT_EQ(view.CurrentTutorial(), nullptr);
    At(3.1f);
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3f);
    ASSERT_NE(view.CurrentTutorial(), nullptr);
    EXPECT_EQ(view.CurrentTutorial()->TextToShow.Term, "Hint_One");
    EXPECT_NE(label->Text.find("Hint_One"), std::string::npos) << "a term with no value shows its key";
    At(5.9f);
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3f);
    At(7.1f);
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-3f);
    EXPECT_EQ(view.CurrentTutorial(), nullptr);
    At(7.9f);
    EXPECT_EQ(view.CurrentTutorial(), nullptr) << "the second hint's delay counts from the end of the first";
    At(8.2f);
    ASSERT_NE(view.CurrentTutorial(), nullptr);
    EXPECT_EQ(view.CurrentTutorial()->TextToShow.Term, "Hint_Two");
}

// The list is emptied before any timer runs, then each way of starting is tried. Five seconds is
// well past both delays the list had.
TEST_F(TutorialViewTest, AnEmptyListShowsNothing) {
    GeneralTutorialView& view = MakeView(false);
    view.Tutorials.clear();
    view.ShowFirstTutorial();
    view.ShowFirstTutorialAfterDelay();
    view.StartTutorialTimer();
    At(5.0f);
    EXPECT_EQ(view.CurrentTutorial(), nullptr);
    EXPECT_EQ(group->Alpha, 0.0f);
}

TEST_F(TutorialViewTest, LeavingOneOfTwoOverlappingAreasKeepsTheTapHintAndLeavingBothHidesIt) {
    GeneralTutorialView& view = MakeView(false, 0);
    ASSERT_FALSE(tap->ShowsImmediately());
    tap->ShowTutorial();
    tap->ShowTutorial();
    // The 2 s delay and the fade are over by now, so the hint is fully shown before the first area
    // is left.
    At(3.5f);
    ASSERT_NE(view.CurrentTutorial(), nullptr);
    tap->HideTutorial();
    At(5.0f);
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3f) << "still inside the other area";
    tap->HideTutorial();
    // Hidden at 5.0, the hint is gone by about 6.0. The hold timed in the first test would only
    // end at 6.0, leaving it half faded here.
    At(6.5f);
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-3f);
    EXPECT_EQ(tap->ShowCounter(), 0);
}

TEST_F(TutorialViewTest, LeavingBeforeTheDelayCancelsTheDelayedShow) {
    GeneralTutorialView& view = MakeView(false, 0);
    tap->ShowTutorial();
    At(1.0f);
    tap->HideTutorial();
    // An uncancelled show would be fully visible at this moment, having started at 2 s.
    At(5.0f);
    EXPECT_EQ(view.CurrentTutorial(), nullptr);
    EXPECT_EQ(group->Alpha, 0.0f);
}

TEST_F(TutorialViewTest, OnTheLatestWingsFirstSceneTheTapHintShowsAtOnce) {
    GeneralTutorialView& view = MakeView(false, 1);
    ASSERT_TRUE(tap->ShowsImmediately());
    tap->ShowTutorial();
    ASSERT_NE(view.CurrentTutorial(), nullptr) << "no delay";
    // An immediate show is not counted, so the hide below arrives with the counter at 0 and must
    // still fade the hint out.
    EXPECT_EQ(tap->ShowCounter(), 0);
    tap->HideTutorial();
    At(1.5f);
    EXPECT_NEAR(group->Alpha, 0.0f, 1e-3f);
}

}  // namespace
