/*
 * Turns the language JSON into languages and terms, then answers term lookups from a hash table
 * built over them. Load reads the file and hands its text to Parse, which reads the flags, then
 * the languages, then the terms, because each step relies on the one before. The table stores
 * indices into Terms, so the methods that add or remove terms set _dictionaryDirty, and the next
 * lookup rebuilds it through UpdateDictionaryIfNeeded. Lookups are const yet may rewrite the
 * mutable table. A term's values are matched to languages by position alone, so Languages and the
 * value lists must change together.
 */
#include "game/localization/LanguageSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "platform/scene/ContentFolder.h"
#include "platform/scene/ContentJson.h"
#include "platform/scene/JsonReader.h"

namespace GameEngine {

using platform::ContentJson;
using platform::JsonReader;
using platform::Language;
using platform::Languages;

namespace {

using Need = JsonReader::Need;

// Endings for error lines that tell the content author what is lost. Each one has to match what
// the code does after the failed check.
constexpr std::string_view TermLeftOut = "the term is left out";
constexpr std::string_view LanguageLeftOut = "the language is left out";
constexpr std::string_view NoValue = "this language has no value for the term";

// A fontconfig name: a family, optionally ":" and a style ("DejaVu Sans:Bold").
bool IsFontName(std::string_view name) {
    // "DejaVu Sans:Bold" splits into a family and a style. ":Bold" fails for its empty family and
    // "DejaVu Sans:" fails because nothing follows the colon. Without a colon the whole name is
    // the family.
    const size_t colon = name.find(':');
    const std::string_view family = name.substr(0, colon);
    if (family.find_first_not_of(' ') == std::string_view::npos) return false;
    return colon == std::string_view::npos || colon + 1 < name.size();
}

// Fills a LanguageSource entry by entry, dropping a bad entry and going on with the next. It keeps
// references to the reader and the root path, so both must outlive it. ReadLanguages has to run
// before ReadTerms, which compares each term's value count with the languages accepted.
class SourceParser {
public:
    SourceParser(JsonReader& r, const std::filesystem::path& root) : _r(r), _root(root) {}

    void ReadLanguages(const ContentJson& list, LanguageSource& out) {
        _r.ForEachObject(list, "Languages", "a language object", [&](const ContentJson& entry, const std::string& at) {
            if (!_r.OnlyKeys(entry, at, {"Language", "Font", "RichTextFont"}, LanguageLeftOut)) return;
            std::string name;
            if (!_r.Name(entry, at, "Language", name, "a language name", Need::Required, LanguageLeftOut)) return;
            const std::optional<Language> language = Languages::FromName(name);
            // Unknown is refused along with unrecognized names, since it is the default that marks
            // a LanguageSetting as not filled in.
            if (!language || *language == Language::Unknown) {
                _r.Expected(JsonReader::Member(at, "Language"), "a language name (English, Turkish, ...)",
                            ContentJson(name), LanguageLeftOut);
                return;
            }
            // The first entry for a language wins, the reverse of terms, where the last one does.
            if (out.GetLanguageIndex(*language) >= 0) {
                _r.Error(JsonReader::Member(at, "Language"), "language \"" + name + "\" is listed twice; " +
                                                                 std::string(LanguageLeftOut));
                return;
            }
            LanguageSetting setting;
            setting.Language = *language;
            // A bad font costs the whole language, not just the font, as the ending of the error
            // line says.
            if (!ReadFont(entry, at, "Font", setting.Font) || !ReadFont(entry, at, "RichTextFont", setting.RichTextFont))
                return;
            out.Languages.push_back(std::move(setting));
        });
    }

    void ReadTerms(const ContentJson& list, LanguageSource& out) {
        // Hashing and equality must fold case alike, or equal keys could land in different
        // buckets. With CaseInsensitiveTerms set, "Menu" and "MENU" count as one key here, as they
        // do in the dictionary.
        TermKeyHash hash{out.CaseInsensitiveTerms};
        TermKeyEqual equal{out.CaseInsensitiveTerms};
        std::unordered_map<std::string, size_t, TermKeyHash, TermKeyEqual> seen(list.size(), hash, equal);
        _r.ForEachObject(list, "Terms", "a term object", [&](const ContentJson& entry, const std::string& at) {
            std::optional<TermData> term = ReadTerm(entry, at, out.Languages.size());
            if (!term) return;
            // A repeated key is reported but not dropped: both entries stay in Terms, and
            // UpdateDictionary makes the later one count.
            if (auto it = seen.find(term->Term); it != seen.end()) {
                _r.Error(JsonReader::Member(at, "Term"), "term \"" + term->Term + "\" is written twice (first at " +
                                                             JsonReader::Index("Terms", it->second) +
                                                             "); the later one is used");
            }
            // Must come before the push_back, which moves the key out of term. The size at this
            // point is the index the term is about to get.
            seen[term->Term] = out.Terms.size();
            out.Terms.push_back(std::move(*term));
        });
    }

private:
    bool ReadFont(const ContentJson& entry, const std::string& at, std::string_view key, std::string& out) {
        if (!_r.Text(entry, at, key, out, Need::Optional, LanguageLeftOut)) return false;
        // An empty font is accepted and means that the text keeps its own font.
        if (!out.empty() && !IsFontName(out))
            return _r.Expected(JsonReader::Member(at, key), "a font name \"Family\" or \"Family:Style\"",
                               ContentJson(out), LanguageLeftOut);
        return true;
    }

    // Gives nothing when the keys, name, type or value list are bad, which drops the term. A bad
    // single value costs only that value.
    std::optional<TermData> ReadTerm(const ContentJson& entry, const std::string& at, size_t languageCount) {
        if (!_r.OnlyKeys(entry, at, {"Term", "Type", "Languages"}, TermLeftOut)) return std::nullopt;
        TermData term;
        if (!_r.Name(entry, at, "Term", term.Term, "a non-empty term key", Need::Required, TermLeftOut))
            return std::nullopt;
        // Stays "Text" when the entry has no Type.
        std::string type = "Text";
        if (!_r.Text(entry, at, "Type", type, Need::Optional, TermLeftOut)) return std::nullopt;
        if (const std::optional<TermType> parsed = TermTypeFromName(type)) {
            term.Type = *parsed;
        } else {
            _r.Expected(JsonReader::Member(at, "Type"),
                        "a term type (Text, Font, Texture, AudioClip, SceneObject, Sprite, Material, Child, Object)",
                        ContentJson(type), TermLeftOut);
            return std::nullopt;
        }
        const std::string valuesAt = JsonReader::Member(at, "Languages");
        const ContentJson* values = _r.List(entry, at, "Languages", Need::Required, TermLeftOut);
        if (!values) return std::nullopt;
        for (size_t i = 0; i < values->size(); ++i) {
            const std::string valueAt = JsonReader::Index(valuesAt, i);
            // Appended even when the value was bad, as an empty content, so that position i still
            // belongs to language i.
            term.Languages.push_back(ReadValue((*values)[i], valueAt, term.Type));
        }
        // A wrong count is reported and the term is kept. With 3 languages and 2 values, the third
        // language simply has none.
        if (values->size() != languageCount)
            _r.Error(valuesAt, "expected " + std::to_string(languageCount) + " values (one per language), got " +
                                   std::to_string(values->size()) + "; " +
                                   (values->size() < languageCount ? "the languages after them have no value"
                                                                     : "the values after them are not used"));
        return term;
    }

    // Text terms carry "TextData" and the other types "ObjectData"; the key of the other kind is
    // refused. Every failure returns an empty content, which stands for no value.
    TermContent ReadValue(const ContentJson& value, const std::string& at, TermType type) {
        TermContent content;
        const bool text = type == TermType::Text;
        const std::string_view key = text ? "TextData" : "ObjectData";
        if (!value.is_object()) {
            _r.Expected(at, "an object with \"" + std::string(key) + "\"", value, NoValue);
            return content;
        }
        if (!_r.OnlyKeys(value, at, {key}, NoValue)) return content;
        std::string& out = text ? content.TextData : content.ObjectData;
        if (!_r.Text(value, at, key, out, Need::Required, NoValue)) return content;
        if (out.empty()) {
            _r.Expected(JsonReader::Member(at, key), "a value", ContentJson(out), NoValue);
            return content;
        }
        // Clears the text already read into content, so a refused asset looks the same as a
        // missing value.
        if (!text && !CheckObject(JsonReader::Member(at, key), type, out)) out.clear();
        return content;
    }

    // Text never gets here, because ReadValue checks only the other types. Types without a case of
    // their own fall to the default and must name an existing resource file, and so would a newly
    // added type.
    bool CheckObject(const std::string& at, TermType type, const std::string& value) {
        std::error_code ec;
        switch (type) {
        case TermType::Font:
            if (IsFontName(value)) return true;
            return _r.Expected(at, "a font name \"Family\" or \"Family:Style\"", ContentJson(value), NoValue);
        case TermType::Child:
            return true;   // a child's name: any text
        case TermType::SceneObject:
            // The name is validated before it is used to look for anything under the root.
            if (platform::ContentFolder::IsTemplateNameValid(value) &&
                platform::ContentFolder::TemplateExists(_root, value))
                return true;
            return _r.Expected(at, "a template under content/templates", ContentJson(value), NoValue);
        default:
            // With the error_code overload, a file system error counts as a missing file instead
            // of throwing.
            if (platform::ContentFolder::IsResourcePathValid(value) &&
                std::filesystem::is_regular_file(platform::ContentFolder::ResourcePath(_root, value), ec))
                return true;
            return _r.Expected(at, "a file under content/resources", ContentJson(value), NoValue);
        }
    }

    JsonReader& _r;
    const std::filesystem::path& _root;
};

}  // namespace

std::optional<LanguageSource> LanguageSource::Parse(std::string_view json, std::string_view sourceName,
                                                    const std::filesystem::path& contentRoot,
                                                    std::vector<std::string>& errors) {
    JsonReader r(sourceName, &errors);
    std::optional<ContentJson> root = r.ParseObject(json, "a language source object", "no language loaded");
    if (!root) return std::nullopt;
    LanguageSource source;
    // The result is ignored on purpose of going on: an unknown top-level key is reported and the
    // rest is still read.
    r.OnlyKeys(*root, {}, {"version", "IgnoreDeviceLanguage", "CaseInsensitiveTerms", "Languages", "Terms"},
               "the key is not read");
    std::int64_t version = 1;
    r.Whole(*root, {}, "version", version, 1, 1, Need::Optional, "read as version 1");
    r.Flag(*root, {}, "IgnoreDeviceLanguage", source.IgnoreDeviceLanguage, Need::Optional, "using false");
    // Has to be read before the terms, since ReadTerms copies this flag into its hash and
    // equality.
    r.Flag(*root, {}, "CaseInsensitiveTerms", source.CaseInsensitiveTerms, Need::Optional, "using true");
    SourceParser parser(r, contentRoot);
    if (const ContentJson* languages = r.List(*root, {}, "Languages", Need::Required, "no language is listed"))
        parser.ReadLanguages(*languages, source);
    if (const ContentJson* terms = r.List(*root, {}, "Terms", Need::Optional, "no term is loaded"))
        parser.ReadTerms(*terms, source);
    return source;
}

// Joins the class constant and ".json" under the resource folder, giving
// content/resources/Localization/LanguageSource.json.
std::filesystem::path LanguageSource::FilePath(const std::filesystem::path& contentRoot) {
    return platform::ContentFolder::ResourcePath(contentRoot, std::string(ResourcePath) + ".json");
}

// Returns null when the file cannot be opened or its text is not a JSON object. Lesser problems
// add lines to errors and still give a source, so a non-null result does not mean that errors is
// empty.
std::shared_ptr<LanguageSource> LanguageSource::Load(const std::filesystem::path& contentRoot,
                                                     std::vector<std::string>& errors) {
    const std::filesystem::path file = FilePath(contentRoot);
    const std::string name = platform::ContentFolder::DisplayName(contentRoot, file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(name + ": language source not found (expected a file under content/resources); every "
                                "localized text keeps its authored content");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<LanguageSource> parsed = Parse(text.str(), name, contentRoot, errors);
    if (!parsed) return nullptr;
    return std::make_shared<LanguageSource>(std::move(*parsed));
}

int LanguageSource::GetLanguageIndex(Language language) const {
    for (size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].Language == language) return static_cast<int>(i);
    return -1;
}

// Does nothing for a listed language. The resize also fills up short terms: with 2 languages and a
// term holding 1 value, the term ends with 3. Keys and term indices stay as they were, so the
// dictionary needs no rebuild.
void LanguageSource::AddLanguage(Language language) {
    if (GetLanguageIndex(language) >= 0) return;
    Languages.push_back(LanguageSetting{language, {}, {}});
    for (TermData& term : Terms) term.Languages.resize(Languages.size());
}

// Erases the same index from the languages and from each term, which keeps them aligned. Terms too
// short to reach that index are left alone. Later languages move down by one, so an index obtained
// earlier may no longer fit.
void LanguageSource::RemoveLanguage(Language language) {
    const int index = GetLanguageIndex(language);
    if (index < 0) return;
    Languages.erase(Languages.begin() + index);
    for (TermData& term : Terms)
        if (static_cast<size_t>(index) < term.Languages.size()) term.Languages.erase(term.Languages.begin() + index);
}

std::string LanguageSource::GetLanguageFileName(Language language) const {
    return std::string(Languages::NameOf(language));
}

std::vector<std::string> LanguageSource::GetLanguageNames() const {
    std::vector<std::string> names;
    names.reserve(Languages.size());
    for (const LanguageSetting& l : Languages) names.emplace_back(Languages::NameOf(l.Language));
    return names;
}

void LanguageSource::RemoveAllTerms() {
    Terms.clear();
    _dictionaryDirty = true;
}

// Removes every entry with this key, including earlier duplicates, so that none of them comes back
// into use at the next rebuild.
void LanguageSource::RemoveTerm(std::string_view term) {
    const TermKeyEqual equal{CaseInsensitiveTerms};
    std::erase_if(Terms, [&](const TermData& t) { return equal(t.Term, term); });
    _dictionaryDirty = true;
}

// An index past the end is ignored. Only this entry goes, so if an earlier term has the same key,
// that one counts after the rebuild.
void LanguageSource::RemoveTermAtIndex(std::size_t index) {
    if (index >= Terms.size()) return;
    Terms.erase(Terms.begin() + static_cast<std::ptrdiff_t>(index));
    _dictionaryDirty = true;
}

// A replaced term moves to the end of Terms instead of keeping its place. The returned reference
// holds only until Terms changes again.
TermData& LanguageSource::AddTerm(TermData term) {
    RemoveTerm(term.Term);
    Terms.push_back(std::move(term));
    _dictionaryDirty = true;
    return Terms.back();
}

TermData& LanguageSource::AddTerm(std::string_view term, TermType type, bool /*save*/) {
    // An existing term is returned as it is, with its own type; the type passed in matters only
    // for a new term.
    if (const Slot* slot = FindSlot(term)) return Terms[static_cast<size_t>(slot->Term)];
    TermData data;
    data.Term = std::string(term);
    data.Type = type;
    data.Languages.resize(Languages.size());
    Terms.push_back(std::move(data));
    _dictionaryDirty = true;
    return Terms.back();
}

// Probes slot after slot from the hash's home position until it meets the key or an empty slot.
// Stopping at an empty slot is right because slots are never emptied one by one: removals rebuild
// the whole table. At most half the slots are filled, so the loop ends. The pointer is valid until
// the next rebuild.
const LanguageSource::Slot* LanguageSource::FindSlot(std::string_view term) const {
    if (term.empty()) return nullptr;
    UpdateDictionaryIfNeeded();
    if (_slots.empty()) return nullptr;
    const TermKeyEqual equal{_dictionaryFoldsCase};
    const std::uint64_t hash = HashTermKey(term, _dictionaryFoldsCase);
    // The size is a power of two, so the mask does the work of a remainder: with 16 slots, hash 37
    // starts at 5, and slot 15 is followed by slot 0.
    const size_t mask = _slots.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        if (slot.Term < 0) return nullptr;
        // Comparing the stored hash first spares most string comparisons.
        if (slot.Hash == hash && equal(Terms[static_cast<size_t>(slot.Term)].Term, term)) return &slot;
    }
}

// The pointer leads into Terms, so do not keep it across a change to that list.
const TermData* LanguageSource::GetTermData(std::string_view term) const {
    const Slot* slot = FindSlot(term);
    return slot ? &Terms[static_cast<size_t>(slot->Term)] : nullptr;
}

std::vector<std::string> LanguageSource::GetTermsList() const {
    UpdateDictionaryIfNeeded();
    // Each key once, spelled and placed where it was first written.
    std::vector<int> firsts;
    firsts.reserve(_keyCount);
    for (const Slot& slot : _slots)
        if (slot.Term >= 0) firsts.push_back(slot.First);
    // Slots come in hash order; sorting the first indices brings back file order. If "Menu" at 0
    // and "MENU" at 4 fold together, the list shows "Menu" once, in the place of 0.
    std::sort(firsts.begin(), firsts.end());
    std::vector<std::string> keys;
    keys.reserve(firsts.size());
    for (int first : firsts) keys.push_back(Terms[static_cast<size_t>(first)].Term);
    return keys;
}

void LanguageSource::UpdateDictionaryIfNeeded(bool force) const {
    // The dirty flag is passed on as force because the count check in UpdateDictionary cannot see
    // every change. Remove one of 5 distinct terms and add another, and the count is 5 again while
    // the slots hold old indices.
    if (_keyCount == 0 || _dictionaryDirty || _dictionaryFoldsCase != CaseInsensitiveTerms)
        UpdateDictionary(force || _dictionaryDirty);
}

void LanguageSource::UpdateDictionary(bool force) const {
    if (!force && _keyCount != 0 && _keyCount == Terms.size() && _dictionaryFoldsCase == CaseInsensitiveTerms) return;
    // Remembered for FindSlot, which must fold case as the stored hashes did. A later change of
    // CaseInsensitiveTerms is noticed by comparing with this copy.
    _dictionaryFoldsCase = CaseInsensitiveTerms;
    _dictionaryDirty = false;
    _keyCount = 0;
    // Doubles from 16 until there are two slots per term: 8 terms fit in 16, 9 need 32 and 20 need
    // 64. The spare slots are what end a failed search.
    size_t size = 16;
    while (size < Terms.size() * 2) size *= 2;
    _slots.assign(size, Slot{});
    const TermKeyEqual equal{_dictionaryFoldsCase};
    const size_t mask = size - 1;
    for (size_t t = 0; t < Terms.size(); ++t) {
        const std::string& key = Terms[t].Term;
        // Empty keys get no slot, which agrees with FindSlot refusing them.
        if (key.empty()) continue;
        const std::uint64_t hash = HashTermKey(key, _dictionaryFoldsCase);
        for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
            Slot& slot = _slots[i];
            if (slot.Term < 0) {
                slot = Slot{hash, static_cast<std::int32_t>(t), static_cast<std::int32_t>(t)};
                ++_keyCount;
                break;
            }
            // A later term with the same key takes its place.
            if (slot.Hash == hash && equal(Terms[static_cast<size_t>(slot.Term)].Term, key)) {
                // First and _keyCount stay unchanged. For equal keys at 0 and 4 the slot ends with
                // Term 4 and First 0, counted as one key.
                slot.Term = static_cast<std::int32_t>(t);
                break;
            }
        }
    }
}

}  // namespace GameEngine
