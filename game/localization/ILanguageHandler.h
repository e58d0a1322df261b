#pragma once
// Anything that shows language-dependent content and must follow a language change: localized texts, font
// swappers, dialogue zones, tutorial views. The controller finds every component that implements it, active or
// not, and calls it once on the frame after the change.

namespace GameEngine {

class ILanguageHandler {
public:
    virtual ~ILanguageHandler() = default;
    // `force`: re-apply even when the handler believes it already shows this language.
    virtual void OnLanguageChanged(bool force) = 0;
};

}  // namespace GameEngine
