#pragma once
// Checks all of the game's content the way loading would: every scene and every template under the content root
// is read with the type registry, so every field value, reference, resource file and template is verified.
// `tesmora check` prints the lines and fails on any. Register all types first.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class TypeRegistry;
struct SceneDescription;

class ContentCheck {
public:
    // One line per error ("content/scenes/A.scene.json: object 'door' ..."), in a fixed order: templates, then
    // scenes, each sorted by name. Empty when the content is sound.
    static std::vector<std::string> Run(const std::filesystem::path& contentRoot);
    static std::vector<std::string> Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry);

    // A rule across the objects of one scene that the reader cannot see field by field (the game's paths and
    // their movers): run on every scene that reads cleanly, it appends one line per problem. Adding a rule under a
    // name already added replaces it, so registering types twice checks once.
    using SceneRule = std::function<void(const SceneDescription& scene, std::vector<std::string>& errors)>;
    static void AddSceneRule(const std::string& name, SceneRule rule);

    // A rule across the whole content (the game's play order against its exits): run once, after every scene, on
    // the names of all scene files and the scenes that read cleanly, so no rule reads the scenes again.
    using ContentRule = std::function<void(const std::filesystem::path& contentRoot, const std::vector<std::string>& sceneNames,
                                           const std::vector<SceneDescription>& scenes, std::vector<std::string>& errors)>;
    static void AddContentRule(const std::string& name, ContentRule rule);
};

}  // namespace platform
