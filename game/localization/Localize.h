#pragma once
// Makes one object follow the language: holds a term key and, whenever the language changes (and when created
// and enabled), applies the term's current value to the object through the first target kind of the controller's
// registry that can drive it (a label's text or font, an image's sprite, a renderer's material, an audio source's
// clip, which child is shown, or a template instance). A term that is missing leaves the object as it is.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/localization/ILanguageHandler.h"
#include "game/localization/LocalizeTarget.h"
#include "game/localization/LocalizedTerm.h"
#include "platform/localization/Language.h"
#include "platform/object/Component.h"
#include "platform/scene/ActionList.h"

namespace GameEngine {

class Localize : public platform::Component, public ILanguageHandler {
public:
    LocalizedTerm Term;                          ///< the term key; SetTerm changes it and applies it at once
    bool LocalizeOnAwake = true;                 ///< apply when created
    bool AlwaysForceLocalize = false;            ///< re-apply even when this language was already applied
    std::string LocalizeTargetName;              ///< registry name of the chosen kind; empty chooses by priority
    platform::ActionList OnLocalizeEvent;        ///< called after each application while the game runs
    std::vector<std::string> DynamicTermValues;  ///< put into a text's {0}, {1}, ... placeholders

    std::string TypeName() const override { return "Localize"; }

    void Awake() override;
    void OnEnable() override;
    void OnLanguageChanged(bool force) override;
    virtual void SetTerm(const std::string& term);
    virtual void SetDynamicTermValues(std::vector<std::string> values);
    virtual void LocalizeTerm(bool force = false);

    bool HasCallback() const { return !OnLocalizeEvent.Empty(); }
    // Finds (or keeps) a target for this object; false when no registered kind can drive it.
    bool FindTarget();
    ILocalizeTarget* Target() const { return _target.get(); }
    std::optional<platform::Language> LastLocalizedLanguage() const { return _lastLocalizedLanguage; }
    // The object's text for a text term: the current value with the dynamic values in place.
    std::string FormattedText(const std::string& text) const;
    // False when one of the object's terms is a font: a localized font wins over the language's.
    bool ShouldBeChangedByGlobalFont() const { return _shouldBeChangedByGlobalFont; }

private:
    std::unique_ptr<ILocalizeTarget> _target;
    std::optional<platform::Language> _lastLocalizedLanguage;
    bool _shouldBeChangedByGlobalFont = true;
};

}  // namespace GameEngine
