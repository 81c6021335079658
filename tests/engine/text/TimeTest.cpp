/*
 * Checks time spans and date-times both as text and as numbers. A date-time is built from Unix
 * milliseconds and an offset in minutes, then formatted, shifted to other offsets and converted
 * back, which must keep the instant. The last checks go to the ends of the ranges, where spans
 * clamp and date-times throw.
 */
#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/text/Format.hpp"
#include "engine/text/Time.hpp"

using namespace engine::text;

namespace {

TEST(TimeTest, TimeSpanFormats) {
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.ToString(), "1.02:03:04");
    EXPECT_EQ(span.ToString("c"), "1.02:03:04");
    EXPECT_EQ((-span).ToString("c"), "-1.02:03:04");
    EXPECT_EQ(span.ToString("g"), "1:2:03:04");
    // "G" writes all seven fraction digits, one tick being 100 nanoseconds, while "g" drops
    // trailing zeros.
    EXPECT_EQ(span.ToString("G"), "1:02:03:04.0000000");
    EXPECT_EQ(TimeSpan(0, 0, 0, 1, 500).ToString("g"), "0:00:01.5");
    EXPECT_EQ(span.ToString("hh\\:mm\\:ss"), "02:03:04");
    // The percent sign makes a single letter a custom format; alone it would be read as a standard
    // one.
    EXPECT_EQ(span.ToString("%d"), "1");
    EXPECT_EQ(TimeSpan(0, 0, 5, 7, 250).ToString("mm\\:ss\\.fff"), "05:07.250");
    EXPECT_EQ((-span).ToString("d'd 'hh'h'"), "1d 02h");  // custom formats show the magnitude
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600);
    // 3725.9 seconds are 1 h 2 min 5.9 s; the smaller units are cut, not rounded.
    EXPECT_EQ(Format("{0:hh\\:mm}", TimeSpan::FromSeconds(3725.9)), "01:02");
    // Literal characters need a backslash or quotes, so even a bare colon is refused.
    for (const char* bad : {"hh:mm", "hhh", "x", "fffffffff", "'open"})
        EXPECT_THROW(span.ToString(bad), FormatError) << bad;
}

TEST(TimeTest, DateTimeFormatsAtAnOffset) {
    // 2023-11-14 22:13:20.123 UTC, seen at UTC+8.
    const DateTime t = DateTime::FromUnixMilliseconds(1'700'000'000'123, 480);
    EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss"), "2023-11-15 06:13:20");
    EXPECT_EQ(t.ToString("MM/dd"), "11/15");
    EXPECT_EQ(t.ToString("yyyy/MM/dd"), "2023/11/15");
    EXPECT_EQ(t.ToString("yyyy.MM.dd HH:mm"), "2023.11.15 06:13");
    EXPECT_EQ(t.ToString("HH:mm"), "06:13");
    EXPECT_EQ(t.ToString("ddd, dd MMM yyyy h:mm tt zzz"), "Wed, 15 Nov 2023 6:13 AM +08:00");
    EXPECT_EQ(t.ToString("ss.FFF"), "20.123");
    EXPECT_EQ(t.Date().ToString("HH:mm:ss.FFF"), "00:00:00");  // no fraction drops the point
    EXPECT_EQ(t.ToString("%d"), "15");
    EXPECT_EQ(t.ToString(), "11/15/2023 06:13:20");
    // "u" writes UTC, so the offset of eight hours is taken off again and the date falls back a
    // day.
    EXPECT_EQ(t.ToString("u"), "2023-11-14 22:13:20Z");
    EXPECT_THROW(t.ToString("q"), FormatError);
    EXPECT_EQ(Format("{0:MM/dd}", t), "11/15");
}

TEST(TimeTest, DateTimeConversions) {
    const DateTime t = DateTime::FromUnixMilliseconds(1'700'000'000'123, 480);
    EXPECT_EQ(t.ToUnixMilliseconds(), 1'700'000'000'123);
    // Days count from Sunday as 0, so Wednesday is 3.
    EXPECT_EQ(t.DayOfWeek(), 3);
    EXPECT_EQ(t.DayOfYear(), 319);
    // Equality compares instants, not the clock time shown.
    EXPECT_EQ(t, t.ToOffset(-300));  // same instant
    EXPECT_EQ(t.ToOffset(-300).Hour(), 17);
    EXPECT_EQ(DateTime::FromDate(2024, 2, 29, 23, 59, 59).Day(), 29);
    EXPECT_EQ((DateTime::FromDate(2024, 3, 1) - DateTime::FromDate(2024, 2, 28)).Days(), 2);
    EXPECT_EQ(DateTime::FromTimePoint(t.ToTimePoint(), 480).Ticks(), t.Ticks());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
    // Times before 1970 must round down to the day and second; truncating toward zero would land
    // in 1970.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToString("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");
    EXPECT_EQ(TimeSpan::FromDuration(std::chrono::milliseconds(1500)).Ticks(), 15'000'000);
    // Counts from outside: no wrap-around, past the range of ticks or of years.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1e300).Ticks(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300).Ticks(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(253'402'300'799'999).ToString("yyyy-MM-dd HH:mm:ss.fff"),
              "9999-12-31 23:59:59.999");
    EXPECT_THROW(DateTime::FromUnixMilliseconds(253'402'300'800'000), std::out_of_range);
    // At 10,000 ticks per millisecond this count would overflow 64 bits, so the range has to be
    // checked before scaling.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
}

}  // namespace
