// The travel platforms' pure rules: the TA04 level index, the friend cell's texts and the TA03 time
// limits and countdown.
#include <string>

#include <gtest/gtest.h>

#include "engine/text/Time.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/events/travel/TA04TravelFriendCell.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"

namespace {

using engine::text::DateTime;
using engine::text::TimeSpan;

// The index is the number of whole two-day steps since the start, held between 0 and 6. The rows
// sit on both sides of each edge: 11 days 23:59:59 is still 5, 12 days gives 6, 400 days stays at
// 6, and any instant before the start gives 0.
TEST(TravelRulesTest, ALevelOpensEveryTwoDaysFromTheStartInstant) {
    const DateTime start = DateTime::FromDate(2026, 12, 1, 10, 0, 0, 0, 480);
    const struct {
        TimeSpan after;
        int expected;
    } cases[] = {
        {TimeSpan(0, 0, 0, 0), 0},           {TimeSpan(2, -1, 59, 0), 0},   // 09:59 on day 2
        {TimeSpan(2, 0, 0, 0), 1},           {TimeSpan(4, 0, 0, 0), 2},     {TimeSpan(11, 23, 59, 59), 5},
        {TimeSpan(12, 0, 0, 0), 6},          {TimeSpan(400, 0, 0, 0), 6},   {-TimeSpan(0, 0, 0, 1), 0},
        {-TimeSpan(30, 0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        // The offset in hours names the failing row, since the expected index repeats between
        // rows.
        SCOPED_TRACE(std::to_string(c.after.TotalHours()));
        EXPECT_EQ(game::TA04TravelPlatformPanel::CalculateLevelIndex(start + c.after, start), c.expected);
    }
}

TEST(TravelRulesTest, TheOfflineLabelCountsMonthsDaysHoursAndAtLeastAMinute) {
    // Each unit takes over only once its limit is passed, not when it is reached: 24 hours exactly
    // reads as hours and one second more as a day. Part units are dropped, so 2:30 gives 2
    // minutes, while zero and negative spans still give 1.
    const struct {
        TimeSpan span;
        const char* expected;
    } cases[] = {
        {TimeSpan(31, 0, 0, 0), "31天前"},     {TimeSpan(31, 12, 0, 0), "一个月前"}, {TimeSpan(31, 0, 0, 1), "一个月前"},
        {TimeSpan(1, 0, 0, 1), "1天前"},       {TimeSpan(24, 0, 0), "24小时前"},     {TimeSpan(1, 0, 1), "1小时前"},
        {TimeSpan(1, 0, 0), "60分钟前"},       {TimeSpan(0, 0, 30), "1分钟前"},      {-TimeSpan(0, 5, 0), "1分钟前"},
        {TimeSpan(0, 0, 0), "1分钟前"},        {TimeSpan(0, 2, 30), "2分钟前"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(game::TA04TravelFriendCell::OfflineAgoText(c.span), c.expected);
    }
}

TEST(TravelRulesTest, SupportPercentIsAHundredEachUpToAThousand) {
    const std::pair<std::size_t, int> cases[] = {{0, 0}, {1, 100}, {3, 300}, {10, 1000}, {12, 1000}};
    for (const auto& [supports, percent] : cases) EXPECT_EQ(game::TA04TravelFriendCell::SupportPercent(supports), percent);
}

TEST(TravelRulesTest, TA03MapTimesAndTheMidnightCountdown) {
    // Indices outside 0 to 2, negative ones included, give 0 seconds.
    const std::pair<int, float> limits[] = {{0, 120}, {1, 120}, {2, 150}, {3, 0}, {-1, 0}, {-2, 0}};
    for (const auto& [index, seconds] : limits) EXPECT_EQ(game::TA03TravelPlatformPanel::GetMapLimitedSeconds(index), seconds);
    // The text is the time left to the next midnight, so 13:20:05 leaves 10:39:55. Midnight itself
    // reads 00:00:00 and not 24:00:00.
    const std::pair<DateTime, const char*> clocks[] = {
        {DateTime::FromDate(2026, 12, 1, 23, 59, 30, 0, 480), "00:00:30"},
        {DateTime::FromDate(2026, 12, 1, 0, 0, 0, 0, 480), "00:00:00"},
        {DateTime::FromDate(2026, 12, 1, 0, 0, 1, 0, 480), "23:59:59"},
        {DateTime::FromDate(2026, 12, 1, 13, 20, 5, 0, 0), "10:39:55"},
    };
    for (const auto& [now, text] : clocks) EXPECT_EQ(game::TA03TravelPlatformPanel::NextUpdateText(now), text);
}

}  // namespace
