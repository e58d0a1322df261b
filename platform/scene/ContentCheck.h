#pragma once
// Checks all of the game's content the way loading would: every scene and every template under the content root
// is read with the type registry, so every field value, reference, resource file and template is verified.
// `tesmora check` prints the lines and fails on any. Register all types first.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class TypeRegistry;

class ContentCheck {
public:
    // One line per error ("content/scenes/A.scene.json: object 'door' ..."), in a fixed order: templates, then
    // scenes, each sorted by name. Empty when the content is sound.
    static std::vector<std::string> Run(const std::filesystem::path& contentRoot);
    static std::vector<std::string> Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry);
};

}  // namespace platform
