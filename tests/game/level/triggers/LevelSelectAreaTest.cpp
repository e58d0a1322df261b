// Level select areas: shown only for a level of the progress list (by global index or name), a particle
// effect spawned once and replayed on every entry, and a load of the area's level that completes nothing.

#include "game/level/triggers/LevelSelectArea.h"
#include "game/tutorials/GeneralTutorialView.h"
#include "game/tutorials/TapTutorialView.h"
#include "platform/ui/OpacityGroup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/core/FileManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/level/progress/ProgressWing.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "tests/game/level/LevelTestScene.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace GameEngine;
using tesmora::test::LevelScene;

// The constructor builds the template's file name from this and the effect test puts the same name
// in ParticleOnEnter.Name, so the two stay in step.
constexpr const char* EffectTemplate = "AreaSparkle";
// The effect's authored turn, which the spawned copy keeps.
const platform::Quaternion EffectRotation = platform::Quaternion::Euler(0.0f, 90.0f, 0.0f);

// Only the name and the unlocked flag are set. LevelCompleted keeps its default, which the last
// check of the loading test relies on.
ProgressScene Scene(const char* name) {
    ProgressScene s;
    s.SceneName = name;
    s.LevelUnlocked = true;
    return s;
}

// The selection scene: two wings (global order LevelTest, LevelOther, CreditsTest), a level manager, and one
// area under a parent spot with a hidden number beside it.
class LevelSelectAreaTest : public ::testing::Test {
protected:
    // The data folder is redirected before any component is created, so nothing made below starts
    // out on the ordinary one. World is a member and already stands when this body runs.
    LevelSelectAreaTest() {
        platform::AppData::SetOverride(_data.Path());
        // The stream is a temporary that closes at the end of the statement, so the template is
        // complete on disk before an area can ask for it.
        std::ofstream(platform::ContentFolder::Root() / "templates" / (std::string(EffectTemplate) + ".template.json"))
            << R"({"objects": [{"id": "fx", "rotation": [0, 90, 0], "components": [
                 {"type": "ParticleSystem", "fields": {"Settings": {"Looping": true, "RateOverTime": 10}}}]}]})";
        {
            // Objects made inside a batch wake when it ends. The block therefore closes only after
            // Wings is filled, and the manager never wakes with an empty list.
            platform::Engine::CreationBatch batch(World.Engine());
            Progress = &World.Create("Progress").AddComponent<ProgressManager>();
            // Global indexes run on across wings: First holds 0 and 1, Second holds 2, so 3 is the
            // first index that finds nothing.
            Progress->Wings = {ProgressWing{"First", false, true, {Scene(LevelScene::LevelName),
                                                                    Scene(LevelScene::OtherLevelName)}},
                               ProgressWing{"Second", false, false, {Scene(LevelScene::CreditsName)}}};
        }
        World.MakeLevelManager(false);
        World.Step();
    }
    // The flush has to come before the reset, so that pending writes go out while the override
    // still points at the temporary folder. The folder itself still exists here, because members
    // are destroyed after this body.
    ~LevelSelectAreaTest() override {
        FileManager::Flush();
        platform::AppData::Reset();
    }

    // Builds a fresh spot, number and area and points Spot and Number at them, so an earlier
    // area's objects must be destroyed by the caller first. The batch ends on return, which means
    // `configure` sets the fields before the area wakes.
    LevelSelectArea& MakeArea(const std::function<void(LevelSelectArea&)>& configure) {
        platform::Engine::CreationBatch batch(World.Engine());
        Spot = &World.Create("Spot");
        Number = &World.Create("Number");
        // The number starts inactive, so a test that finds it active knows the area switched it
        // on.
        Number->SetActive(false);
        platform::GameObject& o = World.Create("Area");
        o.GetTransform().SetParent(&Spot->GetTransform());
        // Away from the origin on purpose: an effect left at the origin would be 5 units off (3,
        // 0, 4) and fail the distance check.
        o.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.IsTrigger = true;
        LevelSelectArea& area = o.AddComponent<LevelSelectArea>();
        area.NumberContainer = Number;
        configure(area);
        return area;
    }

    // Declared first and so destroyed last, which keeps the folder in place until World is gone.
    tesmora::test::TempFolder _data;
    LevelScene World;
    tesmora::test::LevelNotices Notices;
    ProgressManager* Progress = nullptr;
    platform::GameObject* Spot = nullptr;
    platform::GameObject* Number = nullptr;
};

TEST_F(LevelSelectAreaTest, AnAreaIsShownOnlyForALevelOfTheList) {
    struct Case {
        const char* Name;
        bool ByIndex;
        int Index;
        const char* LevelName;
        const char* Finds;  // "" when hidden
    };
    // The cases also keep the two ways of finding a level apart. "no index" carries a valid name
    // that must not be used instead, and "by name" carries index 0, which would give LevelTest if
    // it were read.
    const Case cases[] = {
        {"first index", true, 0, "", LevelScene::LevelName},
        {"an index in the second wing", true, 2, "", LevelScene::CreditsName},
        {"an index beyond the last scene", true, 3, "", ""},
        {"no index", true, -1, LevelScene::OtherLevelName, ""},
        {"by name", false, 0, LevelScene::OtherLevelName, LevelScene::OtherLevelName},
        {"an unknown name", false, 0, "Nowhere", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LevelSelectArea& area = MakeArea([&](LevelSelectArea& a) {
            a.FindLevelWithIndex = c.ByIndex;
            a.LevelIndex = c.Index;
            a.LevelName = c.LevelName;
        });
        World.Step();
        const bool shown = *c.Finds != '\0';
        // The area hides through its parent, so the spot is what is checked here, along with the
        // number that stands outside that parent.
        EXPECT_EQ(Spot->ActiveSelf(), shown);
        EXPECT_EQ(Number->ActiveSelf(), shown);
        // This must stop the test on a mismatch, since the next check reads through the pointer.
        ASSERT_EQ(area.Scene() != nullptr, shown);
        if (shown) {
            EXPECT_EQ(area.Scene()->SceneName, c.Finds);
        }
        // Destroying the spot takes the area below it along, but the number has no parent and
        // needs its own call. The step lets both go before the next case builds its objects.
        platform::GameObject::Destroy(*Spot);
        platform::GameObject::Destroy(*Number);
        World.Step();
    }
}

TEST_F(LevelSelectAreaTest, EnteringTwiceSpawnsTheEffectOnceAndPlaysItTwice) {
    LevelSelectArea& area = MakeArea([](LevelSelectArea& a) {
        a.LevelIndex = 1;
        a.ParticleOnEnter.Name = EffectTemplate;
    });
    World.Step();
    platform::GameObject& visitor = World.Create("Visitor");
    auto& box = visitor.AddComponent<platform::BoxCollider>();

    // The callbacks are called directly here, with no trigger pass, so the visitor's position does
    // not matter.
    area.OnTriggerEnter(box);
    platform::ParticleSystem* effect = area.SpawnedParticles();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    platform::Transform& placed = effect->GetTransform();
    EXPECT_EQ(placed.Parent(), &area.GetTransform());
    EXPECT_LT(platform::Vector3::Distance(placed.Position(), area.GetTransform().Position()), 1e-4f);
    // A copy that dropped the template's turn would be 90 degrees off and fail.
    EXPECT_LT(platform::Quaternion::Angle(placed.Rotation(), EffectRotation), 0.01f);

    area.OnTriggerExit(box);
    EXPECT_FALSE(effect->IsPlaying());
    area.OnTriggerEnter(box);
    EXPECT_EQ(area.SpawnedParticles(), effect);
    EXPECT_TRUE(effect->IsPlaying());
    // A second copy would raise this to 2 even if SpawnedParticles still returned the first.
    EXPECT_EQ(area.GetTransform().ChildCount(), 1);
}

TEST_F(LevelSelectAreaTest, GoingToTheLevelLoadsItWithoutCompletingAnything) {
    LevelSelectArea& area = MakeArea([](LevelSelectArea& a) { a.LevelIndex = 1; });
    World.Step();
    // Drops the notices sent while the scene started, so the counts below belong to GotoLevel
    // alone.
    Notices.Clear();
    area.GotoLevel();
    EXPECT_EQ(Notices.Count("LevelComplete"), 0);
    EXPECT_EQ(Notices.Count("LevelEnd"), 1);
    // The scene change needs time to run, so the active scene is read only after a second of
    // frames.
    World.StepSeconds(1.0f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), LevelScene::OtherLevelName);
    // Progress is read after the load, so this relies on the manager outliving the scene change.
    EXPECT_FALSE(Progress->GetScene(LevelScene::LevelName)->LevelCompleted);
}

TEST_F(LevelSelectAreaTest, StandingInAnAreaShowsTheTapHintAndLeavingItHidesIt) {
    GameEngine::TapTutorialView* tap = nullptr;
    {
        platform::Engine::CreationBatch batch(World.Engine());
        platform::GameObject& hints = World.Create("Tap Hint");
        hints.AddComponent<platform::OpacityGroup>();
        GameEngine::GeneralTutorialView& view = hints.AddComponent<GameEngine::GeneralTutorialView>();
        // The view must not start its own timer, or the counter could move without the area.
        view.StartTimerOnStart = false;
        view.Tutorials = {GameEngine::TutorialViewSettings{0.5f, 3.0f, "Tutorial_TapToEnter"}};
        tap = &hints.AddComponent<GameEngine::TapTutorialView>();
        tap->ShowImmediatelyBelowSceneIndex = 0;   // always after the delay, so the areas are counted
    }
    LevelSelectArea& area = MakeArea([](LevelSelectArea& a) { a.LevelIndex = 1; });
    World.Step();
    platform::GameObject& visitor = World.Create("Visitor");
    auto& box = visitor.AddComponent<platform::BoxCollider>();
    // Counted from a baseline, so only the change matters: entering takes it from n to n + 1 and
    // leaving takes it back to n.
    const int before = tap->ShowCounter();
    area.OnTriggerEnter(box);
    EXPECT_EQ(tap->ShowCounter(), before + 1);
    area.OnTriggerExit(box);
    EXPECT_EQ(tap->ShowCounter(), before);
}

}  // namespace
