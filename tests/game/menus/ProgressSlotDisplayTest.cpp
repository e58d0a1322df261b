// The save slot list: a used slot's row reads its last scene and when it was played as dd/mm/yy hh:mm; clearing
// it redraws the row empty, with the template's "empty slot" title.

#include "game/menus/ProgressSlotDisplay.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "game/menus/EventSystemNavigation.h"
#include "platform/storage/nrbf/Graph.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "tests/support/ShippedLevel.h"

namespace {

// 5 March 2025 14:07, as the slot file holds a local wall-clock time.
platform::nrbf::DateTime At(int year, int month, int day, int hour, int minute) {
    tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    return platform::nrbf::DateTime::FromUnixSeconds(static_cast<double>(timegm(&parts)));
}

TEST(ProgressSlotDisplay, WritesWhenASlotWasPlayedAsDayMonthYearHourMinute) {
    struct Case {
        platform::nrbf::DateTime When;
        const char* Text;
    };
    const Case cases[] = {
        {At(2025, 3, 5, 14, 7), "05/03/25 14:07"},
        {At(2009, 12, 31, 0, 0), "31/12/09 00:00"},   // two-digit year and midnight as 00
        {At(2030, 1, 1, 23, 59), "01/01/30 23:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameEngine::ProgressSlotDisplay::SlotDateText(c.When), c.Text);
}

}  // namespace

namespace {

// The slot page of the shipped start menu over the saved state FirstLevelDone (slot 0 last saved on 1 June 2026
// at 12:00 with Level_f_002 as its last scene).
class ProgressSlotListTest : public tesmora::test::ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        std::filesystem::copy(std::filesystem::path(TESMORA_CONTENT_DIR) / "saves" / "FirstLevelDone" / "Data", data.Path() / "Data",
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(Play("_StartMenu", "frames 2\n").empty());
        auto* page = platform::replaywords::FindObject(world->Engine(), "Save Slots Menu");
        ASSERT_NE(page, nullptr);
        GameEngine::EventSystemNavigation::TryGetInstance()->ShowMenu(
            page->GetComponent<GameEngine::EventSystemNavigationMenu>());
        world->StepSeconds(0.7f);
    }
    GameEngine::ProgressSlotDisplayItem* Row() {
        auto* row = platform::replaywords::FindObject(world->Engine(), "Slot 1");
        return row ? row->GetComponent<GameEngine::ProgressSlotDisplayItem>() : nullptr;
    }
};

TEST_F(ProgressSlotListTest, AUsedSlotShowsItsSceneAndDateAndClearingEmptiesIt) {
    GameEngine::ProgressSlotDisplayItem* row = Row();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title->Text, "Level_f_002");
    EXPECT_EQ(row->LastPlayedDateTime->Text, "01/06/26 12:00");
    ASSERT_TRUE(row->ClearProgress->GetGameObject().ActiveSelf());
    row->ClearProgress->Press();
    world->Step(2);
    row = Row();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->ClearProgress->GetGameObject().ActiveSelf());
    EXPECT_EQ(row->Title->Text, "Empty slot");
    EXPECT_EQ(Verdict("expect end saveslot 0 empty"), "holds");
}

}  // namespace
