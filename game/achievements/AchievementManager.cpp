/*
 * Holds one process-wide working list and moves its state to and from the save file.
 * LoadAchievementList must run before LoadSavedAchievements, because it sets the identifier that
 * names the file and creates the objects onto which saved states are copied. Unlock and progress
 * calls find their object by identifier and change it in memory; nothing here writes the list to
 * disk until SaveAchievements is called.
 */
#include "game/achievements/AchievementManager.h"

#include <optional>

#include "game/achievements/AchievementList.h"
#include "game/core/FileManager.h"
#include "platform/log/Log.h"

namespace GameEngine {

namespace {

struct State {
    std::vector<std::unique_ptr<Achievement>> list;
    bool loaded = false;
    std::string saveFileName;
    std::string listId;
};

// A function-local static is built on first use, so the state is ready however early a caller asks
// for it.
State& Working() {
    static State state;
    return state;
}

}  // namespace

void AchievementManager::UnlockAchievement(std::string_view id) {
    if (Achievement* a = AchievementManagerContains(id)) a->UnlockAchievement();
}

void AchievementManager::LockAchievement(std::string_view id) {
    if (Achievement* a = AchievementManagerContains(id)) a->LockAchievement();
}

void AchievementManager::AddProgress(std::string_view id, std::int32_t amount) {
    if (Achievement* a = AchievementManagerContains(id)) a->AddProgress(amount);
}

void AchievementManager::SetProgress(std::string_view id, std::int32_t value) {
    if (Achievement* a = AchievementManagerContains(id)) a->SetProgress(value);
}

// The pointer is borrowed from the working list and dangles once LoadAchievementList or Clear
// empties that list, so look it up again instead of keeping it.
Achievement* AchievementManager::AchievementManagerContains(std::string_view id) {
    for (const std::unique_ptr<Achievement>& a : Working().list)
        if (a->AchievementID == id) return a.get();
    return nullptr;
}

void AchievementManager::LoadAchievementList() {
    State& s = Working();
    s.list.clear();
    // Set before the file is read: IsLoaded tells that a load was tried, not that it found a list.
    s.loaded = true;
    std::optional<AchievementList> authored = AchievementList::Load();
    if (!authored) return;
    s.listId = authored->AchievementsListID;
    s.list.reserve(authored->Achievements.size());
    for (const std::unique_ptr<Achievement>& a : authored->Achievements) s.list.push_back(a->Copy());
}

// Returns a reference to shared state that the next call overwrites, which is why the load and
// save methods copy it. A name given by argument lasts only until the next call with an empty one.
const std::string& AchievementManager::DeterminePath(std::string_view fileName) {
    State& s = Working();
    if (!fileName.empty())
        s.saveFileName = std::string(fileName);
    else
        s.saveFileName = s.listId.empty() ? std::string(DefaultFileName) : s.listId;
    return s.saveFileName;
}

void AchievementManager::LoadSavedAchievements() {
    const std::string file = DeterminePath({});
    // The store sets a file it cannot read aside (NAME.corrupt) before giving none, so nothing is lost.
    if (std::optional<SerializedAchievementManager> saved =
            FileManager::Load<SerializedAchievementManager>(file, SaveFolderName))
        ExtractSerializedKelAchievementManager(*saved);
}

void AchievementManager::SaveAchievements() {
    const std::string file = DeterminePath({});
    FileManager::Save(FillSerializedKelAchievementManager(), file, SaveFolderName);
}

SerializedAchievementManager AchievementManager::FillSerializedKelAchievementManager() {
    SerializedAchievementManager file;
    file.Achievements.reserve(Working().list.size());
    for (const std::unique_ptr<Achievement>& a : Working().list)
        file.Achievements.push_back({a->AchievementID, a->UnlockedStatus, a->ProgressCurrent, a->UnlockedDateTime});
    return file;
}

// Matching by identifier lets the authored list be reordered between runs. Saved entries without a
// working achievement are ignored, and of repeated entries the last wins, because the inner loop
// does not stop at a match.
void AchievementManager::ExtractSerializedKelAchievementManager(const SerializedAchievementManager& file) {
    for (const std::unique_ptr<Achievement>& a : Working().list) {
        for (const SerializedAchievement& entry : file.Achievements) {
            if (entry.AchievementID != a->AchievementID) continue;
            a->UnlockedStatus = entry.UnlockedStatus;
            a->ProgressCurrent = entry.ProgressCurrent;
            a->UnlockedDateTime = entry.UnlockedDateTime;
        }
    }
}

void AchievementManager::ResetAchievements(std::string_view listId) {
    for (const std::unique_ptr<Achievement>& a : Working().list) {
        a->ProgressCurrent = 0;
        a->UnlockedStatus = false;
    }
    DeterminePath(listId);
    FileManager::DeleteSaveFolder(SaveFolderName);
    platform::Log::Info("Achievements Reset!");
}

// Loads first so that there are objects to reset and an identifier to name the file, even if
// nothing was loaded before.
void AchievementManager::ResetAllAchievements() {
    LoadAchievementList();
    ResetAchievements(Working().listId);
}

const std::vector<std::unique_ptr<Achievement>>& AchievementManager::AchievementsList() { return Working().list; }

bool AchievementManager::IsLoaded() { return Working().loaded; }

void AchievementManager::Clear() {
    State& s = Working();
    s.list.clear();
    s.loaded = false;
    s.saveFileName.clear();
    s.listId.clear();
}

}  // namespace GameEngine
