/*
 * Holds the process-wide content root behind a mutex and works out paths below a root. The path
 * helpers take the root as an argument instead of reading the shared one, so a caller that fetched
 * it once gets consistent paths even if SetRoot runs meanwhile. Names and paths are judged by
 * their text; only DefaultRoot and TemplateExists look at the disk.
 */
#include "platform/scene/ContentFolder.h"

#include <mutex>
#include <system_error>

namespace platform {

namespace {
std::mutex g_rootMutex;
std::filesystem::path g_root = "content";
}  // namespace

void ContentFolder::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_rootMutex);
    g_root = std::move(root);
}

std::filesystem::path ContentFolder::Root() {
    std::lock_guard lock(g_rootMutex);
    // Returns a copy made under the lock; a reference could be read while SetRoot changes it.
    return g_root;
}

std::filesystem::path ContentFolder::DefaultRoot(const std::filesystem::path& executableDir,
                                                const std::filesystem::path& installedRelative,
                                                const std::filesystem::path& buildDir,
                                                const std::filesystem::path& sourceContent) {
    std::error_code ec;
    const std::filesystem::path installed = (executableDir / installedRelative).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    // Compared by spelling, not on disk: an installed game must not even look at its build folder. The executable's
    // folder comes from the system without links, so a build folder reached through a link never matches.
    auto folder = [](const std::filesystem::path& p) {
        std::filesystem::path normal = p.lexically_normal();
        // A trailing slash leaves an empty file name; taking the parent makes "/b/" and "/b"
        // compare equal.
        return normal.has_filename() ? normal : normal.parent_path();
    };
    // Without the empty test, an unset build folder could match an empty executable folder.
    const bool inBuildFolder = !buildDir.empty() && folder(executableDir) == folder(buildDir);
    if (inBuildFolder && std::filesystem::is_directory(sourceContent, ec)) return sourceContent;
    return installed;
}

std::filesystem::path ContentFolder::ScenePath(const std::filesystem::path& root, const std::string& name) {
    return root / "scenes" / (name + SceneSuffix);
}

std::filesystem::path ContentFolder::TemplatePath(const std::filesystem::path& root, const std::string& name) {
    return root / "templates" / (name + TemplateSuffix);
}

std::filesystem::path ContentFolder::ResourcePath(const std::filesystem::path& root, const std::string& path) {
    return root / "resources" / path;
}

std::string ContentFolder::DisplayName(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_relative(root);
    // Empty means no relative path could be formed, and is tested first because begin() may not be
    // dereferenced then. A leading ".." means outside the root: "/g/other/a.json" under
    // "/g/content" is shown in full.
    if (relative.empty() || *relative.begin() == "..") return file.generic_string();
    return "content/" + relative.generic_string();
}

bool ContentFolder::IsResourcePathValid(const std::string& path) {
    if (path.empty()) return false;
    std::filesystem::path p(path);
    // is_absolute alone is not enough on Windows, where "C:a.wav" and "/a.wav" both count as
    // relative.
    if (p.is_absolute() || p.has_root_name() || path.front() == '/') return false;
    // Compares whole parts, so "a..b.wav" passes while "a/../b.wav" is refused.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

bool ContentFolder::TemplateExists(const std::filesystem::path& root, const std::string& name) {
    std::error_code ec;
    // The name is checked first, so one with ".." never reaches the disk; the error_code form
    // gives false instead of throwing.
    return IsTemplateNameValid(name) && std::filesystem::is_regular_file(TemplatePath(root, name), ec);
}

}  // namespace platform
