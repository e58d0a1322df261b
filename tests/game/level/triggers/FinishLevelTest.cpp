// Level exits: one use completes the level (the notices on the bus in order), leads to the named scene or the
// next one in progress order (across wings; the start scene after the last), stores an entry point under the
// scene that loads, and sends a first completion to the credits when the level says so.

#include "game/level/triggers/FinishLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/FileManager.h"
#include "game/level/triggers/FinishLevelCreditsCondition.h"
#include "game/level/GameManager.h"
#include "game/level/triggers/GoToLevelEntryPoint.h"
#include "game/level/progress/ProgressManager.h"
#include "game/level/progress/ProgressWing.h"
#include "game/ui/GUIManager.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "tests/game/level/LevelTestScene.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace GameEngine;
using tesmora::test::LevelScene;

constexpr const char* Level = LevelScene::LevelName;        // the scene the exit stands in
constexpr const char* Other = LevelScene::OtherLevelName;
constexpr const char* Credits = LevelScene::CreditsName;
constexpr const char* Start = LevelScene::StartName;

ProgressScene Scene(const char* name, bool completed = false) {
    ProgressScene s;
    s.SceneName = name;
    s.LevelUnlocked = true;
    s.LevelCompleted = completed;
    return s;
}

// The level with its managers: a game manager naming the start and credits scenes (no loading scene, so the
// level manager loads its target directly), a progress list, a GUI manager (the leave fades the screen only
// with one) and a level manager without a player; the exit is a zone the player's body walks into.
class ExitScene {
public:
    static constexpr platform::Vector3 Inside{10.0f, 0.0f, 0.0f};

    explicit ExitScene(std::vector<ProgressWing> wings) {
        platform::AppData::SetOverride(_data.Path());
        {
            platform::Engine::CreationBatch batch(World.Engine());
            Game = &World.Create("Game").AddComponent<GameManager>();
            Game->StartScene = Start;
            Game->CreditsScene = Credits;
            Progress = &World.Create("Progress").AddComponent<ProgressManager>();
            Progress->Wings = std::move(wings);
            World.Create("GUI").AddComponent<GUIManager>();
        }
        World.MakeLevelManager(false);
        World.Step();
    }
    ~ExitScene() {
        FileManager::Flush();
        platform::AppData::Reset();
    }

    // An exit of type E that fires on entry for any player, even one without the button ability.
    template <class E>
    E& MakeExit(std::function<void(E&)> configure = {}, bool creditsCondition = false) {
        platform::Engine::CreationBatch batch(World.Engine());
        platform::GameObject& o = World.Create("Exit");
        o.GetTransform().SetPosition({Inside.x, 1.0f, 0.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {2.0f, 2.0f, 2.0f};
        box.IsTrigger = true;
        E& exit = o.AddComponent<E>();
        exit.AutoActivation = true;
        exit.RequiresButtonActivationAbility = false;
        if (configure) configure(exit);
        if (creditsCondition) o.AddComponent<FinishLevelCreditsCondition>();
        return exit;
    }

    // The player walks into the exit; the notices from then on are recorded.
    void UseExit() {
        Character& player = World.MakeBody(Character::CharacterTypes::Player, {0.0f, 0.0f, 0.0f}, "Player");
        World.Step(2);
        Notices.Clear();
        player.GetTransform().SetPosition(Inside);
        World.Step(1);
    }
    // Long enough for the level manager's outro (0.5 s) and the load.
    std::string SceneAfterLeaving() {
        World.StepSeconds(1.0f);
        return platform::SceneManager::ActiveSceneName();
    }

    tesmora::test::TempFolder _data;
    LevelScene World;
    tesmora::test::LevelNotices Notices;
    GameManager* Game = nullptr;
    ProgressManager* Progress = nullptr;
};

std::vector<ProgressWing> OneWing(std::vector<ProgressScene> scenes) {
    return {ProgressWing{"First", false, true, std::move(scenes)}};
}

TEST(FinishLevel, OneUseCompletesTheLevelWithTheNoticesInOrderAndLeads) {
    ExitScene scene(OneWing({Scene(Level), Scene(Other)}));
    FinishLevel& exit = scene.MakeExit<FinishLevel>([](FinishLevel& e) {
        e.LevelName = Other;
        e.UnlimitedActivations = false;
        e.MaxNumberOfActivations = 2;
    });
    scene.UseExit();
    EXPECT_EQ(scene.Notices.Words(),
              (std::vector<std::string>{"LevelComplete", "Save", "LevelEnd", "Save", "FadeIn"}));
    // One use is one activation, not two.
    EXPECT_EQ(exit.NumberOfActivationsLeft(), 1);
    // The progress manager heard the completion.
    EXPECT_TRUE(scene.Progress->GetScene(Level)->LevelCompleted);
    EXPECT_EQ(scene.SceneAfterLeaving(), Other);
}

TEST(FinishLevel, WithoutANameTheExitLeadsToTheNextSceneInProgressOrder) {
    struct Case {
        const char* Name;
        std::string LevelName;
        std::vector<ProgressWing> Wings;
        const char* Leads;
    };
    const Case cases[] = {
        {"next in the wing", "", OneWing({Scene(Level), Scene(Other)}), Other},
        {"last of a wing: first of the next", " \t",
         {ProgressWing{"First", false, true, {Scene(Other), Scene(Level)}},
          ProgressWing{"Second", false, false, {Scene(Credits), Scene(Start)}}},
         Credits},
        {"last of the game: the start scene", "", OneWing({Scene(Other), Scene(Level)}), Start},
        {"a name wins over the order", Credits, OneWing({Scene(Level), Scene(Other)}), Credits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExitScene scene(c.Wings);
        scene.MakeExit<FinishLevel>([&](FinishLevel& e) { e.LevelName = c.LevelName; });
        scene.UseExit();
        EXPECT_EQ(scene.SceneAfterLeaving(), c.Leads);
    }
}

TEST(FinishLevel, AnEntryPointIsStoredUnderTheSceneThatLoads) {
    struct Case {
        const char* Name;
        std::string LevelName;
        std::vector<ProgressScene> Scenes;
        const char* Loads;
    };
    const Case cases[] = {
        {"named", Other, {Scene(Level), Scene(Other)}, Other},
        {"blank: the next scene", "", {Scene(Level), Scene(Other)}, Other},
        {"blank at the end of the game: the start scene", "", {Scene(Other), Scene(Level)}, Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExitScene scene(OneWing(c.Scenes));
        scene.MakeExit<GoToLevelEntryPoint>([&](GoToLevelEntryPoint& e) {
            e.LevelName = c.LevelName;
            e.PointOfEntryIndex = 1;
            e.FacingDirection = Character::FacingDirections::Left;
        });
        scene.UseExit();
        const PointsOfEntryStorage* entry = scene.Game->GetPointsOfEntry(c.Loads);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->PointOfEntryIndex, 1);
        EXPECT_EQ(entry->FacingDirection, Character::FacingDirections::Left);
        EXPECT_EQ(scene.Game->GetPointsOfEntry(""), nullptr);
        EXPECT_EQ(scene.SceneAfterLeaving(), c.Loads);
    }
}

TEST(FinishLevel, TheCreditsConditionSendsOnlyTheFirstCompletionToTheCredits) {
    struct Case {
        bool CompletedBefore;
        const char* Leads;
    };
    for (const Case& c : {Case{false, Credits}, Case{true, Other}}) {
        SCOPED_TRACE(c.CompletedBefore);
        ExitScene scene(OneWing({Scene(Level, c.CompletedBefore), Scene(Start)}));
        scene.MakeExit<FinishLevel>([](FinishLevel& e) { e.LevelName = Other; }, true);
        scene.UseExit();
        EXPECT_EQ(scene.SceneAfterLeaving(), c.Leads);
    }
}

}  // namespace
