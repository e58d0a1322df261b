#pragma once
// The languages the engine can name, with their ISO 639-1 codes. The numbers are stored in settings files and
// content, so a member keeps its number for ever: new languages go before Unknown only if Unknown moves last.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class Language : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Unknown = 40,
};

struct LanguageInfo {
    Language Value;
    std::string_view Name;   ///< the member name, as content and the command line write it ("Turkish")
    std::string_view Code;   ///< ISO 639-1 ("tr"); empty for Unknown
};

class Languages {
public:
    // Every member in number order, Unknown last.
    static std::span<const LanguageInfo> All();
    // "Turkish" -> Turkish; exact and case-sensitive, as member names are.
    static std::optional<Language> FromName(std::string_view name);
    // The member name; "Unknown" for a number outside the list.
    static std::string_view NameOf(Language language);
    // The language of a locale name: "tr", "tr_TR.UTF-8", "tr-TR", "nb_NO@euro" -> Turkish, ..., Norwegian. The
    // code is compared without letter case; "C", "POSIX", empty and unlisted codes give Unknown.
    static Language FromLocale(std::string_view locale);
};

}  // namespace platform
