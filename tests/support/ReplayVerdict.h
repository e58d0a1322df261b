#pragma once
// What one replay expectation says about an engine as it stands now, checked by its kind's watcher the way a run
// checks it after a frame: "holds", the text of what was found instead, or "problem: ..." when the check could not
// look. Tests of expectation kinds set a scene up, then hold a table of statements against their verdicts.

#include <string>

#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/Engine.h"

namespace tesmora::test {

inline std::string ReplayVerdict(platform::Engine& engine, const std::string& statement, int frame = 1) {
    const platform::ReplayParseResult parsed = platform::Replay::Parse(statement, "case");
    if (!parsed.Result || parsed.Result->Expectations.size() != 1)
        return "unparsed: " + (parsed.Errors.empty() ? statement : parsed.Errors.front());
    const platform::ReplayExpectation& x = parsed.Result->Expectations.front();
    auto watcher = platform::ReplayExpectations::Create(x.Kind, engine);
    if (!watcher) return "unknown kind " + x.Kind;
    const platform::ReplayContext context{engine, frame, nullptr};
    const platform::ReplayResult found = watcher->Check(context, x);
    if (!found) return "holds";
    return (found->Problem ? "problem: " : "") + found->Text;
}

// A statement and the start of the verdict it must give.
struct VerdictCase {
    const char* Statement;
    const char* Verdict;
};

}  // namespace tesmora::test
