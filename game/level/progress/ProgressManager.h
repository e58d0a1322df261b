#pragma once
// The player's progress through the wings and levels: which scenes are open and finished, which comes next, and
// the save slots, each with its own progress file in "Progress/". Lives for the whole run; hears level completion
// on the bus, unlocks the next scene and writes both files. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/events/EngineEvent.h"
#include "game/level/progress/ProgressWing.h"
#include "game/level/progress/SaveSlot.h"
#include "game/level/progress/SlotProgress.h"

namespace GameEngine {

class ProgressManager : public PersistentSingleton<ProgressManager>, public EventListener<EngineEvent> {
public:
    /// Folder of every progress file.
    static constexpr std::string_view FolderName = "Progress/";
    /// The slot file's name.
    static constexpr std::string_view SlotFileName = "SaveSlot";

    ProgressManager();

    // Authored.
    std::int32_t SlotCount = 1;  ///< number of save slots; 0 or less means none
    // The authored wings and scenes (the game's list from content/progress/Wings.json unless a scene authors
    // another); at run time, the progress of the current slot. Lookups return pointers into it, valid until the
    // list is next replaced (a load or a reset).
    std::vector<ProgressWing> Wings;

    // The authored Wings as they were when the manager was created, before any file was read.
    std::vector<ProgressWing> DefaultWings;
    // Index of the slot in use; -1 while none. Setting it loads nothing.
    std::int32_t CurrentSaveSlot = -1;

    const SaveSlots& Slots() const { return _slots; }

    // Level flow.
    virtual void LevelComplete();
    virtual void UnlockNextLevel();

    // Lookups, all by exact, case-sensitive name. Indices are -1 when nothing is found.
    virtual ProgressWing* GetWing(std::string_view wingName);
    virtual ProgressWing* GetWing(std::string_view wingName, int& wingIndex);
    virtual ProgressScene* GetScene(std::string_view sceneName);
    virtual ProgressScene* GetScene(std::string_view wingName, std::string_view sceneName);
    virtual ProgressScene* GetScene(std::string_view sceneName, int& wingIndex, int& sceneIndex);
    // Searches the named wing first; a missing wing name, wing or scene in it falls back to the global search.
    virtual ProgressScene* GetScene(std::string_view wingName, std::string_view sceneName, int& wingIndex,
                                    int& sceneIndex);
    virtual ProgressScene* GetSceneWithoutWing(std::string_view sceneName, int& wingIndex, int& sceneIndex);
    // The scene of the active engine scene, or none.
    virtual ProgressScene* GetCurrentScene();
    // The scene at a global index (wings in order, then their scenes in order), or none.
    virtual ProgressScene* GetSceneAtIndex(int sceneIndex);
    // The global index of a scene; -1 for an empty or blank name or a scene not in the list.
    virtual int GetSceneIndex(std::string_view sceneName);
    // The scene after the active one in global order, or none at the end of the game.
    virtual ProgressScene* GetNextScene();
    // The last unlocked wing and its last unlocked scene; true when both were found.
    virtual bool GetLastUnlockedWingAndScene(int& wingIndex, int& sceneIndex);
    // The current slot's record, or none for no current slot or an empty one.
    const SaveSlot* GetCurrentSlot() const;

    // Deep copies (the records are values: a copy never shares a scene with the original).
    virtual std::vector<ProgressWing> CloneAllWings(const std::vector<ProgressWing>& wings);
    virtual ProgressWing CloneWing(const ProgressWing& wing);
    virtual ProgressScene CloneScene(const ProgressScene& scene);
    // Merges saved flags into `copiedTo` by wing and scene name; names only in the file are ignored, names only
    // in `copiedTo` keep their values.
    virtual void CopyAllWings(std::vector<ProgressWing>& copiedTo, const std::vector<ProgressWing>& copiedFrom);

    // Opens every scene whose predecessor in global order is completed (and its wing), and every completed scene.
    virtual void CheckUnlockedScenes();
    virtual void RestoreDefaultWings();

    // Files.
    virtual void SaveCurrentSlotProgress();
    virtual void SaveSlotProgress();
    virtual void LoadSlotProgress();
    // Empties a slot and deletes its progress file; the live list returns to the defaults only when it is the
    // current slot (the live list belongs to the current slot alone).
    virtual void ResetSlotProgress(int slotId);
    virtual void SaveProgress();
    virtual void LoadProgress();
    virtual void LoadProgress(int slotId);
    virtual void CreateSaveGame();

    void OnKelEvent(EngineEvent engineEvent) override;
    virtual void GameOver();
    // Deletes every progress file; the progress in memory stays as it is until the next load.
    virtual void ResetProgress();

    static void ResetAllProgress();
    // Sets the slot index without loading anything; an index outside the slots is refused.
    void SetSaveSlot(int slotId);

    std::string TypeName() const override { return "ProgressManager"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsSlot(int slotId) const;
    std::string ProgressFileName(int slotId) const;

    SaveSlots _slots;
};

}  // namespace GameEngine
