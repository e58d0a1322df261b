#include "game/dialogue/DialogueTerms.h"

namespace GameEngine {

std::optional<std::string> DialogueTerms::Text(const std::string& term) {
    if (term.empty()) return std::nullopt;
    return std::nullopt;
}

std::optional<std::string> DialogueTerms::Font(const std::string& term) {
    if (term.empty()) return std::nullopt;
    return std::nullopt;
}

}  // namespace GameEngine
