/*
 * Connects the localization components to the scene type registry in one call, pairing each type
 * and its exposed fields and operations with the strings content uses. Target kinds go in first,
 * because a Localize needs them as soon as it wakes.
 */
#include "game/localization/LocalizationTypes.h"

#include "game/localization/LocalizationManager.h"
#include "game/localization/Localize.h"
#include "game/localization/LocalizeLanguageFont.h"
#include "game/localization/LocalizeTargets.h"
#include "game/localization/SetLanguage.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterLocalizationTypes(platform::TypeRegistry& registry) {
    // Before any scene logic: a Localize created by the first scene finds every kind in place.
    LocalizeTargets::RegisterAll();

    // Content refers to fields and operations by these strings, so renaming a C++ member is
    // harmless while its string stays, but changing a string breaks the scenes that use it.
    registry.Register<Localize>("Localize")
        .Field("Term", &Localize::Term)
        .Field("LocalizeOnAwake", &Localize::LocalizeOnAwake)
        .Field("AlwaysForceLocalize", &Localize::AlwaysForceLocalize)
        .Field("LocalizeTargetName", &Localize::LocalizeTargetName)
        .Field("OnLocalizeEvent", &Localize::OnLocalizeEvent)
        .Field("DynamicTermValues", &Localize::DynamicTermValues)
        .Operation("SetTerm", &Localize::SetTerm)
        .Operation("LocalizeTerm", &Localize::LocalizeTerm);
    registry.Register<LocalizeLanguageFont>("LocalizeLanguageFont");
    registry.Register<SetLanguage>("SetLanguage")
        .Field("Language", &SetLanguage::Language)
        .Operation("SetSelectedLanguage", &SetLanguage::SetSelectedLanguage);
    registry.Register<LocalizationManager>("LocalizationManager");
}

}  // namespace GameEngine
