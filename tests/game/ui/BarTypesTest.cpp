// Content names the bars and helpers: a scene authors a health bar, the HUD's bar list and a per-platform hook
// whose operations take a component, and on a desktop the hook keeps what the desktop needs.

#include "game/ui/BarTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/ui/GEHealthBar.h"
#include "game/ui/GEProgressBar.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ProcessOnPlatform.h"
#include "platform/input/Touches.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::GEHealthBar;
using GameEngine::GEProgressBar;
using GameEngine::GUIManager;

TEST(BarTypes, ASceneAuthorsBarsAndAHookThatOnADesktopDropsOnlyTheTouchParts) {
    const bool wasTouch = platform::Touches::Current().Supported();
    // Without touch support the hooks see a desktop. This has to be set before the scene is built,
    // because their operations are authored under OnAwake.
    platform::Touches::Current().SetSupported(false);
    tesmora::test::TestWorld world;
    platform::TypeRegistry registry;
    // The text mixes platform types such as Image with game types such as GUIManager, so both sets
    // are registered before the reader looks up a name.
    platform::RegisterPlatformTypes(registry);
    GameEngine::RegisterGameTypes(registry);
    platform::SceneReader reader(registry, TESMORA_CONTENT_DIR);
    std::vector<std::string> errors;
    // References are plain ids, or id/Component for one component of an object. The gui names
    // "hud" before that object appears, so the order of the objects does not limit who may refer
    // to whom.
    auto description = reader.ReadText(R"({"objects": [
        {"id": "gui", "components": [{"type": "GUIManager", "fields": {"HealthBars": ["hud"]}}]},
        {"id": "hud", "components": [{"type": "GEProgressBar", "fields": {"PlayerID": "Player1", "Delay": 0.4}}]},
        {"id": "hero", "components": [{"type": "GEHealthBar", "fields": {"HealthBarType": "Drawn",
            "Size": [2, 0.3], "AlwaysVisible": false, "FollowTargetMode": "Update",
            "ForegroundColor": {"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#00FF00", "time": 1}]}}}]},
        {"id": "keys", "components": [{"type": "Image"}, {"type": "ProcessOnPlatform", "fields": {"OnAwake": [
            {"target": "keys/ProcessOnPlatform", "operation": "DisableComponentOnMobilePlatform", "argument": "keys/Image"}]}}]},
        {"id": "stick", "components": [{"type": "Image"}, {"type": "ProcessOnPlatform", "fields": {"OnAwake": [
            {"target": "stick/ProcessOnPlatform", "operation": "DisableComponentOnOtherPlatform", "argument": "stick/Image"},
            {"target": "stick/ProcessOnPlatform", "operation": "DisableSelfOnOtherPlatform"}]}}]}
    ]})", "content/scenes/T.scene.json", "T", false, errors);
    // On failure the first reader error is printed; the check for an empty list keeps front() from
    // being called on nothing.
    ASSERT_TRUE(description) << (errors.empty() ? "" : errors.front());
    auto objects = platform::SceneBuilder::Build(*description, registry, TESMORA_CONTENT_DIR);
    // The objects come back in the order of the text, and the indexes 0 to 4 below rely on it.
    ASSERT_EQ(objects.size(), 5u);
    world.Step();

    auto* gui = objects[0]->GetComponent<GUIManager>();
    auto* hud = objects[1]->GetComponent<GEProgressBar>();
    ASSERT_EQ(gui->HealthBars.size(), 1u);
    // The authored id named an object, yet the list entry is that object's progress bar component.
    EXPECT_EQ(gui->HealthBars[0].Get(), hud);
    EXPECT_FLOAT_EQ(hud->Delay, 0.4f);
    auto* bar = objects[2]->GetComponent<GEHealthBar>();
    EXPECT_EQ(bar->Size, platform::Vector2(2.0f, 0.3f));
    EXPECT_FALSE(bar->AlwaysVisible);
    EXPECT_EQ(bar->FollowTargetMode, GameEngine::GEFollowTarget::Modes::Update);
    // The key at time 1 is #00FF00, which gives (0, 1, 0); with no alpha authored, the colour is
    // opaque.
    EXPECT_EQ(bar->ForegroundColor.Evaluate(1), platform::Color(0, 1, 0, 1));

    EXPECT_TRUE(objects[3]->GetComponent<platform::Image>()->IsEnabled()) << "the keys' picture stays on a desktop";
    // The stick's two operations act on different things, the first on the picture and the second
    // on the whole object, so each result is checked by itself.
    EXPECT_FALSE(objects[4]->GetComponent<platform::Image>()->IsEnabled());
    EXPECT_FALSE(objects[4]->ActiveSelf());
    platform::Touches::Current().SetSupported(wasTouch);
}

}  // namespace
