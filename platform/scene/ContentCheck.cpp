/*
 * Reads every template, then every scene, and collects the problems as lines in one list instead
 * of stopping at the first. Scene rules run right after their scene is read; content rules run
 * once at the end, on what the scene loop gathered. Both kinds of rule live in process-wide lists,
 * so they must be added before Run to take part in it.
 */
#include "platform/scene/ContentCheck.h"

#include <algorithm>
#include <system_error>

#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {

// Built on first use, so a rule can be added even while other files' static objects are being set
// up.
std::vector<std::pair<std::string, ContentCheck::SceneRule>>& SceneRules() {
    static std::vector<std::pair<std::string, ContentCheck::SceneRule>> rules;
    return rules;
}

std::vector<std::pair<std::string, ContentCheck::ContentRule>>& ContentRules() {
    static std::vector<std::pair<std::string, ContentCheck::ContentRule>> rules;
    return rules;
}

template <class Rule>
void AddNamed(std::vector<std::pair<std::string, Rule>>& rules, const std::string& name, Rule rule) {
    for (auto& [known, existing] : rules)
        if (known == name) {
            // A replaced rule keeps its place, so the order in which rules report does not change.
            existing = std::move(rule);
            return;
        }
    rules.emplace_back(name, std::move(rule));
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // Strictly longer, so a bare suffix without a name does not count; the size test also keeps
    // the subtraction from wrapping around.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names (without suffix, with '/' folders when `nested`) of the files in `folder`; files that do not fit the
// naming are reported.
std::vector<std::string> ListFiles(const std::filesystem::path& root, const char* folder, const std::string& suffix,
                                   const char* what, bool nested, std::vector<std::string>& errors) {
    std::vector<std::string> names;
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    const auto dir = root / folder;
    // A missing folder is no error: content without templates simply has no names to check.
    if (!std::filesystem::is_directory(dir, ec)) return names;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != decltype(it)(); it.increment(ec))
        if (!it->is_directory(ec)) entries.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes every run report in the same one.
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries) {
        const std::string file = path.filename().string();
        if (!file.empty() && file.front() == '.') continue;  // .gitkeep and editor files
        const std::string relative = path.lexically_relative(dir).generic_string();
        const bool inFolder = relative.find('/') != std::string::npos;
        // Scenes are listed with `nested` false, so a well-named scene file in a subfolder is
        // still reported.
        if (!EndsWith(file, suffix) || (inFolder && !nested)) {
            errors.push_back(ContentFolder::DisplayName(root, path) + ": not a " + what + " file (expected <Name>" +
                             suffix + (nested ? "" : " directly in " + std::string(folder) + "/") + ")");
            continue;
        }
        // Cut from the relative path, not the file name, so folders stay:
        // "GUI/ButtonA.template.json" gives "GUI/ButtonA".
        names.push_back(relative.substr(0, relative.size() - suffix.size()));
    }
    return names;
}

}  // namespace

std::vector<std::string> ContentCheck::Run(const std::filesystem::path& contentRoot) {
    return Run(contentRoot, TypeRegistry::Global());
}

std::vector<std::string> ContentCheck::Run(const std::filesystem::path& contentRoot, const TypeRegistry& registry) {
    std::vector<std::string> errors;
    std::error_code ec;
    // Needed because ListFiles takes a missing folder as empty: a mistyped root would otherwise
    // pass without a line.
    if (!std::filesystem::is_directory(contentRoot, ec)) {
        errors.push_back("ContentCheck: content folder '" + contentRoot.string() + "' not found");
        return errors;
    }
    // One reader for everything: a template is read and reported once, however many files use it.
    SceneReader reader(registry, contentRoot);
    for (const auto& name : ListFiles(contentRoot, "templates", ContentFolder::TemplateSuffix, "template", true, errors))
        reader.ReadTemplate(name, errors);
    const std::vector<std::string> sceneNames =
        ListFiles(contentRoot, "scenes", ContentFolder::SceneSuffix, "scene", false, errors);
    std::vector<SceneDescription> clean;   // kept only when a rule across the content wants them
    for (const auto& name : sceneNames) {
        const size_t before = errors.size();
        auto scene = reader.ReadScene(name, errors);
        // Such a scene's name stays in sceneNames, so a content rule can still see that the file
        // exists.
        if (!scene) continue;
        // Compared before the scene rules run, so a line from one of them does not keep the scene
        // from the content rules.
        const bool readCleanly = errors.size() == before;
        for (const auto& [ruleName, rule] : SceneRules()) rule(*scene, errors);
        // Moves the scene away, so this has to stay the last use of it in the loop.
        if (!ContentRules().empty() && readCleanly) clean.push_back(std::move(*scene));
    }
    for (const auto& [ruleName, rule] : ContentRules()) rule(contentRoot, sceneNames, clean, errors);
    return errors;
}

void ContentCheck::AddSceneRule(const std::string& name, SceneRule rule) { AddNamed(SceneRules(), name, std::move(rule)); }

void ContentCheck::AddContentRule(const std::string& name, ContentRule rule) {
    AddNamed(ContentRules(), name, std::move(rule));
}

}  // namespace platform
