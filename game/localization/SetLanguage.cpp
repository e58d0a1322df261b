/*
 * Turns the stored name into a language and passes it on unforced; an empty, unknown or unlisted
 * name leaves the current language unchanged.
 */
#include "game/localization/SetLanguage.h"

#include "game/localization/LocalizationController.h"

namespace GameEngine {

void SetLanguage::SetSelectedLanguage() {
    if (Language.empty()) return;
    const std::optional<platform::Language> language = platform::Languages::FromName(Language);
    if (!language || !LocalizationController::HasLanguage(language)) return;
    LocalizationController::SetLanguage(language, false);
}

}  // namespace GameEngine
