// The credits' replay expectation kind against the shipped credits scene: the phase and the text's offset as they
// are, what each wrong statement finds instead, and the lines that cannot look (malformed, or no credits around),
// which a "not" cannot turn into a pass. The shipped credits wait 2 s before their first card.

#include "game/scenarios/ScenarioReplayExpectations.h"

#include <gtest/gtest.h>

#include "tests/support/ShippedLevel.h"

namespace {

using tesmora::test::VerdictCase;

class ScenarioReplayExpectationsTest : public tesmora::test::ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        GameEngine::RegisterScenarioReplayExpectations();
    }
    void TearDown() override {
        GameEngine::UnregisterScenarioReplayExpectations();
        ShippedLevel::TearDown();
    }
};

TEST_F(ScenarioReplayExpectationsTest, CreditsReadThePhaseAndTheOffset) {
    ASSERT_TRUE(Play("_Credits", "frames 60\n").empty());
    const VerdictCase cases[] = {
        {"expect end credits cards", "holds"},
        {"expect end credits scrolling", "the credits are cards"},
        {"expect end credits ended", "the credits are cards"},
        {"expect end credits offset 0", "holds"},
        {"expect end credits offset 0.5 1", "holds"},
        {"expect end credits offset -720", "the credits text is at 0"},
        {"expect end credits offset -720 900", "holds"},
        {"expect end credits sideways", "problem: malformed"},
        {"expect end credits offset", "problem: malformed"},
        {"expect end credits offset high", "problem: malformed"},
        {"expect end credits", "problem: malformed"},
    };
    ExpectVerdicts(cases);
}

TEST_F(ScenarioReplayExpectationsTest, ASceneWithoutCreditsCannotBeLookedAt) {
    ASSERT_TRUE(Play("Level_f_001", "frames 10\n").empty());
    const VerdictCase cases[] = {
        {"expect end credits cards", "problem: there are no credits in the scenes"},
        {"expect end not credits cards", "problem: there are no credits in the scenes"},
    };
    ExpectVerdicts(cases);
}

}  // namespace
