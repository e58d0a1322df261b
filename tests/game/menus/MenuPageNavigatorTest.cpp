// A page's buttons reach the navigator through the page: the page asks the nearest navigator above it. The same
// pages then serve two screens at once (the options pages sit under the start menu's canvas and under a level's
// pause screen), so the page must drive its own screen's navigator, not whichever one woke last.

#include "game/menus/EventSystemNavigationMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "game/menus/EventSystemNavigation.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::EventSystemNavigation;
using GameEngine::EventSystemNavigationMenu;

// A navigator with its first page and one more, both one level below it as placed pages are.
struct NavigatedScreen {
    EventSystemNavigation* Navigation = nullptr;
    EventSystemNavigationMenu* First = nullptr;
    EventSystemNavigationMenu* Second = nullptr;
};

class MenuPageNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        screens[0] = MakeScreen("Menu Screen");
        screens[1] = MakeScreen("Pause Screen");
        world.Step(2);
    }

    NavigatedScreen MakeScreen(const std::string& name) {
        platform::Engine::CreationBatch batch(world.Engine());
        platform::GameObject& root = world.Create(name);
        NavigatedScreen screen;
        screen.Navigation = &root.AddComponent<EventSystemNavigation>();
        platform::GameObject& holder = world.Create(name + " Pages");
        holder.GetTransform().SetParent(&root.GetTransform());
        screen.First = &Page(name + " First", holder, true);
        screen.Second = &Page(name + " Second", holder, false);
        screen.Navigation->StartMenuMobile = screen.First;
        return screen;
    }

    EventSystemNavigationMenu& Page(const std::string& name, platform::GameObject& parent, bool active) {
        platform::GameObject& object = world.Create(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        object.AddComponent<platform::OpacityGroup>();
        object.SetActive(active);
        return object.AddComponent<EventSystemNavigationMenu>();
    }

    tesmora::test::TestWorld world;
    NavigatedScreen screens[2];
};

// Both screens, so a page that asked the last navigator to wake (the second screen's) fails on the first.
TEST_F(MenuPageNavigatorTest, APageSwitchesTheNavigatorAboveItAndLeavesTheOtherAlone) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NavigatedScreen& mine = screens[i];
        const NavigatedScreen& other = screens[1 - i];
        EXPECT_EQ(mine.First->Navigator(), mine.Navigation);
        EventSystemNavigationMenu* otherShown = other.Navigation->CurrentMenu();
        mine.First->ShowMenu(mine.Second);
        world.StepSeconds(0.7f);
        EXPECT_EQ(mine.Navigation->CurrentMenu(), mine.Second);
        EXPECT_TRUE(mine.Second->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(mine.First->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(other.Navigation->CurrentMenu(), otherShown);
        EXPECT_TRUE(otherShown->GetGameObject().ActiveInHierarchy());
    }
}

TEST_F(MenuPageNavigatorTest, ShowFirstMenuFadesBackToTheFirstPageOfItsOwnNavigator) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NavigatedScreen& mine = screens[i];
        mine.First->ShowMenu(mine.Second);
        world.StepSeconds(0.7f);
        ASSERT_EQ(mine.Navigation->CurrentMenu(), mine.Second);
        mine.Second->ShowFirstMenu();
        // A switch, not a jump: half way through the fade out the second page is still current.
        EXPECT_TRUE(mine.Navigation->Switching());
        world.Step(6);
        EXPECT_EQ(mine.Navigation->CurrentMenu(), mine.Second);
        world.StepSeconds(0.7f);
        EXPECT_EQ(mine.Navigation->CurrentMenu(), mine.First);
        EXPECT_EQ(mine.First->NavigatedFrom.Get(), mine.Second);
        EXPECT_FALSE(mine.Second->GetGameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(screens[0].Navigation->CurrentMenu(), screens[0].First);
}

TEST_F(MenuPageNavigatorTest, APageUnderNoNavigatorSaysSoAndChangesNothing) {
    platform::GameObject& loose = world.Create("Loose Page");
    EventSystemNavigationMenu& page = loose.AddComponent<EventSystemNavigationMenu>();
    platform::LogCapture log;
    EXPECT_EQ(page.Navigator(), nullptr);
    page.ShowMenu(screens[0].Second);
    page.ShowFirstMenu();
    page.PlayClick();
    page.PlayBack();
    world.StepSeconds(0.7f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 5);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "Menu page 'Loose Page': no EventSystemNavigation"));
    for (const NavigatedScreen& screen : screens) {
        EXPECT_FALSE(screen.Navigation->Switching());
        EXPECT_EQ(screen.Navigation->CurrentMenu(), screen.First);
    }
}

}  // namespace
