// The health bar over a character: the drawn bar's parts and follower, showing only after hits, the final hide
// with its death copy, the template kind, and the character's health driving it and the HUD bar of its player.

#include "game/ui/GEHealthBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/Health.h"
#include "game/ui/GEProgressBar.h"
#include "game/ui/GUIManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::Character;
using GameEngine::GEHealthBar;
using GameEngine::GEProgressBar;
using GameEngine::GUIManager;
using GameEngine::Health;
using platform::Color;
using platform::GameObject;
using platform::Vector3;

// Tests get a started bar from MakeBar, drive it with UpdateBar and world steps, then look at the
// drawn object and its progress bar. Only the progress value can be read straight after an update;
// following, showing and hiding need frames to run.
class GEHealthBarTest : public ::testing::Test {
protected:
    // A character-less object carrying a bar; `configure` runs before it starts.
    GEHealthBar& MakeBar(const std::function<void(GEHealthBar&)>& configure = {}) {
        GameObject* hero = nullptr;
        GEHealthBar* bar = nullptr;
        {
            // The batch holds back the start of what is created inside it until the scope closes,
            // so configure can still set fields the bar reads as it starts. Stepping has to wait
            // until after the scope.
            platform::Engine::CreationBatch batch(World.Engine());
            hero = &World.Create("Hero");
            hero->GetTransform().SetPosition({2, 0, 3});
            bar = &hero->AddComponent<GEHealthBar>();
            if (configure) configure(*bar);
        }
        World.Step();
        return *bar;
    }
    // Compares whole names, so counting "HealthBar" leaves out parts such as "HealthBar Border".
    int CountNamed(const std::string& name) const {
        int n = 0;
        World.Engine().ForEachObject([&](GameObject& o) { n += o.Name() == name ? 1 : 0; });
        return n;
    }
    // False also when there is no bar object at all. It reads the object's own active flag, which
    // is enough for a drawn bar because that has no parent to hide it.
    static bool Shown(const GEHealthBar& bar) { return bar.BarObject() && bar.BarObject()->ActiveSelf(); }

    // Declared before World, so it is built first and destroyed last: the content is there for as
    // long as the world is.
    tesmora::test::ShippedContent Content;
    // Mutable so that the const CountNamed can walk the engine's objects.
    mutable tesmora::test::TestWorld World;
};

TEST_F(GEHealthBarTest, ADrawnBarIsItsOwnWorldCanvasOfFourPartsThatFollowsTheCharacter) {
    GEHealthBar& bar = MakeBar([](GEHealthBar& b) { b.Size = {2.0f, 0.4f}; });
    GameObject* drawn = bar.BarObject();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Name(), "HealthBar");
    EXPECT_EQ(drawn->GetTransform().Parent(), nullptr) << "a drawn bar follows the character, it is not its child";
    auto* canvas = drawn->GetComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode, platform::CanvasRenderMode::WorldSpace);
    EXPECT_EQ(canvas->Size(), platform::Vector2(2.0f, 0.4f));
    // Back to front, so the foreground draws on top.
    std::vector<std::string> parts;
    for (platform::Transform* child : drawn->GetTransform().Children()) parts.push_back(child->GetGameObject().Name());
    EXPECT_EQ(parts, (std::vector<std::string>{"HealthBar Border", "HealthBar Background",
                                               "HealthBar Delayed Foreground", "HealthBar Foreground"}));
    ASSERT_NE(bar.ProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(bar.ProgressBar()->BarProgress(), 1.0f) << "a bar starts full";

    bar.GetTransform().SetPosition({-4, 1, 0});
    // The bar takes its new place when a frame runs, so the position is read after a step. The
    // height is the character's 1 plus the offset's 1, which makes 2.
    World.Step();
    const Vector3 at = drawn->GetTransform().Position();
    EXPECT_NEAR(at.x, -4.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);   // the default offset lifts it one unit
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);

    // The drawn bar has no parent, so destroying the character does not take it along through the
    // hierarchy; the component has to remove it itself.
    GameObject::Destroy(bar.GetGameObject());
    World.Step();
    EXPECT_EQ(CountNamed("HealthBar"), 0) << "the drawn bar goes with its character";
}

TEST_F(GEHealthBarTest, ThePartsTakeTheirGradientsColourAtTheBarsProgress) {
    const Color empty(1, 0, 0, 1), full(0, 1, 0, 1);
    GEHealthBar& bar = MakeBar([&](GEHealthBar& b) {
        b.ForegroundColor = platform::Gradient::Blend(empty, full);
        // A bump tints the foreground, which would hide the gradient's colour.
        b.BumpScaleOnChange = false;
    });
    bar.UpdateBar(25, 0, 100, true);
    World.Step();
    // Child 3 is the foreground, the last of the four parts in back-to-front order. At 25 of 100
    // the blend is a quarter of the way from red to green: (0.75, 0.25, 0, 1).
    auto* foreground = bar.BarObject()->GetTransform().Children()[3]->GetGameObject().GetComponent<platform::Image>();
    EXPECT_EQ(foreground->Color, Color::Lerp(empty, full, 0.25f));
}

TEST_F(GEHealthBarTest, ABarNotAlwaysVisibleShowsOnlyForAWhileAfterAHitThatAsksForIt) {
    GEHealthBar& bar = MakeBar([](GEHealthBar& b) { b.AlwaysVisible = false; });
    EXPECT_FALSE(Shown(bar));
    bar.UpdateBar(8, 0, 10, false);   // a heal or a reset: no reason to show
    World.Step();
    EXPECT_FALSE(Shown(bar));
    bar.UpdateBar(6, 0, 10, true);
    World.Step();
    EXPECT_TRUE(Shown(bar));
    // With the single step after the hit this makes about 0.92 s, still inside the one second; the
    // next 0.2 s brings it to about 1.12 s, past the end.
    World.StepSeconds(0.9f);
    EXPECT_TRUE(Shown(bar)) << "DisplayDurationOnHit is 1 s";
    World.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(bar));
}

TEST_F(GEHealthBarTest, ADrawnBarHidesWhileItsCharacterIsPutAway) {
    struct Case {
        bool AlwaysVisible;
        bool ShownAgain;   // when the character comes back
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.AlwaysVisible ? "always visible" : "shown after hits");
        GEHealthBar& bar = MakeBar([&](GEHealthBar& b) { b.AlwaysVisible = c.AlwaysVisible; });
        // The hit makes the bar that is not always visible show too, so both cases start from a
        // visible bar.
        bar.UpdateBar(3, 0, 10, true);
        World.Step();
        ASSERT_TRUE(Shown(bar));
        bar.GetGameObject().SetActive(false);
        World.Step();
        EXPECT_FALSE(Shown(bar)) << "a bar must not float where a dead character was";
        // Only a few frames have passed since the hit, far less than the display time, yet the bar
        // shown after hits stays hidden: being put away ends its showing instead of pausing it.
        bar.GetGameObject().SetActive(true);
        World.Step();
        EXPECT_EQ(Shown(bar), c.ShownAgain);
    }
}

TEST_F(GEHealthBarTest, ReachingZeroCopiesTheDeathTemplatePerUpdateAndHidesTheBarForGoodAfterTheDelay) {
    GEHealthBar& bar = MakeBar([](GEHealthBar& b) { b.InstantiatedOnDeath = {"DeathBurst"}; });
    bar.UpdateBar(0, 0, 10, true);
    // The second update at zero makes a second copy; there is no check for an earlier death. The
    // copies carry the template's name, which is how they are counted.
    bar.UpdateBar(0, 0, 10, true);
    EXPECT_EQ(CountNamed("DeathBurst"), 2);
    EXPECT_TRUE(bar.FinalHideStarted());
    World.StepSeconds(0.9f);
    EXPECT_TRUE(Shown(bar)) << "HideBarAtZeroDelay is 1 s";
    World.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(bar));
    // A value above zero that asks to be shown would normally bring the bar up. After the final
    // hide it must not.
    bar.UpdateBar(5, 0, 10, true);
    World.StepSeconds(0.5f);
    EXPECT_FALSE(Shown(bar)) << "after the final hide the bar stays hidden";
}

TEST_F(GEHealthBarTest, ATemplateBarWithoutATemplateWarnsOnceAndShowsNothing) {
    // Capturing starts before the bar is made, so a warning given while it starts is counted as
    // well. The count of one then covers the start, an update and all the frames after it.
    platform::LogCapture log;
    GEHealthBar& bar = MakeBar([](GEHealthBar& b) { b.HealthBarType = GEHealthBar::HealthBarTypes::Template; });
    bar.UpdateBar(3, 0, 10, true);
    World.Step(10);
    EXPECT_EQ(bar.ProgressBar(), nullptr);
    EXPECT_EQ(CountNamed("HealthBar"), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "\"Hero\""));
}

TEST_F(GEHealthBarTest, ATemplateBarIsACopyUnderTheCharacter) {
    GEHealthBar& bar = MakeBar([](GEHealthBar& b) {
        b.HealthBarType = GEHealthBar::HealthBarTypes::Template;
        b.HealthBarTemplate = {"GUI/HUDHealthBar"};
    });
    ASSERT_NE(bar.ProgressBar(), nullptr);
    EXPECT_EQ(bar.BarObject()->Name(), "HealthBar");
    // Unlike a drawn bar, the copy is a child of the character and so moves and hides with it
    // through the hierarchy.
    EXPECT_EQ(bar.BarObject()->GetTransform().Parent(), &bar.GetTransform());
    EXPECT_FLOAT_EQ(bar.ProgressBar()->BarProgress(), 1.0f);
}

// A player character with health and a bar over its head, and a HUD whose bars belong to players 1 and 2.
class HealthDrivesBarsTest : public GEHealthBarTest {
protected:
    HealthDrivesBarsTest() {
        platform::Engine::CreationBatch batch(World.Engine());
        Gui = &World.CreateWith<GUIManager>("GUI");
        for (int i = 0; i < 3; ++i) {
            Hud[i] = &World.CreateWith<GEProgressBar>("HUD Bar " + std::to_string(i));
            // Bars 0 and 2 belong to Player1 and bar 1 to Player2. Bar 2 stands last in the
            // manager's list, so it moves only if the loop gets past both the empty entry and the
            // other player's bar.
            Hud[i]->PlayerID = i == 1 ? "Player2" : "Player1";
        }
        // An empty entry in the middle must not stop the bars after it.
        Gui->HealthBars = {Hud[0], nullptr, Hud[1], Hud[2]};
    }
    // Health is added before the bar and both start when the batch closes. The new bar is left in
    // Bar, and the returned health is what the tests act on.
    Health& MakeCharacter(Character::CharacterTypes type) {
        Health* health = nullptr;
        {
            platform::Engine::CreationBatch batch(World.Engine());
            GameObject& o = World.Create("Hero");
            auto& character = o.AddComponent<Character>();
            character.CharacterType = type;
            // Set for AI characters too, so in that test only the character type can keep
            // Player1's HUD bars still.
            character.PlayerID = "Player1";
            health = &o.AddComponent<Health>();
            health->InitialHealth = health->MaximumHealth = 10;
            Bar = &o.AddComponent<GEHealthBar>();
            Bar->BumpScaleOnChange = false;
        }
        World.Step();
        return *health;
    }
    GUIManager* Gui = nullptr;
    GEProgressBar* Hud[3] = {};
    GEHealthBar* Bar = nullptr;
};

TEST_F(HealthDrivesBarsTest, DamageAndHealingMoveTheCharactersBarAndItsPlayersHudBars) {
    Health& health = MakeCharacter(Character::CharacterTypes::Player);
    // 10 - 3 leaves 7 of 10, so 0.7. The progress value changes within the call, so no step is
    // needed before reading it; healing 2 then gives 9 of 10.
    health.Damage(3, nullptr, 0, 0);
    EXPECT_FLOAT_EQ(Bar->ProgressBar()->BarProgress(), 0.7f);
    EXPECT_FLOAT_EQ(Hud[0]->BarProgress(), 0.7f);
    EXPECT_FLOAT_EQ(Hud[2]->BarProgress(), 0.7f);
    EXPECT_FLOAT_EQ(Hud[1]->BarProgress(), 0.0f) << "another player's bar is left alone";
    health.GetHealth(2, nullptr);
    EXPECT_FLOAT_EQ(Bar->ProgressBar()->BarProgress(), 0.9f);
    EXPECT_FLOAT_EQ(Hud[2]->BarProgress(), 0.9f);
    // The foreground shrinks towards the new value over the next frames.
    World.StepSeconds(0.5f);
    GameObject* foreground = Bar->ProgressBar()->ForegroundBar.Get();
    ASSERT_NE(foreground, nullptr);
    EXPECT_NEAR(foreground->GetTransform().LocalScale().x, 0.9f, 1e-3f);
}

TEST_F(HealthDrivesBarsTest, AHealthThatStartsFirstIsNotOverwrittenByTheBarStartingFull) {
    // The health component comes before the bar on the object, so it starts first and reports 4 of 10.
    Health* health = nullptr;
    {
        platform::Engine::CreationBatch batch(World.Engine());
        GameObject& o = World.Create("Wounded");
        health = &o.AddComponent<Health>();
        health->InitialHealth = 4;
        health->MaximumHealth = 10;
        Bar = &o.AddComponent<GEHealthBar>();
    }
    World.Step();
    ASSERT_NE(Bar->ProgressBar(), nullptr);
    // A bar that set itself full after the health's report would read 1 here instead of 4 / 10.
    EXPECT_FLOAT_EQ(Bar->ProgressBar()->BarProgress(), 0.4f);
}

TEST_F(HealthDrivesBarsTest, ANonPlayerCharacterMovesOnlyItsOwnBar) {
    Health& health = MakeCharacter(Character::CharacterTypes::AI);
    health.Damage(5, nullptr, 0, 0);
    EXPECT_FLOAT_EQ(Bar->ProgressBar()->BarProgress(), 0.5f);
    // The HUD bars begin at 0 and nothing else updates them, so 0 means the damage never reached
    // them.
    for (GEProgressBar* hud : Hud) EXPECT_FLOAT_EQ(hud->BarProgress(), 0.0f);
}

}  // namespace
