/*
 * Ties the names used in content to member pointers of the scene, the wing and the manager, so
 * that fields can be filled and operations called by name.
 */
#include "game/level/progress/ProgressTypes.h"

#include "game/level/progress/ProgressManager.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterProgressTypes(platform::TypeRegistry& registry) {
    // The strings are what content refers to: a C++ member can be renamed without touching content
    // as long as its string stays the same.
    registry.Struct<ProgressScene>("ProgressScene")
        .Field("SceneName", &ProgressScene::SceneName)
        .Field("LevelCompleted", &ProgressScene::LevelCompleted)
        .Field("LevelUnlocked", &ProgressScene::LevelUnlocked)
        .Field("PlayCount", &ProgressScene::PlayCount);
    registry.Struct<ProgressWing>("ProgressWing")
        .Field("WingName", &ProgressWing::WingName)
        .Field("WingCompleted", &ProgressWing::WingCompleted)
        .Field("WingUnlocked", &ProgressWing::WingUnlocked)
        .Field("Scenes", &ProgressWing::Scenes);

    // Overloaded operations are named by the one content can call.
    void (ProgressManager::*loadSlot)(int) = &ProgressManager::LoadProgress;
    // DefaultWings and CurrentSaveSlot are not offered as fields, since Awake sets both itself.
    // The operations taking a slot index check it themselves, so a wrong number from content is
    // refused there.
    registry.Register<ProgressManager>("ProgressManager")
        .Field("SlotCount", &ProgressManager::SlotCount)
        .Field("Wings", &ProgressManager::Wings)
        .Operation("LoadProgress", loadSlot)
        .Operation("ResetSlotProgress", &ProgressManager::ResetSlotProgress)
        .Operation("SetSaveSlot", &ProgressManager::SetSaveSlot)
        .Operation("SaveCurrentSlotProgress", &ProgressManager::SaveCurrentSlotProgress)
        .Operation("SaveSlotProgress", &ProgressManager::SaveSlotProgress)
        .Operation("SaveProgress", &ProgressManager::SaveProgress)
        .Operation("CreateSaveGame", &ProgressManager::CreateSaveGame)
        .Operation("ResetProgress", &ProgressManager::ResetProgress);
}

}  // namespace GameEngine
