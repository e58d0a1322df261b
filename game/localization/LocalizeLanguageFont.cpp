/*
 * Writes the current language's font names straight into the labels of one object; the static
 * method keeps no state, so Localize can call it without this component being present.
 */
#include "game/localization/LocalizeLanguageFont.h"

#include "game/localization/LocalizationController.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

void LocalizeLanguageFont::OnEnable() { LocalizeFont(GetGameObject()); }

void LocalizeLanguageFont::OnLanguageChanged(bool /*force*/) {
    LocalizeFont(GetGameObject());   // inactive texts too: they show the right font when they appear
}

void LocalizeLanguageFont::LocalizeFont(platform::GameObject& object) {
    const LanguageSetting* setting = LocalizationController::GetCurrentLanguage();
    if (!setting) return;
    // The two label kinds are handled independently, and an empty font name in the language
    // setting leaves that label's font as it is.
    if (platform::Label* label = object.GetComponent<platform::Label>(); label && !setting->Font.empty())
        label->Font = setting->Font;
    if (platform::RichLabel* rich = object.GetComponent<platform::RichLabel>(); rich && !setting->RichTextFont.empty())
        rich->Font = setting->RichTextFont;
}

}  // namespace GameEngine
