#pragma once
// The run-long localization service: loads the language source on first use, picks the start-up language
// (a forced one, else the device's when the source lists it, else the source's first), answers term lookups in
// the current language, and after a language change refreshes every ILanguageHandler of the running game, active
// or not, once, on the next frame. It also keeps the registry of Localize target kinds, by priority.
// Main thread only. Static state; tests start each case from Reset().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/LanguageSetting.h"
#include "game/localization/LanguageSource.h"
#include "game/localization/LocalizeTarget.h"
#include "game/localization/LocalizedTerm.h"
#include "game/localization/TermValue.h"
#include "platform/localization/Language.h"

namespace GameEngine {

// Callbacks without arguments, removable by the id Add returned.
class LocalizeCallbacks {
public:
    int Add(std::function<void()> callback);
    void Remove(int id);
    void Invoke() const;
    bool Empty() const { return _callbacks.empty(); }
    void Clear() { _callbacks.clear(); }

private:
    std::vector<std::pair<int, std::function<void()>>> _callbacks;
    int _nextId = 1;
};

class LocalizationController {
public:
    using OptionalLanguage = std::optional<platform::Language>;

    // The current language (initializing on first read); none without a source or language.
    static OptionalLanguage CurrentLanguage();
    // Writing the current language: SetLanguage without force.
    static void SetCurrentLanguage(OptionalLanguage language);
    static void InitializeIfNeeded();
    // The loaded source, or nullptr when the content has none.
    static const LanguageSource* GetSource();
    static void UpdateSourceIfNeeded(bool force = false);
    static void SelectStartupLanguage();
    // Makes `language` current and schedules a refresh; nothing when it already is, unless forced. A language
    // the source does not list falls back to the source's first, with one log line.
    static void SetLanguage(OptionalLanguage language, bool force = false);

    static int GetCurrentLanguageIndex();
    // -1 without a source or language, or when the source does not list it.
    static int GetLanguageIndex(OptionalLanguage language);
    // The current language's setting (its fonts), or nullptr.
    static const LanguageSetting* GetCurrentLanguage();
    static bool HasLanguage(OptionalLanguage language);
    // The current language's fonts, for the text backend: fontconfig names, empty when the language names none.
    static std::string_view CurrentFont();
    static std::string_view CurrentRichTextFont();

    static LocalizeCallbacks& OnPreLocalizeEvent();
    static LocalizeCallbacks& OnLocalizeEvent();

    static const TermData* GetTermData(std::string_view term);
    static std::vector<std::string> GetTermList();
    // Adds a term to the loaded source; nullptr without one.
    static TermData* AddTerm(std::string_view term, TermType type, bool save = true);

    // The current language's text of `term`: a view into the source, no copy. None for an empty or unknown term,
    // a language the term has no value for, or an empty value.
    static std::optional<std::string_view> GetTermText(std::string_view term);
    // `language`'s value of `term` read as T (see TermValue); none as above, or when the term holds another kind
    // than T reads (logged once per term).
    template <class T>
    static std::optional<T> GetTermValueForLanguage(std::string_view term, OptionalLanguage language) {
        const TermData* data = nullptr;
        const TermContent* content = FindEntry(term, language, data);
        if (!content) return std::nullopt;
        if (!TermValue<T>::Accepts(data->Type)) {
            ReportWrongKind(*data, TermValue<T>::Name);
            return std::nullopt;
        }
        return TermValue<T>::Read(*content);
    }
    template <class T>
    static std::optional<T> GetTermValue(std::string_view term) {
        return GetTermValueForLanguage<T>(term, CurrentLanguage());
    }
    template <class T>
    static std::optional<T> GetLocalizedTermValue(const LocalizedTerm& term) {
        if (term.IsEmpty()) return std::nullopt;
        return GetTermValue<T>(term.Term);
    }
    // The entry of `data` for `language`: nullptr when the term has fewer values than the source has languages.
    static const TermContent* EntryFor(const TermData& data, OptionalLanguage language);

    // Refresh every language handler: at once while no engine runs, else once on the next frame.
    static void LocalizeAll(bool force = false);
    static void DoLocalizeAll(bool force = false);
    static bool LocalizeIsScheduled();

    // Adds a target kind unless its name is taken; kept sorted by priority, equal priorities in registration order.
    static void RegisterTarget(std::unique_ptr<ILocalizeTargetDescriptor> descriptor);
    static const std::vector<std::unique_ptr<ILocalizeTargetDescriptor>>& Targets();

    static platform::Language GetCurrentDeviceLanguage();

    // The language a run is forced to (--language, a replay's language line): it wins over the device language
    // and over IgnoreDeviceLanguage at start-up, and is applied at once when the controller already runs.
    static void SetForcedLanguage(OptionalLanguage language);
    static OptionalLanguage ForcedLanguage();

    // Uses `source` instead of the content's (tests, benchmarks); none forgets it and loads the content again.
    static void SetSource(std::shared_ptr<LanguageSource> source);
    // Forgets the language, the source, the forced language, pending refreshes and callbacks; target kinds stay.
    static void Reset();

    // One error line per term that was asked for as a kind it does not hold ("a material").
    static void ReportWrongKind(const TermData& data, const char* asked);

private:
    static const TermContent* FindEntry(std::string_view term, OptionalLanguage language, const TermData*& data);
};

}  // namespace GameEngine
