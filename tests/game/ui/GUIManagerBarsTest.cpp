// The GUI manager's bar operations: bars picked by player, the fuel and ammunition walks stopping at the first
// empty entry (the health walk skips it), switching bars on and off, and the ammunition text.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/AmmoDisplay.h"
#include "game/ui/GEProgressBar.h"
#include "game/ui/GUIManager.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Label.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::AmmoDisplay;
using GameEngine::GEProgressBar;
using GameEngine::GUIManager;

// Builds one GUI manager with three fuel bars and three ammunition displays. The manager's lists
// start unfilled, so each test decides where the empty entries stand and which bars come after
// them.
class GUIManagerBarsTest : public ::testing::Test {
protected:
    GUIManagerBarsTest() {
        platform::Engine::CreationBatch batch(World.Engine());
        Gui = &World.CreateWith<GUIManager>("GUI");
        for (int i = 0; i < 3; ++i) {
            Fuel[i] = &World.CreateWith<GEProgressBar>("Fuel " + std::to_string(i));
            Fuel[i]->PlayerID = "Player1";
            Ammo[i] = &World.CreateWith<AmmoDisplay>("Ammo " + std::to_string(i));
            Ammo[i]->PlayerID = "Player1";
            // The label sits on the display's own object, so a test can read what the manager
            // wrote through TextDisplay.
            Ammo[i]->TextDisplay = &Ammo[i]->GetGameObject().AddComponent<platform::Label>();
        }
        // One bar belongs to another player, so a walk that ignored PlayerID would show up as a
        // change on this bar.
        Fuel[1]->PlayerID = "Player2";
    }
    tesmora::test::TestWorld World;
    GUIManager* Gui = nullptr;
    GEProgressBar* Fuel[3] = {};
    AmmoDisplay* Ammo[3] = {};
};

TEST_F(GUIManagerBarsTest, TheFuelWalkStopsAtTheFirstEmptyEntry) {
    // The last bar is Player1's too, so only the empty entry before it can keep it at zero.
    Gui->JetPackBars = {Fuel[0], Fuel[1], nullptr, Fuel[2]};
    // The progress is the value's share of the range: 3 between 0 and 4 gives 0.75.
    Gui->UpdateJetpackBar(3, 0, 4, "Player1");
    EXPECT_FLOAT_EQ(Fuel[0]->BarProgress(), 0.75f);
    EXPECT_FLOAT_EQ(Fuel[1]->BarProgress(), 0.0f) << "Player2's bar";
    EXPECT_FLOAT_EQ(Fuel[2]->BarProgress(), 0.0f) << "after the empty entry";
}

TEST_F(GUIManagerBarsTest, TheHealthWalkSkipsAnEmptyEntry) {
    Gui->HealthBars = {Fuel[0], nullptr, Fuel[2]};
    Gui->UpdateHealthBar(1, 0, 4, "Player1");
    EXPECT_FLOAT_EQ(Fuel[0]->BarProgress(), 0.25f);
    EXPECT_FLOAT_EQ(Fuel[2]->BarProgress(), 0.25f);
}

TEST_F(GUIManagerBarsTest, SwitchingBarsTouchesOnlyThoseOfThePlayerAndSkipsEmptyEntries) {
    Gui->JetPackBars = {Fuel[0], nullptr, Fuel[1], Fuel[2]};
    // The empty entry comes first here; a walk that stopped at it would leave the display switched
    // on.
    Gui->AmmoDisplays = {nullptr, Ammo[0]};
    Gui->SetJetpackBar(false, "Player1");
    Gui->SetAmmoDisplays(false, "Player1");
    EXPECT_FALSE(Fuel[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Fuel[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Fuel[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Ammo[0]->GetGameObject().ActiveSelf());
}

TEST_F(GUIManagerBarsTest, AmmunitionDisplaysShowTheCountsAndTheirBarUpToTheFirstEmptyEntry) {
    Gui->AmmoDisplays = {Ammo[0], Ammo[1], nullptr, Ammo[2]};
    // The text puts the magazine (6 of 12) before the total (40 of 120). The bar's 0.5 can only
    // come from 6/12, since 40/120 would give a third.
    Gui->UpdateAmmoDisplays(true, 40, 120, 6, 12, "Player1", true);
    EXPECT_EQ(Ammo[0]->TextDisplay->Text, "6/12 - 40/120");
    EXPECT_FLOAT_EQ(Ammo[1]->BarProgress(), 0.5f) << "a magazine weapon's bar shows the magazine";
    EXPECT_EQ(Ammo[2]->TextDisplay->Text, "");
}

TEST(AmmoDisplayText, FollowsTheWeaponKind) {
    struct Case {
        bool Magazine;
        bool Total;
        const char* Text;
    };
    // Without a magazine the total flag changes nothing: the text is the carried ammunition, 20 of
    // 50, either way.
    const Case cases[] = {{true, true, "3/8 - 20/50"}, {true, false, "3/8"}, {false, true, "20/50"},
                          {false, false, "20/50"}};
    for (const Case& c : cases)
        EXPECT_EQ(AmmoDisplay::AmmoText(c.Magazine, 20, 50, 3, 8, c.Total), c.Text);
}

}  // namespace
