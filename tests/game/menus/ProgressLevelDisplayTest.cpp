// The level list and its lock displays on the shipped start menu: a level is offered (interactive, unlocked look)
// exactly when its wing and scene are open, the first open one gets the selection, and an item naming a scene the
// progress lacks is hidden with one error.

#include "game/menus/ProgressLevelDisplay.h"

#include <gtest/gtest.h>

#include "game/level/progress/ProgressManager.h"
#include "game/menus/EventSystemNavigation.h"
#include "game/menus/MenuReplayExpectations.h"
#include "game/menus/ProgressLockDisplay.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::ProgressLevelItemDisplay;
using GameEngine::ProgressManager;
using GameEngine::ProgressSceneDisplay;

class ProgressLevelDisplayTest : public tesmora::test::ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        GameEngine::RegisterMenuReplayExpectations();
        ASSERT_TRUE(Play("_StartMenu", "frames 2\n").empty());
        progress = ProgressManager::TryGetInstance();
        ASSERT_NE(progress, nullptr);
    }
    void TearDown() override {
        GameEngine::UnregisterMenuReplayExpectations();
        ShippedLevel::TearDown();
    }
    platform::GameObject* Find(const char* name) { return platform::replaywords::FindObject(world->Engine(), name); }
    // Shows the level list page (its display reads the progress each time it is shown).
    void ShowList() {
        GameEngine::EventSystemNavigation::TryGetInstance()->ShowMenu(
            Find("Level List")->GetComponent<GameEngine::EventSystemNavigationMenu>());
        world->StepSeconds(0.7f);
    }
    ProgressManager* progress = nullptr;
};

TEST_F(ProgressLevelDisplayTest, OnlyOpenLevelsAreOfferedAndTheFirstOpenOneIsSelected) {
    // The corridor done: the first wing and its first level opened.
    progress->Wings[1].WingUnlocked = true;
    progress->Wings[1].Scenes[0].LevelUnlocked = true;
    ShowList();
    struct Case {
        const char* Item;
        bool Offered;
    };
    const Case cases[] = {{"_StartCorridor", true}, {"Level_f_001", true}, {"Level_f_002", false}, {"Level_f_004", false}};
    for (const Case& c : cases) {
        platform::GameObject* item = Find(c.Item);
        ASSERT_NE(item, nullptr) << c.Item;
        EXPECT_TRUE(item->ActiveInHierarchy()) << c.Item;
        EXPECT_EQ(item->GetComponent<platform::Button>()->Interactable, c.Offered) << c.Item;
        // The lock display was set up when the list first started, from the same progress.
        const ProgressSceneDisplay* lock = item->GetComponent<ProgressSceneDisplay>();
        ASSERT_NE(lock, nullptr);
        EXPECT_FLOAT_EQ(lock->EffectAmount(), c.Offered ? 0.0f : 1.0f) << c.Item;
        EXPECT_EQ(lock->PreviewMaterial() != nullptr, !c.Offered) << c.Item;
        if (!c.Offered) {
            EXPECT_FLOAT_EQ(lock->PreviewMaterial()->GetFloat(GameEngine::ProgressLockDisplay::EffectAmountName), 1.0f);
            EXPECT_TRUE(Find((std::string(c.Item) + " Lock").c_str())->ActiveSelf()) << c.Item;
        }
    }
    EXPECT_EQ(Verdict("expect end selected _StartCorridor"), "holds");
}

TEST_F(ProgressLevelDisplayTest, AnItemNamingNoKnownSceneIsHiddenWithAnError) {
    platform::GameObject* item = Find("Level_f_004");
    ASSERT_NE(item, nullptr);
    item->GetComponent<ProgressLevelItemDisplay>()->SceneName = "Level_f_099";
    platform::LogCapture log;
    ShowList();
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "There is no scene with Wing:Wing_1, Scene:Level_f_099"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(ProgressLevelDisplayTest, ChoosingALevelLoadsItThroughTheLoadingScreen) {
    ShowList();
    Find("_StartCorridor")->GetComponent<platform::Button>()->Press();
    world->Step(3);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_Loading");
}

}  // namespace
