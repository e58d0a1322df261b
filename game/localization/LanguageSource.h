#pragma once
// The one language source of the game: the shipped languages with their fonts, and every term with one value per
// language. Authored as content/resources/Localization/LanguageSource.json and read through the checked JSON
// reader; every problem is one line and the source keeps what it could read. Term keys are looked up through a
// dictionary built on first use, without regard to ASCII case when CaseInsensitiveTerms is set.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/LanguageSetting.h"
#include "game/localization/TermData.h"
#include "game/localization/TermKey.h"

namespace GameEngine {

class LanguageSource {
public:
    // The resource the game reads at start: content/resources/<ResourcePath>.json.
    static constexpr std::string_view ResourcePath = "Localization/LanguageSource";

    std::vector<LanguageSetting> Languages;   ///< shipped languages; their order is the language index
    bool IgnoreDeviceLanguage = false;        ///< start-up never takes the device language
    bool CaseInsensitiveTerms = true;         ///< term lookups ignore ASCII letter case
    std::vector<TermData> Terms;              ///< every term, in file order

    virtual ~LanguageSource() = default;

    // Reads the file's text. Problems are lines in `errors` naming `sourceName`; bad entries are left out, a
    // short term keeps its values (the languages after them have none). Asset values are checked against
    // `contentRoot`. None only when the text is not a JSON object.
    static std::optional<LanguageSource> Parse(std::string_view json, std::string_view sourceName,
                                               const std::filesystem::path& contentRoot,
                                               std::vector<std::string>& errors);
    // Reads ResourcePath under `contentRoot`; none (and a line) when the file is missing or unreadable.
    static std::shared_ptr<LanguageSource> Load(const std::filesystem::path& contentRoot,
                                                std::vector<std::string>& errors);
    // The file `Load` reads.
    static std::filesystem::path FilePath(const std::filesystem::path& contentRoot);

    // Languages.
    virtual int GetLanguageIndex(platform::Language language) const;   ///< -1 when not listed
    virtual void AddLanguage(platform::Language language);              ///< appended; every term gets an empty value
    virtual void RemoveLanguage(platform::Language language);           ///< and its value in every term
    virtual void UnloadLanguage(platform::Language) {}                  ///< all languages live in the one asset
    virtual void LoadLanguage(platform::Language) {}                    ///< likewise
    virtual std::string GetLanguageFileName(platform::Language language) const;   ///< the member name
    virtual std::vector<std::string> GetLanguageNames() const;

    // Terms. A term added or removed by code marks the dictionary for a rebuild.
    void RemoveAllTerms();
    void RemoveTerm(std::string_view term);
    void RemoveTermAtIndex(std::size_t index);
    // Adds `term` (replacing a term with the same key) and returns it.
    TermData& AddTerm(TermData term);
    // The existing term, or a new one of `type` with an empty value per language. `save` is for editing tools;
    // nothing is written at run time.
    TermData& AddTerm(std::string_view term, TermType type, bool save = true);
    // The term, or nullptr for an empty or unknown key. Allocates nothing once the dictionary is built.
    const TermData* GetTermData(std::string_view term) const;
    bool ContainsTerm(std::string_view term) const { return GetTermData(term) != nullptr; }
    // The dictionary's keys (one per distinct key), in file order.
    std::vector<std::string> GetTermsList() const;
    // Builds the dictionary when it is empty.
    void UpdateDictionaryIfNeeded(bool force = false) const;
    // Rebuilds it unless it is already complete (always when `force`); a later term wins over an earlier one.
    void UpdateDictionary(bool force = false) const;

private:
    // An open-addressed table of term indices (a power of two, at most half full): one hash, usually one probe,
    // and no division, which a node map's prime bucket count costs on every lookup.
    struct Slot {
        std::uint64_t Hash = 0;
        std::int32_t Term = -1;    ///< the term that counts (the last written with this key); -1: empty
        std::int32_t First = -1;   ///< the first term written with this key, whose spelling the key list shows
    };
    const Slot* FindSlot(std::string_view term) const;

    mutable std::vector<Slot> _slots;
    mutable std::size_t _keyCount = 0;
    mutable bool _dictionaryFoldsCase = true;
    mutable bool _dictionaryDirty = true;
};

}  // namespace GameEngine
