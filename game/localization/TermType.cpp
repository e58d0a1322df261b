/*
 * Translates between term kinds and their names by scanning one shared table, so both directions
 * agree.
 */
#include "game/localization/TermType.h"

#include <array>
#include <utility>

namespace GameEngine {

namespace {

// A new enum member needs a row here and a larger array size; without the row its name comes out
// as "Text".
constexpr std::array<std::pair<std::string_view, TermType>, 9> TermTypeNames{{
    {"Text", TermType::Text},         {"Font", TermType::Font},     {"Texture", TermType::Texture},
    {"AudioClip", TermType::AudioClip}, {"SceneObject", TermType::SceneObject}, {"Sprite", TermType::Sprite},
    {"Material", TermType::Material}, {"Child", TermType::Child},   {"Object", TermType::Object},
}};

}  // namespace

std::optional<TermType> TermTypeFromName(std::string_view name) {
    for (const auto& [n, type] : TermTypeNames)
        if (n == name) return type;
    return std::nullopt;
}

std::string_view TermTypeName(TermType type) {
    for (const auto& [n, t] : TermTypeNames)
        if (t == type) return n;
    // Reached only for a value that has no row in the table.
    return "Text";
}

}  // namespace GameEngine
