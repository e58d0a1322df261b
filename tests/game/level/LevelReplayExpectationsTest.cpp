// The level kinds' counts since a frame and per-axis tolerances, on the one death of Level_f_001 (the inputs of
// DeathRespawn: the player dies in frame 332 and is back at the checkpoint at z 6 in frame 452).

#include "game/level/LevelReplayExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ShippedLevel.h"

namespace {

class LevelReplayExpectationsTest : public tesmora::test::ShippedLevel {};

TEST_F(LevelReplayExpectationsTest, CountsSinceAFrameAndPerAxisTolerances) {
    struct Case {
        const char* Statement;
        const char* Found;   // "" when it holds; else part of its one failure line
    };
    const Case cases[] = {
        {"expect frame 331 notice PlayerDeath 0 since 300", ""},
        {"expect frame 332 notice PlayerDeath 1 since 332", ""},                 // the frame F itself counts
        {"expect frame 340 notice PlayerDeath 0 since 333", ""},
        {"expect frame 340 notice PlayerDeath 1 since 333", "PlayerDeath was raised 0 times since frame 333"},
        {"expect end notice PlayerDeath 1 since 1", ""},
        {"expect end notice Respawn 1 since 452", ""},
        {"expect end notice Respawn 0 since 453", ""},
        {"expect end notice Respawn 2 since 100", "Respawn was raised 1 time since frame 100"},
        {"expect end notice Respawn 1 since 0", "malformed (expected: notice NAME N [since F])"},
        {"expect end notice Respawn 1 after 3", "malformed (expected: notice NAME N [since F])"},
        {"expect end notice Respawn 1 since", "malformed"},
        // Back at the checkpoint (0, 0.05, 6): strict in x and y, loose along the lane.
        {"expect end player near 0 0.05 5.5 0.001 0.001 1", ""},
        {"expect end player near 0.01 0.05 6 0.001 0.001 1", "the player is at (0, 0.05, 6), off by (-0.01, 0, 0)"},
        {"expect end player near 0 0.05 5.5 0.1", "the player is at (0, 0.05, 6), 0.5 away"},
        {"expect end player near 0 0.05 6 0.1 0.1", "malformed (expected: player near X Y Z [D | DX DY DZ]"},
        {"expect end object Pool near 0 0 0 100 100 100", ""},
        {"expect end object Pool near 0 0 0 -1 1 1", "malformed (expected: object NAME near X Y Z [D | DX DY DZ]"},
    };
    std::string text = "frames 460\nframe 160 key down W\nframe 265 key up W\nframe 280 key down D\nframe 340 key up D\n";
    const int first = 6;   // the line of the first case
    for (const Case& c : cases) text += std::string(c.Statement) + "\n";
    const std::vector<std::string> failures = Play("Level_f_001", text);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Statement);
        const std::string line = "case.replay:" + std::to_string(first + static_cast<int>(i)) + ": ";
        std::string found;
        for (const std::string& f : failures)
            if (f.rfind(line, 0) == 0) found = f;
        if (*cases[i].Found == '\0') EXPECT_EQ(found, "");
        else EXPECT_NE(found.find(cases[i].Found), std::string::npos) << (found.empty() ? "it held" : found);
    }
}

}  // namespace
