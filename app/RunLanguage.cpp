/*
 * Looks the name up among the platform's languages and forces a match; RunWindow calls it before
 * creating the engine.
 */
#include "app/RunLanguage.h"

#include "game/localization/LocalizationController.h"
#include "platform/localization/Language.h"

namespace tesmora::app {

void ApplyRunLanguage(const std::string& name) {
    if (name.empty()) return;
    if (const auto language = platform::Languages::FromName(name))
        GameEngine::LocalizationController::SetForcedLanguage(language);
}

}  // namespace tesmora::app
