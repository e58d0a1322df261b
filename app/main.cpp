// The tesmora executable: parses the command line, sets up the process-wide services (data folder, content,
// random seed, type registry) and runs the chosen command.

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/HeadlessRun.h"
#include "app/SaveCommands.h"
#include "app/WindowRun.h"
#include "game/core/FileManager.h"
#include "game/GameTypes.h"
#include "game/input/InputReplayExpectations.h"
#include "game/achievements/AchievementList.h"
#include "game/achievements/AchievementReplayExpectations.h"
#include "game/level/LevelReplayExpectations.h"
#include "game/camera/CameraReplayExpectations.h"
#include "game/localization/LocalizationCheck.h"
#include "game/menus/MenuReplayExpectations.h"
#include "game/scenarios/ScenarioReplayExpectations.h"
#include "game/projectiles/ProjectileReplayExpectations.h"
#include "platform/input/InputMapping.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/AppData.h"

using namespace tesmora::app;

namespace {

int RunCheck(const std::filesystem::path& contentRoot) {
    // Scenes and templates, then the language source and the terms they name.
    auto errors = GameEngine::LocalizationCheck::RunWithContent(contentRoot);
    // The input maps are content too, read by their own service.
    for (auto& line : platform::InputMapping::CheckContent(contentRoot)) errors.push_back(std::move(line));
    for (auto& line : GameEngine::AchievementList::CheckContent(contentRoot)) errors.push_back(std::move(line));
    for (const auto& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "tesmora check: %zu error(s) in %s\n", errors.size(), contentRoot.string().c_str());
        return 1;
    }
    std::printf("tesmora check: content in %s is sound\n", contentRoot.string().c_str());
    return 0;
}

// The content folder when the command line names none (see ContentFolder::DefaultRoot): the build writes in where
// the installed content sits relative to the executable, and which build folder may use the source tree's.
std::filesystem::path DefaultContent(const char* argv0) {
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) executable = std::filesystem::absolute(argv0, ec);
    return platform::ContentFolder::DefaultRoot(executable.parent_path(), TESMORA_INSTALLED_CONTENT,
                                                TESMORA_BUILD_DIR, TESMORA_SOURCE_CONTENT);
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Options) return parsed.ExitCode;
    const AppOptions& options = *parsed.Options;

    platform::Log::SetPrintLevel(platform::LogLevel::Warning);
    // Pending saves are flushed when a fatal signal was sent rather than caused (see CrashReport).
    CrashReport::Install(CrashReport::DefaultFolder(), &GameEngine::FileManager::Flush);
    std::filesystem::path content =
        options.ContentDir.empty() ? DefaultContent(argv[0]) : std::filesystem::path(options.ContentDir);
    platform::SceneManager::SetContentRoot(content);
    auto& registry = platform::TypeRegistry::Global();
    platform::RegisterPlatformTypes(registry);
    GameEngine::RegisterGameTypes(registry);
    // The game's own replay expectations (movement, buttons, a level's life) join the platform's.
    GameEngine::RegisterInputReplayExpectations();
    GameEngine::RegisterLevelReplayExpectations();
    GameEngine::RegisterCameraReplayExpectations();
    GameEngine::RegisterAchievementReplayExpectations();
    GameEngine::RegisterProjectileReplayExpectations();
    GameEngine::RegisterMenuReplayExpectations();
    GameEngine::RegisterScenarioReplayExpectations();

    if (options.Command == AppCommand::Check) return RunCheck(content);

    if (!options.DataDir.empty()) platform::AppData::SetOverride(options.DataDir);
    if (options.Command == AppCommand::SaveDump) return DumpSave(options.SaveFile);
    if (options.Command == AppCommand::SaveList) return ListSaves();

    platform::Random::Global().Seed(options.Seed);
    // Saves are written in the background; a player's Ctrl+C or a closed terminal must not lose them.
    GameEngine::FileManager::InstallShutdownHandlers();

    int code = options.Headless ? RunHeadless(options) : RunWindow(options);
    GameEngine::FileManager::Flush();
    return code;
}
