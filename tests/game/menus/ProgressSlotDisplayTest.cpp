// The save slot list: a used slot's row reads its last scene and when it was played as dd/mm/yy hh:mm; an empty
// slot keeps the template's "empty" title.

#include "game/menus/ProgressSlotDisplay.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/storage/nrbf/Graph.h"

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
