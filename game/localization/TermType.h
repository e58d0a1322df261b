#pragma once
// What kind of value a term holds. The member names are what the language source writes in "Type".

#include <optional>
#include <string_view>

namespace GameEngine {

enum class TermType { Text = 0, Font = 1, Texture = 2, AudioClip = 3, SceneObject = 4, Sprite = 5, Material = 6,
                      Child = 7, Object = 8 };

// "Text" -> Text; exact member names only.
std::optional<TermType> TermTypeFromName(std::string_view name);
std::string_view TermTypeName(TermType type);

}  // namespace GameEngine
