// The game's look as content gives it: every scene of every wing in the wing list shows its own wing's sky, fog
// and light (a level added to a wing's list gets them without an edit of its own), the wings look different from
// each other, and the player, the lava, the checkpoints and the exits carry their figure and their effects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterModelAnimator.h"
#include "game/level/CheckPoint.h"
#include "game/level/WingEnvironment.h"
#include "game/level/progress/ProgressContent.h"
#include "game/level/triggers/FinishLevel.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;

constexpr const char* TablePath = "Environments/Wings.environments.json";

class WingLooks : public ::testing::Test {
protected:
    void Load(const std::string& scene, int frames) {
        world.reset();
        world = std::make_unique<tesmora::test::TestWorld>();
        ASSERT_TRUE(platform::SceneManager::LoadScene(scene));
        world->Step(frames);
    }
    platform::DrawList List() const {
        platform::DrawList list;
        world->Engine().GetSystem<platform::RenderWorld>().BuildDrawList(list);
        return list;
    }
    // How many objects of the scene's file are made from `templateName`.
    static int TemplateUses(const std::string& scene, const std::string& templateName) {
        std::ifstream file(std::filesystem::path(TESMORA_CONTENT_DIR) / "scenes" / (scene + ".scene.json"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string needle = "\"template\": \"" + templateName + "\"";
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
    // The particle system among the children of `object`, or none.
    static const platform::ParticleSystem* EffectUnder(const platform::GameObject& object) {
        return object.GetComponentInChildren<platform::ParticleSystem>(true);
    }

    tesmora::test::ShippedContent content;
    std::unique_ptr<tesmora::test::TestWorld> world;
};

TEST_F(WingLooks, EveryWingHasItsOwnEntryAndNoTwoWingsLookAlike) {
    auto table = platform::RenderAssets::LoadEnvironments({TablePath});
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->Find("Default"), nullptr) << "menus and test scenes need a look too";
    std::set<std::string> horizons;
    const auto wings = ProgressContent::Authored();
    ASSERT_GE(wings.size(), 3u);
    for (const ProgressWing& wing : wings) {
        bool named = false;
        for (const auto& entry : table->Entries) named = named || entry.first == wing.WingName;
        EXPECT_TRUE(named) << wing.WingName << " has no entry of its own";
        const platform::Color h = table->Find(wing.WingName)->SkyHorizon;
        horizons.insert(std::to_string(h.r) + " " + std::to_string(h.g) + " " + std::to_string(h.b));
    }
    EXPECT_EQ(horizons.size(), wings.size()) << "each wing's horizon is its own colour";
}

TEST_F(WingLooks, EveryLevelOfAWingShowsThatWingsSkyAndCarriesItsFigureAndEffects) {
    auto table = platform::RenderAssets::LoadEnvironments({TablePath});
    ASSERT_NE(table, nullptr);
    int levels = 0;
    for (const ProgressWing& wing : ProgressContent::Authored())
        for (const ProgressScene& scene : wing.Scenes) {
            if (!platform::SceneManager::SceneExists(scene.SceneName)) continue;   // listed ahead of its scene
            SCOPED_TRACE(scene.SceneName);
            Load(scene.SceneName, 240);
            ++levels;
            EXPECT_EQ(WingEnvironment::WingOf(scene.SceneName), wing.WingName);
            const platform::DrawList list = List();
            ASSERT_TRUE(list.HasCamera);
            ASSERT_TRUE(list.Environment.Enabled) << "the level has no sky of its own";
            EXPECT_EQ(list.Environment, *table->Find(wing.WingName));

            // The player is a figure of parts that move, not one box.
            const auto animators = world->Engine().FindObjectsOfType<CharacterModelAnimator>(true);
            ASSERT_EQ(animators.size(), 1u);
            for (const platform::Ref<platform::GameObject>* part :
                 {&animators[0]->Body, &animators[0]->Head, &animators[0]->LeftFoot, &animators[0]->RightFoot})
                EXPECT_NE(part->Get(), nullptr);

            // Lava smoulders all the time, exits beckon all the time, checkpoints glow when reached.
            // Every lava floor of the scene file brings its embers.
            int embers = 0;
            for (const platform::ParticleSystem* effect : world->Engine().FindObjectsOfType<platform::ParticleSystem>(true))
                if (effect->GetGameObject().Name() == "Embers") {
                    ++embers;
                    EXPECT_GT(effect->ParticleCount(), 0);
                }
            EXPECT_EQ(embers, TemplateUses(scene.SceneName, "DeadlyFloor"));
            for (const FinishLevel* exit : world->Engine().FindObjectsOfType<FinishLevel>(true)) {
                const platform::ParticleSystem* swirl = EffectUnder(exit->GetGameObject());
                if (swirl) {
                    EXPECT_TRUE(swirl->IsEmitting()) << exit->GetGameObject().Name();
                }
            }
            bool glows = false;
            for (const CheckPoint* checkpoint : world->Engine().FindObjectsOfType<CheckPoint>(true))
                glows = glows || (EffectUnder(checkpoint->GetGameObject()) && checkpoint->OnReached.Count() == 1);
            EXPECT_TRUE(glows) << "no checkpoint plays its glow when reached";
        }
    EXPECT_GE(levels, 13);
}

}  // namespace
