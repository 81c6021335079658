// TimeSpan and DateTime: durations and wall-clock instants in 100 ns ticks, with the runtime's
// time-span and date-time format strings.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::text {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_Ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : m_Ticks(days * TICKS_PER_DAY + hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE +
                  seconds * TICKS_PER_SECOND + milliseconds * TICKS_PER_MILLISECOND) {}
    template <class Rep, class Period>
    static constexpr TimeSpan FromDuration(std::chrono::duration<Rep, Period> d);
    // Fractions of a tick are cut off, as the runtime does; the value must not be NaN. A span past
    // the range of ticks saturates at the largest or smallest span.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return m_Ticks; }
    // Components keep the sign of the span; days are whole days, the others lie within their unit.
    constexpr int Days() const { return static_cast<int>(m_Ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(m_Ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_Ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_Ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_Ticks / TICKS_PER_MILLISECOND % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(m_Ticks) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(m_Ticks) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_Ticks) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_Ticks) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_Ticks) / TICKS_PER_MILLISECOND; }
    constexpr std::chrono::nanoseconds ToDuration() const { return std::chrono::nanoseconds(m_Ticks * 100); }

    // "c" (the default), "g", "G", or a custom format such as "hh\\:mm\\:ss" or "%d"; throws FormatError.
    std::string ToString(std::string_view format = {}) const;

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_Ticks + b.m_Ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_Ticks - b.m_Ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.m_Ticks); }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    std::int64_t m_Ticks = 0;
};

// A wall-clock date and time as seen at a fixed offset from UTC (minutes east, 480 for UTC+8).
// Ticks count 100 ns from 0001-01-01 00:00 of that local clock; comparisons and differences use
// the UTC instant.
class DateTime {
public:
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t localTicks, int offsetMinutes = 0);
    // month 1..12, day 1..days of the month; checked by assertion.
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0, int offsetMinutes = 0);
    // Years 1 to 9999 as the runtime allows; throws std::out_of_range past them.
    static constexpr DateTime FromUnixMilliseconds(std::int64_t unixMilliseconds, int offsetMinutes = 0);
    static DateTime FromTimePoint(std::chrono::system_clock::time_point t, int offsetMinutes = 0);

    constexpr std::int64_t Ticks() const { return m_Ticks; }
    constexpr int OffsetMinutes() const { return m_OffsetMinutes; }
    constexpr std::int64_t UtcTicks() const { return m_Ticks - m_OffsetMinutes * TimeSpan::TICKS_PER_MINUTE; }
    constexpr std::int64_t ToUnixMilliseconds() const;
    std::chrono::system_clock::time_point ToTimePoint() const;
    // The same instant seen at another offset.
    constexpr DateTime ToOffset(int offsetMinutes) const;
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    constexpr int DayOfWeek() const {
        return static_cast<int>((m_Ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
    }  // 0 Sunday
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TICKS_PER_DAY); }
    DateTime Date() const { return FromTicks(m_Ticks - m_Ticks % TimeSpan::TICKS_PER_DAY, m_OffsetMinutes); }

    // Custom formats ("yyyy-MM-dd HH:mm:ss", "MM/dd", "HH:mm") or the standard ones d D f F g G M s
    // t T u r y with invariant names; the default is "G". Throws FormatError.
    std::string ToString(std::string_view format = {}) const;

    friend constexpr DateTime operator+(DateTime a, TimeSpan b) {
        return FromTicks(a.m_Ticks + b.Ticks(), a.m_OffsetMinutes);
    }
    friend constexpr DateTime operator-(DateTime a, TimeSpan b) {
        return FromTicks(a.m_Ticks - b.Ticks(), a.m_OffsetMinutes);
    }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.UtcTicks() - b.UtcTicks()); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.UtcTicks() == b.UtcTicks(); }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.UtcTicks() <=> b.UtcTicks(); }

private:
    std::int64_t m_Ticks = 0;
    int m_OffsetMinutes = 0;
};

template <class Rep, class Period>
constexpr TimeSpan TimeSpan::FromDuration(std::chrono::duration<Rep, Period> d) {
    return TimeSpan(
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(d).count());
}

constexpr DateTime DateTime::FromTicks(std::int64_t localTicks, int offsetMinutes) {
    DateTime t;
    t.m_Ticks = localTicks;
    t.m_OffsetMinutes = offsetMinutes;
    return t;
}

constexpr DateTime DateTime::FromUnixMilliseconds(std::int64_t unixMilliseconds, int offsetMinutes) {
    if (unixMilliseconds < -62'135'596'800'000 || unixMilliseconds > 253'402'300'799'999) {
        throw std::out_of_range("unix milliseconds outside years 1 to 9999: " + std::to_string(unixMilliseconds));
    }
    return FromTicks(UNIX_EPOCH_TICKS + unixMilliseconds * TimeSpan::TICKS_PER_MILLISECOND +
                         offsetMinutes * TimeSpan::TICKS_PER_MINUTE,
                     offsetMinutes);
}

constexpr std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t ticks = UtcTicks() - UNIX_EPOCH_TICKS;
    // Floor, so instants before 1970 do not round toward the epoch.
    return ticks >= 0 ? ticks / TimeSpan::TICKS_PER_MILLISECOND
                      : -((-ticks + TimeSpan::TICKS_PER_MILLISECOND - 1) / TimeSpan::TICKS_PER_MILLISECOND);
}

constexpr DateTime DateTime::ToOffset(int offsetMinutes) const {
    return FromTicks(UtcTicks() + offsetMinutes * TimeSpan::TICKS_PER_MINUTE, offsetMinutes);
}

}  // namespace engine::text
