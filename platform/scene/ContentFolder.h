#pragma once
// Where the game's data lives: the content root with scenes/, templates/ and resources/ under it. The root is
// process-wide (the installed folder, or a temporary one in tests); file names in content errors are given as
// "content/<path under the root>" so messages read the same on every machine.

#include <filesystem>
#include <string>

namespace platform {

class ContentFolder {
public:
    static constexpr const char* SceneSuffix = ".scene.json";
    static constexpr const char* TemplateSuffix = ".template.json";

    // Safe to call from any thread; loads already started keep the root they began with.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // The content folder a run uses when the command line names none: the installed one, `installedRelative`
    // from the executable's folder (bin/../share/tesmora/content); else, only for the executable in its own build
    // folder (`buildDir`), the source tree's `sourceContent`. Any other executable gets the installed path even
    // when it is missing, so an installed game never reads the source tree and its error names the right place.
    // The folders are compared as spelled (the build writes in the build folder's path as configured).
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executableDir,
                                             const std::filesystem::path& installedRelative,
                                             const std::filesystem::path& buildDir,
                                             const std::filesystem::path& sourceContent);

    static std::filesystem::path ScenePath(const std::filesystem::path& root, const std::string& name);
    static std::filesystem::path TemplatePath(const std::filesystem::path& root, const std::string& name);
    static std::filesystem::path ResourcePath(const std::filesystem::path& root, const std::string& path);
    // "content/scenes/Level_1.scene.json" for a file under `root`; the path as given for any other file.
    static std::string DisplayName(const std::filesystem::path& root, const std::filesystem::path& file);
    // True when `path` names a file under resources/ without leaving it ("..", absolute paths).
    static bool IsResourcePathValid(const std::string& path);
    // Template names may have folders ("GUI/ButtonA" is templates/GUI/ButtonA.template.json), never "..".
    static bool IsTemplateNameValid(const std::string& name) { return IsResourcePathValid(name); }
    // True when the template file exists under `root`.
    static bool TemplateExists(const std::filesystem::path& root, const std::string& name);
};

}  // namespace platform
