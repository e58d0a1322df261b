/*
 * Converts a slot's progress to and from a record graph, leaving the content of each wing to
 * ProgressWing and gathering failures in a RecordCheck.
 */
#include "game/level/progress/Progress.h"

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

nrbf::Object Progress::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    std::vector<nrbf::Object> wings;
    wings.reserve(Wings.size());
    for (const ProgressWing& wing : Wings) wings.push_back(wing.ToGraph());
    object.SetArray("Wings", ProgressWing::ClassName, std::move(wings));
    return object;
}

std::optional<Progress> Progress::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    Progress progress;
    if (auto wings = check.Records("Wings")) {
        progress.Wings.reserve(wings->size());
        for (std::size_t i = 0; i < wings->size() && check.Ok(); ++i) {
            // The index still counts skipped nulls, so with a null at 1 and a bad wing at 2, the
            // error is recorded for 2, its place in the stored list.
            if ((*wings)[i] == nullptr) continue;
            std::string why;
            if (auto wing = ProgressWing::FromGraph(*(*wings)[i], &why)) {
                progress.Wings.push_back(std::move(*wing));
            } else {
                check.Nested("Wings", i, why);
            }
        }
    }
    // One failure discards the wings already read; a partial list is never returned.
    if (!check.Finish(error)) return std::nullopt;
    return progress;
}

}  // namespace GameEngine
