/*
 * Every trigger (waking, enabling, a language change, a new term or new dynamic values) ends in
 * LocalizeTerm, which finds a target, sets the language's font, lets the target write the value
 * and then runs the callbacks. The target and the last applied language are cached between calls.
 */
#include "game/localization/Localize.h"

#include "game/localization/LocalizationController.h"
#include "game/localization/LocalizeLanguageFont.h"
#include "game/localization/LocalizeTargets.h"
#include "game/localization/TermFormat.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void Localize::Awake() {
    LocalizeTargets::RegisterAll();
    // Must come before LocalizeTerm below, which reads the flag. One font term on any Localize of
    // the object clears it, and nothing sets it again.
    for (Localize* other : GetGameObject().GetComponents<Localize>()) {
        const TermData* data = LocalizationController::GetTermData(other->Term.Term);
        if (data && data->Type == TermType::Font) _shouldBeChangedByGlobalFont = false;
    }
    FindTarget();
    if (LocalizeOnAwake) LocalizeTerm(false);
}

void Localize::OnEnable() { LocalizeTerm(false); }

void Localize::OnLanguageChanged(bool force) { LocalizeTerm(force); }

void Localize::SetTerm(const std::string& term) {
    Term.Term = term;
    // Forced, because the language has not changed and an unforced call would return early.
    LocalizeTerm(true);
}

void Localize::SetDynamicTermValues(std::vector<std::string> values) {
    DynamicTermValues = std::move(values);
    LocalizeTerm(true);
}

bool Localize::FindTarget() {
    if (_target) {
        if (_target->IsValid(*this)) return true;
        _target.reset();
    }
    const auto& targets = LocalizationController::Targets();
    // A stored name gets the first chance; if that kind cannot drive the object, the search falls
    // through to the full list and the name is overwritten.
    if (!LocalizeTargetName.empty()) {
        for (const auto& descriptor : targets)
            if (descriptor->GetTargetType() == LocalizeTargetName) {
                if (descriptor->CanLocalize(*this)) _target = descriptor->CreateTarget(*this);
                break;
            }
        if (_target) return true;
    }
    for (const auto& descriptor : targets) {
        if (!descriptor->CanLocalize(*this)) continue;
        _target = descriptor->CreateTarget(*this);
        LocalizeTargetName = descriptor->GetTargetType();
        if (_target) return true;
        break;
    }
    return false;
}

void Localize::LocalizeTerm(bool force) {
    if (!force && (IsDestroyed() || !IsEnabled() || !GetGameObject().ActiveInHierarchy())) return;
    const std::optional<platform::Language> current = LocalizationController::CurrentLanguage();
    if (!current) return;
    // Skips the second application when OnEnable follows Awake. A callback turns the skip off, so
    // listeners are called again.
    if (!force && !AlwaysForceLocalize && !HasCallback() && _lastLocalizedLanguage == current) return;
    if (!FindTarget()) return;
    if (_shouldBeChangedByGlobalFont) LocalizeLanguageFont::LocalizeFont(GetGameObject());
    _target->DoLocalize(*this, LocalizationController::GetTermData(Term.Term));
    // Recorded even when the term had no value, so only a forced call, a callback or
    // AlwaysForceLocalize tries again in the same language.
    _lastLocalizedLanguage = current;
    if (platform::Engine::Current() && HasCallback()) OnLocalizeEvent.Invoke(this);
}

std::string Localize::FormattedText(const std::string& text) const {
    if (DynamicTermValues.empty()) return text;
    return FormatTermText(text, DynamicTermValues);
}

}  // namespace GameEngine
