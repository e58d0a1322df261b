/*
 * Maps between language numbers, member names and locale codes using two constant tables. The main
 * table serves listing, name lookup in both directions and the first pass of locale parsing; the
 * alias table is consulted after it, for codes that share a member with another code.
 */
#include "platform/localization/Language.h"

#include <array>

namespace platform {

namespace {

// Rows must stay in enum order without gaps, because NameOf uses the number as the index: Turkish
// is 37 and sits in row 37. The size of 41 is Unknown's number, 40, plus one.
constexpr std::array<LanguageInfo, 41> LanguageTable{{
    {Language::Afrikaans, "Afrikaans", "af"},   {Language::Arabic, "Arabic", "ar"},
    {Language::Basque, "Basque", "eu"},         {Language::Belarusian, "Belarusian", "be"},
    {Language::Bulgarian, "Bulgarian", "bg"},   {Language::Catalan, "Catalan", "ca"},
    {Language::Chinese, "Chinese", "zh"},       {Language::Czech, "Czech", "cs"},
    {Language::Danish, "Danish", "da"},         {Language::Dutch, "Dutch", "nl"},
    {Language::English, "English", "en"},       {Language::Estonian, "Estonian", "et"},
    {Language::Faroese, "Faroese", "fo"},       {Language::Finnish, "Finnish", "fi"},
    {Language::French, "French", "fr"},         {Language::German, "German", "de"},
    {Language::Greek, "Greek", "el"},           {Language::Hebrew, "Hebrew", "he"},
    {Language::Hungarian, "Hungarian", "hu"},   {Language::Icelandic, "Icelandic", "is"},
    {Language::Indonesian, "Indonesian", "id"}, {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"},     {Language::Korean, "Korean", "ko"},
    {Language::Latvian, "Latvian", "lv"},       {Language::Lithuanian, "Lithuanian", "lt"},
    {Language::Norwegian, "Norwegian", "no"},   {Language::Polish, "Polish", "pl"},
    {Language::Portuguese, "Portuguese", "pt"}, {Language::Romanian, "Romanian", "ro"},
    {Language::Russian, "Russian", "ru"},       {Language::SerboCroatian, "SerboCroatian", "sh"},
    {Language::Slovak, "Slovak", "sk"},         {Language::Slovenian, "Slovenian", "sl"},
    {Language::Spanish, "Spanish", "es"},       {Language::Swedish, "Swedish", "sv"},
    {Language::Thai, "Thai", "th"},             {Language::Turkish, "Turkish", "tr"},
    {Language::Ukrainian, "Ukrainian", "uk"},   {Language::Vietnamese, "Vietnamese", "vi"},
    {Language::Unknown, "Unknown", ""},
}};

// Codes that name a listed language under another code: Norwegian Bokmål and Nynorsk, the old Hebrew and
// Indonesian codes, and the languages the Serbo-Croatian member stands for.
struct CodeAlias {
    // Must be written in lower case, as SameCode lowers just the other side.
    std::string_view Code;
    Language Value;
};
constexpr std::array<CodeAlias, 7> CodeAliases{{
    {"nb", Language::Norwegian},     {"nn", Language::Norwegian},     {"iw", Language::Hebrew},
    {"in", Language::Indonesian},    {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian},
    {"bs", Language::SerboCroatian},
}};

// ASCII only: a locale-aware lower-casing would itself depend on the locale being parsed.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Not symmetric: `a` is the caller's text in any case, `b` a table code already in lower case.
// "TR" matches "tr", but swapping the arguments would not.
bool SameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != b[i]) return false;
    return true;
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const LanguageInfo> Languages::All() { return LanguageTable; }

std::optional<Language> Languages::FromName(std::string_view name) {
    // The Unknown row takes part too: "Unknown" yields Language::Unknown, whereas an unlisted name
    // yields no value.
    for (const LanguageInfo& info : LanguageTable)
        if (info.Name == name) return info.Value;
    return std::nullopt;
}

std::string_view Languages::NameOf(Language language) {
    // A negative number turns into a huge unsigned index, so the single upper bound check catches
    // it as well.
    const auto index = static_cast<std::size_t>(language);
    if (index < LanguageTable.size()) return LanguageTable[index].Name;
    return "Unknown";
}

Language Languages::FromLocale(std::string_view locale) {
    // The language part ends at the territory, the code set or the modifier: "tr_TR.UTF-8@x".
    const size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and the whole name is the code; "_TR" leaves an empty code
    // and gives Unknown.
    const std::string_view code = locale.substr(0, end);
    if (code.empty()) return Language::Unknown;
    for (const LanguageInfo& info : LanguageTable)
        if (!info.Code.empty() && SameCode(code, info.Code)) return info.Value;
    // For "nb_NO@euro" the code is "nb", which no main row has; the alias row then gives
    // Norwegian.
    for (const CodeAlias& alias : CodeAliases)
        if (SameCode(code, alias.Code)) return alias.Value;
    return Language::Unknown;
}

}  // namespace platform
