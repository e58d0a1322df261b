// The input manager's replay expectation kinds: what they report when the input differs, when the statement is
// malformed, and when there is no input manager to ask.

#include "game/input/InputReplayExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/input/ReplayPlayer.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using platform::Replay;

// Fixture that turns a replay text into the list of failures its expect statements give. Each test
// compares that list with the wording and order it wants, so a changed message in either
// expectation kind shows up here.
class InputReplayExpectationsTest : public tesmora::test::InputManagerTest {
protected:
    // Runs before each test, because TearDown takes both kinds away again after each.
    void SetUp() override { GameEngine::RegisterInputReplayExpectations(); }
    // The kinds are process-wide: other suites list the registered kinds and must not meet these.
    void TearDown() override {
        platform::ReplayExpectations::Unregister("movement");
        platform::ReplayExpectations::Unregister("button");
    }

    // Parse errors are reported but do not stop the test. A text without a result gives the single
    // entry "unparsed", so the missing result is never dereferenced and the caller's comparison
    // fails.
    std::vector<std::string> Run(const std::string& text) {
        auto parsed = Replay::Parse(text, "test.replay");
        EXPECT_TRUE(parsed.Errors.empty()) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
        if (!parsed.Result) return {"unparsed"};
        return platform::RunReplay(world->Engine(), *parsed.Result);
    }
};

TEST_F(InputReplayExpectationsTest, MismatchesSayWhatWasRead) {
    // Without smoothing a held key reads as its full value at once, which the exact (1, 0) in the
    // expected message relies on.
    MakeManager([](GameEngine::InputManager& m) { m.SmoothMovement = false; });
    const std::vector<std::string> failures = Run(R"(
frame 2 key down D
frame 3 key down Space
frame 4 key up Space
expect frame 2 movement 1 0
expect frame 2 movement 0 1
expect frame 3 button Interact ButtonDown
expect frame 3 button Interact ButtonPressed
expect frame 4 button Interact ButtonUp
expect end button Interact downs 1
expect end button Interact downs 2
expect end button Interact downs 1 since 3
expect end button Interact downs 1 since 4
)");
    // Space went down in frame 3 only: counted from frame 3 it is there, from frame 4 it is not.
    const std::vector<std::string> expected = {
        "test.replay:6: expect frame 2 movement 0 1: the primary movement is (1, 0)",
        "test.replay:8: expect frame 3 button Interact ButtonPressed: the updates saw Interact in ButtonDown",
        "test.replay:11: expect end button Interact downs 2: the updates saw Interact go down in 1 frames",
        "test.replay:13: expect end button Interact downs 1 since 4: the updates saw Interact go down in 0 frames "
        "since frame 4",
    };
    // Comparing the whole list also proves that the five true expectations add no entry.
    EXPECT_EQ(failures, expected);
}

TEST_F(InputReplayExpectationsTest, MalformedStatementsAndUnknownNamesAreFailures) {
    MakeManager();
    const std::vector<std::string> failures = Run(R"(
expect frame 1 movement 1
expect frame 1 movement one 0
expect frame 1 button Jump ButtonDown
expect frame 1 button Interact Held
expect frame 1 button Interact presses 2
expect frame 1 button Interact downs 1 since 0
expect frame 1 button Interact downs 1 from 2
)");
    // Stops here on a wrong count, since the checks below index up to 6. The failures come in the
    // order of the statements.
    ASSERT_EQ(failures.size(), 7u);
    // "since 0" is refused as malformed although it is a number: replay frames count from 1.
    EXPECT_NE(failures[5].find("malformed (expected: button NAME STATE, or button NAME downs N [since F])"),
              std::string::npos) << failures[5];
    EXPECT_NE(failures[6].find("malformed"), std::string::npos) << failures[6];
    EXPECT_NE(failures[0].find("malformed (expected: movement X Z)"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("malformed (expected: movement X Z)"), std::string::npos) << failures[1];
    // A well-formed statement with an unknown name gets a message of its own that quotes the name,
    // not the malformed one.
    EXPECT_NE(failures[2].find("no button \"Jump\""), std::string::npos) << failures[2];
    EXPECT_NE(failures[3].find("unknown button state \"Held\""), std::string::npos) << failures[3];
    EXPECT_NE(failures[4].find("malformed"), std::string::npos) << failures[4];
}

TEST_F(InputReplayExpectationsTest, WithoutAnInputManagerEveryCheckFails) {
    // No manager is made in this test. Both statements describe idle input, so zeros read in place
    // of a missing manager would let them pass unnoticed.
    const std::vector<std::string> failures = Run(R"(
expect frame 1 movement 0 0
expect end button Interact downs 0
)");
    ASSERT_EQ(failures.size(), 2u);
    for (const std::string& f : failures)
        EXPECT_NE(f.find("there is no input manager in the level"), std::string::npos) << f;
    EXPECT_TRUE(platform::ReplayExpectations::IsRegistered("movement"));
    EXPECT_TRUE(platform::ReplayExpectations::IsRegistered("button"));
}

}  // namespace
