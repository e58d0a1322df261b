// The shipped ending holds together: the last level is the last scene of the last wing, its exit leads to the
// credits on the first completion, its scenario names what it needs, the librarian's lines end the scene, and the
// game manager's credits scene is the credits. Helpers merging more levels into the wing keep Level_f_025 last.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/dialogue/DialogueZone.h"
#include "game/level/GameManager.h"
#include "game/level/triggers/FinishLevel.h"
#include "game/level/triggers/FinishLevelCreditsCondition.h"
#include "game/scenarios/CreditsMenu.h"
#include "game/scenarios/CreditsScenario.h"
#include "game/scenarios/FinalLevelScenario.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "tests/support/ShippedLevel.h"

namespace {

using namespace GameEngine;

class FinalLevelContent : public tesmora::test::ShippedLevel {
protected:
    template <class T> T* Find() { return world->Engine().FindObjectOfType<T>(true); }
};

TEST_F(FinalLevelContent, TheLastLevelIsTheLastSceneOfTheLastWing) {
    std::ifstream in(std::filesystem::path(TESMORA_CONTENT_DIR) / "progress/Wings.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto wings = nlohmann::json::parse(text.str())["Wings"];
    ASSERT_FALSE(wings.empty());
    EXPECT_EQ(wings.back()["WingName"], "Wing_2");
    EXPECT_EQ(wings.back()["Scenes"].back()["SceneName"], "Level_f_025");
}

TEST_F(FinalLevelContent, ItsExitLeadsToTheCreditsAndItsScenarioHasWhatItNames) {
    ASSERT_TRUE(Play("Level_f_025", "frames 2\n").empty());
    const GameManager* game = GameManager::TryGetInstance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->CreditsScene, "_Credits");
    EXPECT_TRUE(platform::SceneManager::SceneExists(game->CreditsScene));

    FinishLevelCreditsCondition* condition = Find<FinishLevelCreditsCondition>();
    ASSERT_NE(condition, nullptr);
    const FinishLevel* exit = condition->GetComponent<FinishLevel>();
    ASSERT_NE(exit, nullptr) << "the condition points the exit on its own object";
    EXPECT_EQ(exit->LevelName, "_Credits") << "a fresh save: the first completion goes to the credits";

    const FinalLevelScenario* scenario = Find<FinalLevelScenario>();
    ASSERT_NE(scenario, nullptr);
    EXPECT_TRUE(platform::Templates::Exists(scenario->Librarian.Name));
    EXPECT_TRUE(platform::Templates::Exists(scenario->SpawnEffect.Name));
    ASSERT_FALSE(scenario->ReadBookParticles.empty());
    for (const auto& entry : scenario->ReadBookParticles) EXPECT_TRUE(entry.Particle.Get());
    const DialogueZone* voice = scenario->LibrarianDialogueZone.Get();
    ASSERT_NE(voice, nullptr);
    // Her last line must end the scene, or the player would stand stopped for good with nowhere to go.
    EXPECT_FALSE(voice->OnDialogueEnd.Empty());
}

TEST_F(FinalLevelContent, TheCreditsSceneCarriesItsScenarioAndMenu) {
    ASSERT_TRUE(Play("_Credits", "frames 2\n").empty());
    const CreditsScenario* credits = Find<CreditsScenario>();
    ASSERT_NE(credits, nullptr);
    EXPECT_NE(Find<CreditsMenu>(), nullptr);
    EXPECT_EQ(credits->FadeCanvasGroup.size(), 3u);
    for (const auto& card : credits->FadeCanvasGroup) EXPECT_TRUE(card.Get());
    EXPECT_TRUE(credits->CanvasContainer.Get() && credits->ScrollContent.Get() && credits->MadeByLayout.Get() &&
                credits->EndingLayout.Get());
}

}  // namespace
