#pragma once
// The scenes a session moves between, from a content folder: the levels, the corridor, the hub and the start
// menu, sorted. The splash and the loading screen are left out: each asks for the next scene itself, which would
// take the place of a loop that loads the scenes in turn (the soak test, the load benchmark).

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tesmora::test {

inline std::vector<std::string> SessionScenes(const std::filesystem::path& content) {
    std::vector<std::string> names;
    const std::string suffix = ".scene.json";
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes")) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(suffix)) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        if (name.starts_with("Level_") || name == "_StartCorridor" || name == "_LevelSelect" || name == "_StartMenu")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tesmora::test
