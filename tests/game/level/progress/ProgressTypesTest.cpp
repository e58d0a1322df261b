/*
 * Takes a ProgressManager from scene text to a live component: the types are registered, the
 * reader parses the JSON against that registry, and the builder creates the objects. The test then
 * compares the manager's slots and lists with the authored fields and looks up its operations by
 * name in the same registry.
 */
#include "game/level/progress/ProgressTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/FileManager.h"
#include "game/level/progress/ProgressManager.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;

// A scene that carries the manager with a list of its own: the fields are in place before the manager wakes and
// reads its files, and menu buttons can bind its slot operations.
TEST(ProgressTypes, ASceneAuthorsTheManagersSlotsAndList) {
    tesmora::test::TempFolder data;
    // Must precede the build, since the manager reads its files on waking; an empty temporary
    // folder leaves the authored list in place.
    platform::AppData::SetOverride(data.Path());
    tesmora::test::TestWorld world;
    platform::TypeRegistry registry;
    RegisterProgressTypes(registry);
    platform::SceneReader reader(registry, TESMORA_CONTENT_DIR);
    std::vector<std::string> errors;
    // Fields left out keep their defaults: "s1" names no play count and is expected with 0, and
    // "s2" names no unlock flag and is expected locked.
    auto description = reader.ReadText(R"({"objects": [{"id": "progress", "components": [{"type": "ProgressManager",
        "fields": {"SlotCount": 3, "Wings": [{"WingName": "W", "WingUnlocked": true, "Scenes": [
            {"SceneName": "s1", "LevelUnlocked": true}, {"SceneName": "s2", "PlayCount": 2}]}]}}]}]})",
                                       "content/scenes/T.scene.json", "T", false, errors);
    ASSERT_TRUE(description) << (errors.empty() ? "" : errors.front());
    auto objects = platform::SceneBuilder::Build(*description, registry, TESMORA_CONTENT_DIR);
    ASSERT_EQ(objects.size(), 1u);
    ProgressManager* manager = objects[0]->GetComponent<ProgressManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Slots().size(), 3u);  // read at wake-up, with the authored count
    const std::vector<ProgressWing> expected = {
        ProgressWing{"W", false, true, {ProgressScene{"s1", false, true, 0}, ProgressScene{"s2", false, false, 2}}}};
    EXPECT_EQ(manager->DefaultWings, expected);
    EXPECT_EQ(manager->Wings, expected);

    const platform::ComponentType* type = registry.FindComponent("ProgressManager");
    ASSERT_NE(type, nullptr);
    for (const char* operation : {"LoadProgress", "ResetSlotProgress", "SaveCurrentSlotProgress", "ResetProgress"})
        EXPECT_NE(type->FindOperation(operation), nullptr) << operation;
    // Flushing comes before the reset so that pending writes finish while the override still
    // points at the temporary folder.
    FileManager::Flush();
    platform::AppData::Reset();
}
