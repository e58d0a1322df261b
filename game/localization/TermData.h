#pragma once
// One term of the language source: its key, its kind and one value per listed language, in the source's language
// order. A text's value is TextData; every other kind keeps its value in ObjectData (an asset path under
// content/resources, a template name, a child name, or for fonts a "Family:Style" name).

#include <string>
#include <vector>

#include "game/localization/TermType.h"

namespace GameEngine {

struct TermContent {
    std::string TextData;     ///< the value read as a string
    std::string ObjectData;   ///< the value of every other kind
};

struct TermData {
    std::string Term;                    ///< the key
    TermType Type = TermType::Text;      ///< what the values are
    std::vector<TermContent> Languages;  ///< one per listed language; a short list has no value for the rest
};

}  // namespace GameEngine
