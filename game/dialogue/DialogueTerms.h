#pragma once
// The dialogue's one way into the language source: the current language's text of a message term and the font a
// font term names. Everything the zone shows goes through here, so the language behind it is swapped in one place.

#include <optional>
#include <string>

namespace GameEngine {

class DialogueTerms {
public:
    DialogueTerms() = delete;

    // The term's text in the current language; nothing for an empty term or one the source lacks.
    static std::optional<std::string> Text(const std::string& term);
    // The font (a "Family:Style" name) a font term gives in the current language; nothing when it gives none.
    static std::optional<std::string> Font(const std::string& term);
};

}  // namespace GameEngine
