/*
 * Adds the "credits" expectation to the replay system, which lets a replay check the credits'
 * phase or the height of their text. The check finds the CreditsScenario in the running engine and
 * only reads from it. An empty result means the expectation holds; otherwise the result carries a
 * usage line, a problem or what was seen instead.
 */
#include "game/scenarios/ScenarioReplayExpectations.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "game/scenarios/CreditsScenario.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/Engine.h"

namespace GameEngine {

namespace {

using Phase = CreditsScenario::Phase;

// Read both ways: from a replay's word to the phase, and from the phase to the word in a message.
// A new Phase needs a row here and a larger array size, or it shows as "?" and cannot be expected.
constexpr std::array<std::pair<const char*, Phase>, 6> Phases = {{{"cards", Phase::Cards},
                                                                  {"waiting", Phase::Waiting},
                                                                  {"scrolling", Phase::Scrolling},
                                                                  {"dragging", Phase::Dragging},
                                                                  {"resting", Phase::Resting},
                                                                  {"ended", Phase::Ended}}};

const char* PhaseName(Phase phase) {
    for (const auto& [name, value] : Phases)
        if (value == phase) return name;
    return "?";
}

platform::ReplayResult CheckCredits(const platform::ReplayContext& context, const platform::ReplayExpectation& x) {
    constexpr const char* usage = "credits cards|waiting|scrolling|dragging|resting|ended | credits offset Y [D]";
    // Has to come first, since Args[0] is read below.
    if (x.Args.empty()) return platform::ReplayUsage(usage);
    const CreditsScenario* credits = context.RunEngine.FindObjectOfType<CreditsScenario>();
    if (!credits) return platform::ReplayProblem("there are no credits in the scenes");
    if (x.Args[0] == "offset") {
        if (x.Args.size() < 2 || x.Args.size() > 3) return platform::ReplayUsage(usage);
        const std::optional<float> want = platform::replaywords::Number(x.Args[1]);
        // The tolerance is optional and defaults to 1; a word that is no number gives the usage
        // line.
        const std::optional<float> within = x.Args.size() == 3 ? platform::replaywords::Number(x.Args[2]) : 1.0f;
        if (!want || !within) return platform::ReplayUsage(usage);
        const float seen = credits->ContentOffset();
        // The bounds count as a match: "offset -200 40" accepts -240 to -160, so -165 passes and
        // -150 is reported.
        if (std::fabs(seen - *want) <= *within) return std::nullopt;
        return "the credits text is at " + platform::replaywords::Text(seen);
    }
    // A phase takes no further words, so "scrolling 3" is a usage error.
    if (x.Args.size() != 1) return platform::ReplayUsage(usage);
    for (const auto& [name, phase] : Phases)
        if (x.Args[0] == name)
            return credits->CurrentPhase() == phase
                       ? platform::ReplayResult()
                       : platform::ReplayResult(platform::ReplayFound(std::string("the credits are ") +
                                                                      PhaseName(credits->CurrentPhase())));
    // Reached when the word is neither "offset" nor in the table.
    return platform::ReplayUsage(usage);
}

}  // namespace

void RegisterScenarioReplayExpectations() { platform::ReplayExpectations::Register("credits", CheckCredits); }

void UnregisterScenarioReplayExpectations() { platform::ReplayExpectations::Unregister("credits"); }

}  // namespace GameEngine
