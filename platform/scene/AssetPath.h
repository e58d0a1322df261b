#pragma once
// A file under content/resources/, named by its path there ("Audio/jump.wav"). Content names it and the checker
// makes sure the file exists; the render and audio models resolve it to the file when they load it.

#include <filesystem>
#include <string>

namespace platform {

struct AssetPath {
    std::string Path;  ///< relative to content/resources, '/' separated; empty means none

    bool IsEmpty() const { return Path.empty(); }
    // The file under the current content root.
    std::filesystem::path FullPath() const;
    bool Exists() const;
    bool operator==(const AssetPath&) const = default;
};

}  // namespace platform
