/*
 * Keeps one live list, Wings, and rebuilds it from the defaults whenever a slot is loaded. Awake
 * takes the defaults, reads the slot file to learn the current slot, then lays that slot's saved
 * flags over a fresh copy. When a level is completed, the live list is changed first and then
 * written out with the slot record. CurrentSaveSlot decides which progress file is read or
 * written, and IsSlot guards its use as an index into the slots.
 */
#include "game/level/progress/ProgressManager.h"

#include "game/core/EventRegister.h"
#include "game/core/FileManager.h"
#include "game/level/progress/Progress.h"
#include "game/level/progress/ProgressContent.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace GameEngine {
namespace {

// An empty text counts as blank, since the loop finds nothing to object to. The whitespace
// characters are listed by hand, so the result does not depend on the locale.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

}  // namespace

// The list is filled at construction, so one assigned to the manager before Awake replaces it and
// becomes the defaults.
ProgressManager::ProgressManager() : Wings(ProgressContent::Authored()) {}

void ProgressManager::Awake() {
    PersistentSingleton<ProgressManager>::Awake();
    if (!_enabled) return;
    CurrentSaveSlot = -1;
    // The defaults must be taken before the load: LoadSlotProgress ends by replacing Wings with a
    // copy of DefaultWings, which would still be empty here.
    DefaultWings = CloneAllWings(Wings);
    LoadSlotProgress();
}

void ProgressManager::OnEnable() { EventRegister::KelEventStartListening<EngineEvent>(this); }

void ProgressManager::OnDisable() { EventRegister::KelEventStopListening<EngineEvent>(this); }

// ---- level flow ----

void ProgressManager::LevelComplete() { UnlockNextLevel(); }

// Works from the active scene's position; a scene outside the list changes nothing. With wings of
// 3 and 2 scenes, finishing scene 1 of wing 0 opens scene 2 and returns. Finishing scene 2
// completes wing 0 and opens wing 1, whose first scene is then opened by CheckUnlockedScenes
// because its predecessor is now completed.
void ProgressManager::UnlockNextLevel() {
    int w = -1;
    int s = -1;
    ProgressScene* scene = GetSceneWithoutWing(platform::SceneManager::ActiveSceneName(), w, s);
    if (scene == nullptr) return;
    ProgressWing& wing = Wings[static_cast<size_t>(w)];
    wing.WingUnlocked = true;
    scene->LevelCompleted = true;
    scene->LevelUnlocked = true;
    if (static_cast<size_t>(s) + 1 < wing.Scenes.size()) {
        wing.Scenes[static_cast<size_t>(s) + 1].LevelUnlocked = true;
        return;
    }
    wing.WingCompleted = true;
    if (static_cast<size_t>(w) + 1 < Wings.size()) Wings[static_cast<size_t>(w) + 1].WingUnlocked = true;
    // The next wing's first scene opens now, as the next load would open it: the level list and the file written
    // on this completion must not show it locked for the rest of the run.
    CheckUnlockedScenes();
}

// ---- lookups ----

ProgressWing* ProgressManager::GetWing(std::string_view wingName) {
    int wingIndex = -1;
    return GetWing(wingName, wingIndex);
}

ProgressWing* ProgressManager::GetWing(std::string_view wingName, int& wingIndex) {
    // The index is cleared before the search, so a failed lookup cannot leave the caller's old
    // value in place.
    wingIndex = -1;
    for (size_t w = 0; w < Wings.size(); ++w) {
        if (Wings[w].WingName == wingName) {
            wingIndex = static_cast<int>(w);
            return &Wings[w];
        }
    }
    return nullptr;
}

ProgressScene* ProgressManager::GetScene(std::string_view sceneName) {
    int w = -1;
    int s = -1;
    return GetScene({}, sceneName, w, s);
}

ProgressScene* ProgressManager::GetScene(std::string_view wingName, std::string_view sceneName) {
    int w = -1;
    int s = -1;
    return GetScene(wingName, sceneName, w, s);
}

ProgressScene* ProgressManager::GetScene(std::string_view sceneName, int& wingIndex, int& sceneIndex) {
    return GetScene({}, sceneName, wingIndex, sceneIndex);
}

ProgressScene* ProgressManager::GetScene(std::string_view wingName, std::string_view sceneName, int& wingIndex,
                                         int& sceneIndex) {
    wingIndex = -1;
    sceneIndex = -1;
    // An empty wing name goes straight to the global search, which is how the overloads without a
    // wing name get there. When the named wing lacks the scene, the result can lie in another
    // wing, so a caller that cares must look at wingIndex.
    if (!wingName.empty()) {
        int w = -1;
        if (ProgressWing* wing = GetWing(wingName, w)) {
            for (size_t s = 0; s < wing->Scenes.size(); ++s) {
                if (wing->Scenes[s].SceneName == sceneName) {
                    wingIndex = w;
                    sceneIndex = static_cast<int>(s);
                    return &wing->Scenes[s];
                }
            }
        }
    }
    return GetSceneWithoutWing(sceneName, wingIndex, sceneIndex);
}

ProgressScene* ProgressManager::GetSceneWithoutWing(std::string_view sceneName, int& wingIndex, int& sceneIndex) {
    wingIndex = -1;
    sceneIndex = -1;
    for (size_t w = 0; w < Wings.size(); ++w) {
        std::vector<ProgressScene>& scenes = Wings[w].Scenes;
        for (size_t s = 0; s < scenes.size(); ++s) {
            if (scenes[s].SceneName == sceneName) {
                wingIndex = static_cast<int>(w);
                sceneIndex = static_cast<int>(s);
                return &scenes[s];
            }
        }
    }
    return nullptr;
}

ProgressScene* ProgressManager::GetCurrentScene() { return GetScene(platform::SceneManager::ActiveSceneName()); }

ProgressScene* ProgressManager::GetSceneAtIndex(int sceneIndex) {
    if (sceneIndex < 0) return nullptr;
    // Each wing that is passed takes its scene count off the index. With wings of 3 and 2 scenes,
    // index 4 becomes 1 after the first wing and gives scene 1 of the second; index 5 runs out and
    // gives null. An empty wing takes off nothing.
    size_t remaining = static_cast<size_t>(sceneIndex);
    for (ProgressWing& wing : Wings) {
        if (remaining < wing.Scenes.size()) return &wing.Scenes[remaining];
        remaining -= wing.Scenes.size();
    }
    return nullptr;
}

int ProgressManager::GetSceneIndex(std::string_view sceneName) {
    if (IsBlank(sceneName)) return -1;
    // Counts scenes across wings in the same order as GetSceneAtIndex, so the result can be passed
    // back to it. Scene 1 of the second wing, after a wing of 3, gives 4.
    int index = 0;
    for (const ProgressWing& wing : Wings) {
        for (const ProgressScene& scene : wing.Scenes) {
            if (scene.SceneName == sceneName) return index;
            ++index;
        }
    }
    return -1;
}

ProgressScene* ProgressManager::GetNextScene() {
    int w = -1;
    int s = -1;
    // The lock flags play no part here: the scene returned may still be closed to the player.
    if (GetSceneWithoutWing(platform::SceneManager::ActiveSceneName(), w, s) == nullptr) return nullptr;
    ProgressWing& wing = Wings[static_cast<size_t>(w)];
    if (static_cast<size_t>(s) + 1 < wing.Scenes.size()) return &wing.Scenes[static_cast<size_t>(s) + 1];
    if (static_cast<size_t>(w) + 1 < Wings.size() && !Wings[static_cast<size_t>(w) + 1].Scenes.empty())
        return &Wings[static_cast<size_t>(w) + 1].Scenes.front();
    return nullptr;
}

bool ProgressManager::GetLastUnlockedWingAndScene(int& wingIndex, int& sceneIndex) {
    wingIndex = -1;
    sceneIndex = -1;
    // Later hits overwrite earlier ones, so gaps do not matter: unlocked flags of true, false,
    // true give 2. If the wing found has no unlocked scene, the result is false although wingIndex
    // is set.
    for (size_t w = 0; w < Wings.size(); ++w)
        if (Wings[w].WingUnlocked) wingIndex = static_cast<int>(w);
    if (wingIndex < 0) return false;
    const std::vector<ProgressScene>& scenes = Wings[static_cast<size_t>(wingIndex)].Scenes;
    for (size_t s = 0; s < scenes.size(); ++s)
        if (scenes[s].LevelUnlocked) sceneIndex = static_cast<int>(s);
    return sceneIndex != -1;
}

const SaveSlot* ProgressManager::GetCurrentSlot() const {
    if (!IsSlot(CurrentSaveSlot)) return nullptr;
    const std::optional<SaveSlot>& slot = _slots[static_cast<size_t>(CurrentSaveSlot)];
    return slot ? &*slot : nullptr;
}

// ---- copies and merging ----

std::vector<ProgressWing> ProgressManager::CloneAllWings(const std::vector<ProgressWing>& wings) {
    std::vector<ProgressWing> copies;
    copies.reserve(wings.size());
    for (const ProgressWing& wing : wings) copies.push_back(CloneWing(wing));
    return copies;
}

ProgressWing ProgressManager::CloneWing(const ProgressWing& wing) {
    ProgressWing copy{wing.WingName, wing.WingCompleted, wing.WingUnlocked, {}};
    copy.Scenes.reserve(wing.Scenes.size());
    for (const ProgressScene& scene : wing.Scenes) copy.Scenes.push_back(CloneScene(scene));
    return copy;
}

ProgressScene ProgressManager::CloneScene(const ProgressScene& scene) { return scene; }

void ProgressManager::CopyAllWings(std::vector<ProgressWing>& copiedTo, const std::vector<ProgressWing>& copiedFrom) {
    // The loop runs over the destination, so the order and membership of the list come from there
    // and not from the save. Scenes are compared only within the wing of the same name: one that
    // has moved to another wing since the save keeps its default flags.
    for (ProgressWing& to : copiedTo) {
        const ProgressWing* from = nullptr;
        for (const ProgressWing& candidate : copiedFrom) {
            if (candidate.WingName == to.WingName) {
                from = &candidate;
                break;
            }
        }
        if (from == nullptr) continue;
        // Saved values replace the old ones and are not combined with them, so a saved false also
        // overrides a default of true.
        to.WingUnlocked = from->WingUnlocked;
        to.WingCompleted = from->WingCompleted;
        for (ProgressScene& scene : to.Scenes) {
            for (const ProgressScene& saved : from->Scenes) {
                if (saved.SceneName == scene.SceneName) {
                    scene.LevelCompleted = saved.LevelCompleted;
                    scene.LevelUnlocked = saved.LevelUnlocked;
                    scene.PlayCount = saved.PlayCount;
                    break;
                }
            }
        }
    }
}

void ProgressManager::CheckUnlockedScenes() {
    // One forward pass is enough, because opening a scene depends on LevelCompleted, which is not
    // changed here. If A is completed and B is not, B opens and C stays as it was.
    for (size_t w = 0; w < Wings.size(); ++w) {
        ProgressWing& wing = Wings[w];
        for (size_t s = 0; s < wing.Scenes.size(); ++s) {
            ProgressScene& scene = wing.Scenes[s];
            if (!scene.LevelUnlocked) {
                // The very first scene of the game has no predecessor: its flags are the authored ones.
                const ProgressScene* predecessor = nullptr;
                // The predecessor of a wing's first scene is the last scene of the wing before it.
                if (s > 0) {
                    predecessor = &wing.Scenes[s - 1];
                } else if (w > 0 && !Wings[w - 1].Scenes.empty()) {
                    predecessor = &Wings[w - 1].Scenes.back();
                }
                if (predecessor != nullptr && predecessor->LevelCompleted) {
                    scene.LevelUnlocked = true;
                    wing.WingUnlocked = true;
                }
            }
            if (scene.LevelCompleted) scene.LevelUnlocked = true;
        }
    }
}

// Cloned rather than moved, because every later load or reset starts from DefaultWings again.
void ProgressManager::RestoreDefaultWings() { Wings = CloneAllWings(DefaultWings); }

// ---- files ----

bool ProgressManager::IsSlot(int slotId) const { return slotId >= 0 && static_cast<size_t>(slotId) < _slots.size(); }

// Slot 0 gives "0_Progress". Saving, loading and deleting all build the name here, so a change to
// it cuts existing saves off from their slots.
std::string ProgressManager::ProgressFileName(int slotId) const { return std::to_string(slotId) + "_Progress"; }

void ProgressManager::SaveCurrentSlotProgress() {
    int w = -1;
    int s = -1;
    // The record is replaced only when there is an unlocked scene and a valid slot; otherwise the
    // old one stays. The slot file is written in both cases, which also stores the current slot
    // index. The record names the furthest unlocked scene, which need not be the active one.
    if (GetLastUnlockedWingAndScene(w, s) && IsSlot(CurrentSaveSlot)) {
        const ProgressWing& wing = Wings[static_cast<size_t>(w)];
        _slots[static_cast<size_t>(CurrentSaveSlot)] =
            SaveSlot{SaveSlot::LocalNow(), wing.WingName, wing.Scenes[static_cast<size_t>(s)].SceneName};
    }
    SaveSlotProgress();
}

void ProgressManager::SaveSlotProgress() {
    FileManager::Save(SlotProgress{CurrentSaveSlot, _slots}, SlotFileName, FolderName);
}

void ProgressManager::LoadSlotProgress() {
    std::optional<SaveSlots> slots;
    if (std::optional<SlotProgress> file = FileManager::Load<SlotProgress>(SlotFileName, FolderName)) {
        slots = std::move(file->Slots);
        CurrentSaveSlot = file->LastPlayedSlotIndex;
    }
    // A negative SlotCount would turn into a huge size when cast, so it is treated as zero.
    const size_t count = SlotCount > 0 ? static_cast<size_t>(SlotCount) : 0;
    if (!slots) {
        _slots.assign(count, std::nullopt);
        CurrentSaveSlot = SlotCount > 0 ? 0 : -1;
    } else {
        // The list is fitted to the present count before the index is checked. With 3 saved slots,
        // slot 2 last played and a SlotCount of 1, one slot remains, index 2 no longer fits, and
        // slot 0 is used with a warning.
        _slots = std::move(*slots);
        _slots.resize(count);  // extra slots dropped, new ones empty
        // A damaged or hand-edited file, or fewer slots than when it was written: the index may point nowhere.
        if (!IsSlot(CurrentSaveSlot)) {
            int fallback = _slots.empty() ? -1 : 0;
            // With no slots, an index of -1 is already the right answer and needs no warning.
            if (CurrentSaveSlot != fallback)
                platform::Log::Warning("Progress: the slot file names slot " + std::to_string(CurrentSaveSlot) +
                                       " as last played, but there " +
                                       (count == 1 ? std::string("is 1 slot") : "are " + std::to_string(count) + " slots") +
                                       "; using " + (fallback < 0 ? std::string("no slot") : "slot 0"));
            CurrentSaveSlot = fallback;
        }
    }
    // This comes last because LoadProgress needs both the final slot index and the resized slot
    // list.
    LoadProgress();
}

void ProgressManager::ResetSlotProgress(int slotId) {
    if (!IsSlot(slotId)) return;
    // CurrentSaveSlot is left alone, so the slot file written next can name an empty slot as the
    // last played one.
    _slots[static_cast<size_t>(slotId)].reset();
    SaveSlotProgress();
    FileManager::DeleteSave(ProgressFileName(slotId), FolderName);
    // Another slot's reset must not touch the live list: the next save would write it over the current slot's file.
    if (slotId == CurrentSaveSlot) RestoreDefaultWings();
}

void ProgressManager::SaveProgress() {
    if (!IsSlot(CurrentSaveSlot)) {
        platform::Log::Warning("Progress: no save slot is in use (slot " + std::to_string(CurrentSaveSlot) + " of " +
                               std::to_string(_slots.size()) + "); the progress was not saved");
        return;
    }
    FileManager::Save(Progress{Wings}, ProgressFileName(CurrentSaveSlot), FolderName);
}

void ProgressManager::LoadProgress() {
    std::optional<Progress> file;
    if (IsSlot(CurrentSaveSlot)) file = FileManager::Load<Progress>(ProgressFileName(CurrentSaveSlot), FolderName);
    // Always from a fresh copy of the defaults: scenes the file does not name must not keep another slot's flags.
    RestoreDefaultWings();
    // Saved flags go over the defaults, then the unlocks are derived again. This opens a scene
    // added to the end of a wing after the save: it starts with its authored flags, but its
    // predecessor is stored as completed. Without a file, the defaults get the same pass.
    if (file) CopyAllWings(Wings, file->Wings);
    CheckUnlockedScenes();
}

void ProgressManager::LoadProgress(int slotId) {
    if (!IsSlot(slotId)) {
        platform::Log::Warning("Progress: slot " + std::to_string(slotId) + " is not one of the " +
                               std::to_string(_slots.size()) + " save slots; nothing was loaded");
        return;
    }
    // The index is set first because the overload without arguments reads it. The slot file is not
    // rewritten here, so the choice reaches the disk only with the next slot save.
    CurrentSaveSlot = slotId;
    LoadProgress();
}

// Writes the live list as it stands to the current slot's file; neither the defaults nor the slot
// record are involved.
void ProgressManager::CreateSaveGame() { SaveProgress(); }

void ProgressManager::SetSaveSlot(int slotId) {
    if (!IsSlot(slotId)) {
        platform::Log::Warning("Progress: slot " + std::to_string(slotId) + " is not one of the " +
                               std::to_string(_slots.size()) + " save slots; the current slot stays " +
                               std::to_string(CurrentSaveSlot));
        return;
    }
    // Wings still holds what was there before, and a SaveProgress that follows without a load
    // writes that list to the new slot's file.
    CurrentSaveSlot = slotId;
}

// ---- bus ----

void ProgressManager::OnKelEvent(EngineEvent engineEvent) {
    switch (engineEvent.EventType) {
        case EngineEventTypes::LevelComplete:
            // Unlocking must come before both saves. After finishing scene 0 of a fresh wing, the
            // slot record should name scene 1, and SaveCurrentSlotProgress finds it only once it
            // is open.
            LevelComplete();
            SaveCurrentSlotProgress();
            SaveProgress();
            break;
        case EngineEventTypes::GameOver:
            GameOver();
            break;
        default:
            break;
    }
}

// Losing changes neither the list nor the files; a derived class can override this to react.
void ProgressManager::GameOver() {}

void ProgressManager::ResetProgress() {
    // The slot file lies in the same folder as the progress files, so the slot records on disk go
    // with them.
    FileManager::DeleteSaveFolder(FolderName);
    platform::Log::Info("Progress Reset!");
}

void ProgressManager::ResetAllProgress() { Instance().ResetProgress(); }

}  // namespace GameEngine
