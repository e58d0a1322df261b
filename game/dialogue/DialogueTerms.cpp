/*
 * Both lookups turn a missing term into nullopt and otherwise return a string the caller owns.
 */
#include "game/dialogue/DialogueTerms.h"

#include "game/localization/LocalizationController.h"
#include "game/localization/TermValue.h"

namespace GameEngine {

std::optional<std::string> DialogueTerms::Text(const std::string& term) {
    const std::optional<std::string_view> text = LocalizationController::GetTermText(term);
    if (!text) return std::nullopt;
    // Copied out of the view, so the result does not depend on the controller's storage.
    return std::string(*text);
}

std::optional<std::string> DialogueTerms::Font(const std::string& term) {
    std::optional<FontName> font = LocalizationController::GetTermValue<FontName>(term);
    if (!font) return std::nullopt;
    // `font` is a local value, so its name can be moved out instead of copied.
    return std::move(font->Name);
}

}  // namespace GameEngine
