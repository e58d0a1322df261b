// The navigator on the shipped start menu: a switch fades the page out and the next one in (in real time, so it
// also runs while the game stands still), only one switch runs at a time, the cancel action goes back, and the
// menu sounds are played through the sound manager.

#include "game/menus/EventSystemNavigation.h"

#include <gtest/gtest.h>

#include "game/menus/MenuReplayExpectations.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/support/ShippedLevel.h"

namespace {

using GameEngine::EventSystemNavigation;
using GameEngine::EventSystemNavigationMenu;

class EventSystemNavigationTest : public tesmora::test::ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        GameEngine::RegisterMenuReplayExpectations();
        ASSERT_TRUE(Play("_StartMenu", "frames 3\n").empty());
        navigation = EventSystemNavigation::TryGetInstance();
        ASSERT_NE(navigation, nullptr);
        start = Page("Start Menu");
        levels = Page("Level List");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(levels, nullptr);
    }
    void TearDown() override {
        GameEngine::UnregisterMenuReplayExpectations();
        ShippedLevel::TearDown();
    }
    static EventSystemNavigationMenu* Page(const char* name) {
        platform::GameObject* object = platform::replaywords::FindObject(*platform::Engine::Current(), name);
        return object ? object->GetComponent<EventSystemNavigationMenu>() : nullptr;
    }
    EventSystemNavigation* navigation = nullptr;
    EventSystemNavigationMenu* start = nullptr;
    EventSystemNavigationMenu* levels = nullptr;
};

TEST_F(EventSystemNavigationTest, TheFirstPageIsShownAndTheOthersAreNot) {
    EXPECT_EQ(navigation->CurrentMenu(), start);
    EXPECT_EQ(Verdict("expect end menu \"Start Menu\" shown"), "holds");
    EXPECT_EQ(Verdict("expect end menu \"Level List\" hidden"), "holds");
    EXPECT_EQ(Verdict("expect end menu \"Level List\" shown"), "Level List is inactive");
    EXPECT_EQ(Verdict("expect end selected \"Start Game\""), "holds");
}

TEST_F(EventSystemNavigationTest, ASwitchFadesOutThenInAndRemembersWhereItCameFrom) {
    navigation->ShowMenu(levels);
    EXPECT_TRUE(navigation->Switching());
    // Half way through the fade out (0.2 s) the old page is still current and partly see-through.
    world->Step(6);
    EXPECT_EQ(navigation->CurrentMenu(), start);
    EXPECT_LT(start->Group().Alpha, 1.0f);
    EXPECT_GT(start->Group().Alpha, 0.0f);
    // 0.2 s out, 0.1 s between, 0.2 s in: after 0.6 s the new page is fully in and the old one gone.
    world->StepSeconds(0.6f);
    EXPECT_FALSE(navigation->Switching());
    EXPECT_EQ(navigation->CurrentMenu(), levels);
    EXPECT_FALSE(start->GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(levels->Group().Alpha, 1.0f);
    EXPECT_EQ(levels->NavigatedFrom.Get(), start);
    ASSERT_NE(start->LastSelectedObject.Get(), nullptr);
    EXPECT_EQ(start->LastSelectedObject->Name(), "Start Game");
    EXPECT_EQ(Verdict("expect end menu \"Level List\" shown"), "holds");
}

TEST_F(EventSystemNavigationTest, ACallDuringASwitchIsDropped) {
    EventSystemNavigationMenu* options = Page("Options Menu");
    ASSERT_NE(options, nullptr);
    navigation->ShowMenu(levels);
    world->Step(3);
    navigation->ShowMenu(options);
    world->StepSeconds(1.0f);
    EXPECT_EQ(navigation->CurrentMenu(), levels);
    EXPECT_FALSE(options->GetGameObject().ActiveInHierarchy());
}

TEST_F(EventSystemNavigationTest, TheSwitchRunsWhileTheGameClockStandsStill) {
    platform::Time::SetTimeScale(0.0f);
    navigation->ShowMenu(levels);
    world->StepSeconds(0.7f);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(navigation->CurrentMenu(), levels);
}

TEST_F(EventSystemNavigationTest, CancelGoesBackWithTheBackSoundAndReselectsWhatWasLeft) {
    navigation->ShowMenu(levels);
    world->StepSeconds(0.7f);
    ASSERT_EQ(navigation->CurrentMenu(), levels);
    EXPECT_EQ(Verdict("expect end sound MenuBack 0"), "holds");
    // Escape is the UI cancel action; the list's cancel action shows the start page again.
    const auto replay = platform::Replay::Parse("frames 60\nframe 1 key down Escape\nframe 3 key up Escape\n"
                                                "expect end sound MenuBack 1\n",
                                                "cancel.replay");
    ASSERT_TRUE(replay.Result);
    const std::vector<std::string> failures = platform::RunReplay(world->Engine(), *replay.Result);
    EXPECT_TRUE(failures.empty()) << (failures.empty() ? "" : failures.front());
    EXPECT_EQ(navigation->CurrentMenu(), start);
    EXPECT_EQ(levels->NavigatedFrom.Get(), nullptr);
    EXPECT_EQ(levels->LastSelectedObject.Get(), nullptr);
    EXPECT_EQ(Verdict("expect end selected \"Start Game\""), "holds");
}

}  // namespace
