#pragma once
// Reads scene and template files into checked descriptions. Everything that can be checked without creating an
// object is checked here: JSON syntax, keys, component types, field values, references by id (which may point
// forward), resource and template files, duplicate ids, parent loops. A file with any error gives no
// description, so a broken scene is never half-built. Touches no engine state: safe on a worker thread.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneDescription.h"

namespace platform {

class TypeRegistry;

class SceneReader {
public:
    // Objects one load may make, templates expanded. A shipped level makes a few hundred; templates that include
    // each other twice per level reach 2^21 from 21 small files and would exhaust memory first.
    static constexpr size_t MaxObjects = 100000;
    // Largest size of a part of an object's scale. A unit cube scaled so is 10 km across, beyond any level, and
    // float positions on its faces are already coarser than a millimetre; a character scaled 1e19 would ask its
    // controller for counts no integer holds.
    static constexpr float MaxScale = 10000.0f;

    SceneReader(const TypeRegistry& registry, std::filesystem::path contentRoot);

    // content/scenes/<name>.scene.json. On any error returns nothing and appends one line per error.
    std::optional<SceneDescription> ReadScene(const std::string& name, std::vector<std::string>& errors);
    // content/templates/<name>.template.json (its nested templates expanded).
    std::optional<SceneDescription> ReadTemplate(const std::string& name, std::vector<std::string>& errors);
    // A scene or template given as text; `file` is the name errors use.
    std::optional<SceneDescription> ReadText(std::string_view text, const std::string& file, const std::string& name,
                                             bool isTemplate, std::vector<std::string>& errors);

    // Told the share (0..1) of the file's objects checked so far; called on the reading thread.
    void SetProgressCallback(std::function<void(float)> callback) { _progress = std::move(callback); }

private:
    std::optional<SceneDescription> ReadFile(const std::filesystem::path& path, const std::string& name,
                                             bool isTemplate, std::vector<std::string>& errors);
    // A template expanded and checked, read once per reader; null when it does not load (errors already given).
    std::shared_ptr<const SceneDescription> Template(const std::string& name, std::vector<std::string>& errors,
                                                     std::string& problem);

    const TypeRegistry& _registry;
    std::filesystem::path _root;
    std::function<void(float)> _progress;
    std::map<std::string, std::shared_ptr<const SceneDescription>> _templates;
    std::vector<std::string> _reading;   // templates being read, to catch one that includes itself
};

}  // namespace platform
