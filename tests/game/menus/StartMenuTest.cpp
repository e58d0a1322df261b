// Where the start menu's Start leads with the progress as it stands: a new game goes into the first scene of the
// first wing, a game past it to the level selection.

#include "game/menus/StartMenu.h"

#include <gtest/gtest.h>

#include "game/level/progress/ProgressManager.h"
#include "game/menus/ApplicationQuit.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::ProgressManager;
using GameEngine::StartMenu;

class StartMenuTest : public tesmora::test::ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        ASSERT_TRUE(Play("_StartMenu", "frames 2\n").empty());
        progress = ProgressManager::TryGetInstance();
        ASSERT_NE(progress, nullptr);
        ASSERT_GE(progress->Wings.size(), 2u);  // the cases below use the first two wings
    }
    ProgressManager* progress = nullptr;
};

TEST_F(StartMenuTest, ANewGameStartsInTheFirstSceneOfTheFirstWing) {
    EXPECT_EQ(StartMenu::StartGameScene(), "_StartCorridor");
}

TEST_F(StartMenuTest, AGamePastTheFirstSceneOpensTheLevelSelection) {
    struct Case {
        const char* Why;
        int Wing;
        int Scene;
    };
    // The first scene of the second wing (wing index 1), or a second scene of a wing (scene index 1).
    const Case cases[] = {{"a later wing", 1, 0}, {"a later scene of that wing", 1, 1}};
    for (const Case& c : cases) {
        progress->Wings[static_cast<size_t>(c.Wing)].WingUnlocked = true;
        progress->Wings[static_cast<size_t>(c.Wing)].Scenes[static_cast<size_t>(c.Scene)].LevelUnlocked = true;
        EXPECT_EQ(StartMenu::StartGameScene(), "_LevelSelect") << c.Why;
    }
}

TEST_F(StartMenuTest, StartGameGoesThroughTheLoadingScreen) {
    StartMenu* menu = platform::replaywords::FindObject(world->Engine(), "Start Menu")->GetComponent<StartMenu>();
    ASSERT_NE(menu, nullptr);
    menu->StartGame();
    world->Step(3);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "_Loading");
}

TEST_F(StartMenuTest, QuitDarkensTheScreenOverTheMusicFadeAndOnlyThenEndsTheGame) {
    StartMenu* menu = platform::replaywords::FindObject(world->Engine(), "Start Menu")->GetComponent<StartMenu>();
    ASSERT_NE(menu, nullptr);
    GameEngine::ApplicationQuit::Clear();
    menu->QuitGame();
    // The background music's MusicFadeDuration is 1 s in the shipped managers.
    world->StepSeconds(0.9f);
    EXPECT_FALSE(GameEngine::ApplicationQuit::Requested());
    EXPECT_EQ(Verdict("expect end screen dark"), "holds");
    world->StepSeconds(0.2f);
    EXPECT_TRUE(GameEngine::ApplicationQuit::Requested());
    GameEngine::ApplicationQuit::Clear();
}

}  // namespace
