#pragma once
// Gives the texts of its object the current language's fonts: a plain label the language's Font, a rich label
// its RichTextFont. Applied when enabled and on every language change; Localize applies the same rule before it
// sets a term, unless one of the object's terms is itself a font.

#include "game/localization/ILanguageHandler.h"
#include "platform/object/Component.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class LocalizeLanguageFont : public platform::Component, public ILanguageHandler {
public:
    std::string TypeName() const override { return "LocalizeLanguageFont"; }

    void OnEnable() override;
    void OnLanguageChanged(bool force) override;

    // Sets the fonts of `object`'s labels to the current language's, where both exist.
    static void LocalizeFont(platform::GameObject& object);
};

}  // namespace GameEngine
