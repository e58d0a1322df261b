#pragma once
// The achievements of this run: working copies of the authored list, unlocked and counted by identifier, kept in
// Achievements/AchievementsList.binary through the save store. Static, main thread only; the file is written by
// the store's background writer from a record built at the call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/achievements/Achievement.h"
#include "game/achievements/SerializedAchievements.h"

namespace GameEngine {

class AchievementManager {
public:
    AchievementManager() = delete;

    static constexpr std::string_view SaveFolderName = "Achievements/";
    static constexpr std::string_view DefaultFileName = "Achievements";

    // Unknown identifiers (and calls before the list is loaded) do nothing, silently.
    static void UnlockAchievement(std::string_view id);
    static void LockAchievement(std::string_view id);
    static void AddProgress(std::string_view id, std::int32_t amount);
    static void SetProgress(std::string_view id, std::int32_t value);
    // The first working achievement with this identifier, or nullptr (no list, an empty list, or none such).
    static Achievement* AchievementManagerContains(std::string_view id);

    // Replaces the working list with copies of the authored one (an empty list when it is missing).
    static void LoadAchievementList();
    // Copies the saved states into the working list by identifier; a missing file keeps the authored states, a
    // damaged one is set aside by the store and the authored states stand.
    static void LoadSavedAchievements();
    static void SaveAchievements();
    // Locks every achievement, zeroes progress and deletes the achievements folder.
    static void ResetAchievements(std::string_view listId);
    static void ResetAllAchievements();
    // The file name: the list's identifier, else "Achievements"; a non-empty argument wins.
    static const std::string& DeterminePath(std::string_view fileName);

    static SerializedAchievementManager FillSerializedKelAchievementManager();
    static void ExtractSerializedKelAchievementManager(const SerializedAchievementManager& file);

    // The working list (empty until loaded).
    static const std::vector<std::unique_ptr<Achievement>>& AchievementsList();
    // True once LoadAchievementList has run this process.
    static bool IsLoaded();
    // Forgets the working list (tests and a restarted engine).
    static void Clear();
};

}  // namespace GameEngine
