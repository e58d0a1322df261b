/*
 * Writes one save as JSON to standard output, or lists the data folder's saves, and returns the
 * process exit code. main applies any data folder override before calling either.
 */
#include "app/SaveCommands.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "game/core/FileManager.h"
#include "platform/storage/AppData.h"
#include "platform/storage/nrbf/NrbfJson.h"

namespace tesmora::app {

int DumpSave(const std::string& file) {
    std::string error;
    if (!platform::nrbf::NrbfJson::DumpFile(file, std::cout, error)) {
        // Flushing first keeps the JSON already written ahead of the error message when both
        // streams share a terminal.
        std::cout.flush();
        std::fprintf(stderr, "tesmora save dump: %s\n", error.c_str());
        return 1;
    }
    std::cout << '\n';
    return 0;
}

int ListSaves() {
    // Looking must not create: a mistyped --data-dir would otherwise leave an empty folder behind.
    const std::filesystem::path folder = platform::AppData::Locate();
    std::error_code ec;
    // With an error_code this returns false instead of throwing, so a path that cannot be examined
    // is also reported as missing.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::printf("no save files in %s (the folder does not exist)\n", folder.string().c_str());
        return 0;
    }
    auto saves = GameEngine::FileManager::ListSaves();
    if (saves.empty()) {
        std::printf("no save files in %s\n", GameEngine::FileManager::DataFolder().string().c_str());
        return 0;
    }
    for (const auto& s : saves) {
        std::time_t t = std::chrono::system_clock::to_time_t(s.ModificationTime);
        std::tm local{};
        localtime_r(&t, &local);
        // A four-digit year gives 19 characters plus the terminator, which fits.
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
        std::printf("%10ju  %s  %s\n", s.Size, when, s.Path.string().c_str());
    }
    return 0;
}

}  // namespace tesmora::app
