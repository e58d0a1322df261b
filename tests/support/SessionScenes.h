#pragma once
// The scenes of a content folder, found in the folder rather than listed, so a new level is checked the day it is
// added: all of them, sorted, and those a session moves between.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tesmora::test {

inline std::vector<std::string> ContentScenes(const std::filesystem::path& content) {
    std::vector<std::string> names;
    const std::string suffix = ".scene.json";
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes")) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix)) names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The levels, the corridor, the hub and the start menu. The splash and the loading screen are left out: each asks
// for the next scene itself, which would take the place of a loop that loads the scenes in turn (the soak test,
// the load benchmark).
inline std::vector<std::string> SessionScenes(const std::filesystem::path& content) {
    std::vector<std::string> names;
    for (const std::string& name : ContentScenes(content))
        if (name.starts_with("Level_") || name == "_StartCorridor" || name == "_LevelSelect" || name == "_StartMenu")
            names.push_back(name);
    return names;
}

}  // namespace tesmora::test
