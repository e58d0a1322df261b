/*
 * Reads a term's text through the controller and keeps recordings as a chain, where only the
 * innermost open one receives references.
 */
#include "game/localization/LocalizedTerm.h"

#include "game/localization/LocalizationController.h"
#include "platform/scene/DecodeContext.h"

namespace GameEngine {

std::optional<std::string> LocalizedTerm::GetValue() const {
    if (Term.empty()) return std::nullopt;
    return LocalizationController::GetTermValue<std::string>(Term);
}

TermReferences::Recording::Recording() : _previous(Current()) { Current() = this; }

// Restores the outer recording, so recordings must close in the reverse order of opening, as
// scoped objects do.
TermReferences::Recording::~Recording() { Current() = _previous; }

void TermReferences::Record(const platform::DecodeContext& ctx, const std::string& term) {
    if (Recording* recording = Current()) recording->_references.push_back({ctx.Where(), term});
}

TermReferences::Recording*& TermReferences::Current() {
    static Recording* current = nullptr;
    return current;
}

}  // namespace GameEngine
