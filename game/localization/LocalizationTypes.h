#pragma once
// Registers the localization components (Localize, LocalizeLanguageFont, SetLanguage, LocalizationManager) so
// scenes and templates can name them, and the Localize target kinds in the controller.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterLocalizationTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
