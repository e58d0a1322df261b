#include "platform/scene/ContentCheck.h"

#include <algorithm>
#include <system_error>

#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names (without suffix) of the files in `folder`; files that do not fit the naming are reported.
std::vector<std::string> ListFiles(const std::filesystem::path& root, const char* folder, const std::string& suffix,
                                   const char* what, std::vector<std::string>& errors) {
    std::vector<std::string> names;
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    const auto dir = root / folder;
    if (!std::filesystem::is_directory(dir, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries) {
        const std::string file = path.filename().string();
        if (!file.empty() && file.front() == '.') continue;  // .gitkeep and editor files
        if (!std::filesystem::is_regular_file(path, ec) || !EndsWith(file, suffix)) {
            errors.push_back(ContentFolder::DisplayName(root, path) + ": not a " + what + " file (expected <Name>" +
                             suffix + ")");
            continue;
        }
        names.push_back(file.substr(0, file.size() - suffix.size()));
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
    if (!std::filesystem::is_directory(contentRoot, ec)) {
        errors.push_back("ContentCheck: content folder '" + contentRoot.string() + "' not found");
        return errors;
    }
    // One reader for everything: a template is read and reported once, however many files use it.
    SceneReader reader(registry, contentRoot);
    for (const auto& name : ListFiles(contentRoot, "templates", ContentFolder::TemplateSuffix, "template", errors))
        reader.ReadTemplate(name, errors);
    for (const auto& name : ListFiles(contentRoot, "scenes", ContentFolder::SceneSuffix, "scene", errors))
        reader.ReadScene(name, errors);
    return errors;
}

}  // namespace platform
