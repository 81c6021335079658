/*
 * Converts between 100 ns ticks, calendar dates and text. Calendar work goes through day numbers
 * counted from 1970, which CivilFromDays and DaysFromCivil translate in either direction. Each
 * ToString first decides between a standard and a custom format: standard date formats become
 * custom patterns, while standard time-span formats are written out directly. The custom
 * formatters read a pattern one run of equal characters at a time, append to a string and advance
 * by the characters consumed. A format they reject ends in Fail, which throws FormatError.
 */
#include "engine/text/Time.hpp"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/text/FormatError.hpp"

namespace engine::text {

namespace {

// 1969 years of 365 days plus 477 leap days.
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719'162;  // 0001-01-01 to 1970-01-01
constexpr const char* MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DAY_NAMES[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Indexed by 7 minus the digit count, so a fraction may have 0 to 7 digits; a second holds 10^7
// ticks.
constexpr std::int64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000};

struct Civil {
    int year, month, day;
};

// Days since 1970-01-01 to the proleptic Gregorian date, and back (H. Hinnant's algorithms).
Civil CivilFromDays(std::int64_t z) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
    // lengths need no leap-year case.
    z += 719'468;
    // An era is 400 years, or 146'097 days. The adjustment makes the division round down for
    // negative days: -1 belongs to era -1, not 0.
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    // Takes the leap days out of the day of the era before dividing by 365, which leaves a year
    // from 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // March to July span 153 days, a pattern that repeats, so this maps the day to a month with 0
    // for March. Day 31 gives 157 / 153 = 1, April, and the next line gives 31 - 31 + 1 = 1, the
    // first.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the following calendar
    // year.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::int64_t DaysFromCivil(int y, int m, int d) {
    // The inverse shift: January and February count as the end of the previous year. January 1
    // then becomes day 306 of a year that began on March 1.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH); }

// Being [[noreturn]], it can end functions that return a value, such as AppendQuoted, without a
// return after it.
[[noreturn]] void Fail(std::string_view kind, std::string_view format, std::string_view reason) {
    throw FormatError(std::string(kind) + " format \"" + std::string(format) + "\": " + std::string(reason));
}

// Pads but never cuts: 7 with two digits is "07", 2024 with three stays "2024". A minus sign would
// count toward the width, so signed quantities such as offsets are passed as magnitudes.
void AppendDigits(std::string& out, std::int64_t value, std::size_t minDigits) {
    const std::string text = std::to_string(value);
    if (text.size() < minDigits) out.append(minDigits - text.size(), '0');
    out += text;
}

// `pos` must be inside the format; the result is then at least 1, which keeps the formatters'
// loops moving.
std::size_t RepeatCount(std::string_view f, std::size_t pos) {
    std::size_t n = 1;
    while (pos + n < f.size() && f[pos + n] == f[pos]) ++n;
    return n;
}

// A quoted literal starting at `pos`; '\' escapes inside it. Returns the characters consumed.
std::size_t AppendQuoted(std::string& out, std::string_view f, std::size_t pos, std::string_view kind) {
    const char quote = f[pos];
    std::size_t i = pos + 1;
    while (i < f.size()) {
        const char ch = f[i++];
        // The count includes both quotes, so the caller can add it to its position.
        if (ch == quote) return i - pos;
        if (ch == '\\') {
            // A backslash as the last character escapes nothing and ends as an unclosed quote.
            if (i >= f.size()) break;
            out += f[i++];
        } else {
            out += ch;
        }
    }
    Fail(kind, f, "unclosed quote");
}

// "%c" formats the one specifier c on its own (through `formatOne`); "\c" is the literal c.
// Returns the characters consumed.
template <class FormatOne>
std::size_t AppendEscaped(std::string& out, std::string_view f, std::size_t pos, std::string_view kind,
                          FormatOne&& formatOne) {
    const char ch = f[pos];
    // formatOne receives a single character, so the nesting is shallow: a quote or backslash after
    // '%' fails in the inner call for lack of a partner.
    if (pos + 1 >= f.size() || (ch == '%' && f[pos + 1] == '%')) Fail(kind, f, "nothing after '%' or '\\'");
    if (ch == '%') out += formatOne(f.substr(pos + 1, 1));
    else out += f[pos + 1];
    return 2;
}

// Fraction digits of a time: "f" writes exactly `length` digits, "F" drops trailing zeros.
void AppendFraction(std::string& out, std::int64_t ticksOfSecond, std::size_t length, bool trim) {
    // Digits are cut, not rounded: 1'234'567 ticks at length 3 is 1'234'567 / 10'000 = 123.
    std::int64_t value = ticksOfSecond / POWERS_OF_TEN[7 - length];
    if (trim) {
        // The length shrinks with the value so that leading zeros survive: 500'000 ticks at length
        // 3 is 50, trimmed to 5 with length 2, and prints "05".
        while (length > 0 && value % 10 == 0) {
            value /= 10;
            --length;
        }
        if (length == 0) return;
    }
    AppendDigits(out, value, length);
}

void AppendOffset(std::string& out, int offsetMinutes, std::size_t length) {
    // The sign is written before taking the magnitude, so -30 minutes keeps it as "-00:30". An
    // offset of -210 is "-3", "-03" or "-03:30" for lengths 1, 2 and 3.
    out += offsetMinutes < 0 ? '-' : '+';
    const int minutes = std::abs(offsetMinutes);
    AppendDigits(out, minutes / 60, length == 1 ? 1 : 2);
    if (length >= 3) {
        out += ':';
        AppendDigits(out, minutes % 60, 2);
    }
}

std::string FormatDateCustom(const DateTime& t, std::string_view f) {
    constexpr std::string_view KIND = "date-time";
    std::string out;
    // All fields are read from the local ticks; the offset shows only through 'z' and 'K'.
    const Civil date = CivilOf(t.Ticks());
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        // The default step is the whole run; cases that consume a different number of characters
        // overwrite it.
        std::size_t len = RepeatCount(f, i);
        switch (ch) {
            case 'g':
                out += "A.D.";
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 as 1.
                AppendDigits(out, t.Hour() % 12 == 0 ? 12 : t.Hour() % 12, std::min<std::size_t>(len, 2));
                break;
            case 'H':
                AppendDigits(out, t.Hour(), std::min<std::size_t>(len, 2));
                break;
            case 'm':
                AppendDigits(out, t.Minute(), std::min<std::size_t>(len, 2));
                break;
            case 's':
                AppendDigits(out, t.Second(), std::min<std::size_t>(len, 2));
                break;
            case 'f':
            case 'F':
                if (len > 7) Fail(KIND, f, "more than seven fraction digits");
                AppendFraction(out, t.Ticks() % TimeSpan::TICKS_PER_SECOND, len, ch == 'F');
                // The test uses the digits asked for, not the whole fraction: 5 ticks under
                // "ss.FFF" print no digits, so the point just written is removed as well.
                if (ch == 'F' && out.ends_with('.') &&
                    t.Ticks() % TimeSpan::TICKS_PER_SECOND / POWERS_OF_TEN[7 - len] == 0) {
                    out.pop_back();  // no fraction, so no decimal point either
                }
                break;
            case 't':
                out += len == 1 ? (t.Hour() < 12 ? "A" : "P") : (t.Hour() < 12 ? "AM" : "PM");
                break;
            case 'd':
                if (len <= 2) AppendDigits(out, date.day, len);
                else out += std::string_view(DAY_NAMES[t.DayOfWeek()]).substr(0, len == 3 ? 3 : std::string_view::npos);
                break;
            case 'M':
                if (len <= 2) AppendDigits(out, date.month, len);
                else
                    out +=
                        std::string_view(MONTH_NAMES[date.month - 1]).substr(0, len == 3 ? 3 : std::string_view::npos);
                break;
            case 'y':
                // Up to two letters show the year within its century, so 2005 is "5" for "y" and
                // "05" for "yy"; longer runs show the full year, padded to the run's length.
                AppendDigits(out, len <= 2 ? date.year % 100 : date.year, len);
                break;
            case 'z':
                AppendOffset(out, t.OffsetMinutes(), len);
                break;
            case 'K':
                AppendOffset(out, t.OffsetMinutes(), 3);
                // One 'K' is a complete specifier, so "KK" writes the offset twice.
                len = 1;
                break;
            case '\'':
            case '"':
                len = AppendQuoted(out, f, i, KIND);
                break;
            case '%':
            case '\\':
                len = AppendEscaped(out, f, i, KIND, [&](std::string_view one) { return FormatDateCustom(t, one); });
                break;
            default:
                out += ch;  // ':' and '/' are the invariant separators themselves
                len = 1;
                break;
        }
        i += len;
    }
    return out;
}

// An empty result means an unknown letter, which ToString turns into an error. The views refer to
// string literals and so stay valid.
std::string_view StandardDatePattern(char c) {
    switch (c) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'r':
        case 'R':
            // The quotes matter: a bare M in GMT would print the month number.
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

std::string FormatSpanCustom(std::int64_t ticks, std::string_view f) {
    constexpr std::string_view KIND = "time-span";
    // Custom formats show the magnitude; a sign has to be written as a literal.
    std::int64_t days = ticks / TimeSpan::TICKS_PER_DAY;
    std::int64_t time = ticks % TimeSpan::TICKS_PER_DAY;
    // Division and remainder both truncate toward zero, so -25 hours splits into -1 day and -1
    // hour, and each part is negated alone. Negating `ticks` itself would overflow for the
    // smallest span.
    if (ticks < 0) {
        days = -days;
        time = -time;
    }
    const TimeSpan t(time);
    std::string out;
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        std::size_t len = RepeatCount(f, i);
        switch (ch) {
            case 'h':
            case 'm':
            case 's':
                // Longer runs are an error here, whereas FormatDateCustom shortens them to two
                // digits.
                if (len > 2) Fail(KIND, f, "more than two digits of hours, minutes or seconds");
                AppendDigits(out, ch == 'h' ? t.Hours() : ch == 'm' ? t.Minutes() : t.Seconds(), len);
                break;
            case 'f':
            case 'F':
                if (len > 7) Fail(KIND, f, "more than seven fraction digits");
                AppendFraction(out, time % TimeSpan::TICKS_PER_SECOND, len, ch == 'F');
                break;
            case 'd':
                if (len > 8) Fail(KIND, f, "more than eight digits of days");
                AppendDigits(out, days, len);
                break;
            case '\'':
            case '"':
                len = AppendQuoted(out, f, i, KIND);
                break;
            case '%':
            case '\\':
                len =
                    AppendEscaped(out, f, i, KIND, [&](std::string_view one) { return FormatSpanCustom(ticks, one); });
                break;
            default:
                // Unlike in dates, separators are not copied: "hh:mm" throws, while a backslash or
                // quotes around the colon make it a literal.
                Fail(KIND, f, std::string("literal '") + ch + "' must be quoted or escaped");
        }
        i += len;
    }
    return out;
}

// "c": [-][d.]hh:mm:ss[.fffffff]; "g": [-][d:]h:mm:ss[.FFFFFFF]; "G": [-]d:hh:mm:ss.fffffff.
std::string FormatSpanStandard(std::int64_t ticks, char kind) {
    std::string out;
    std::int64_t days = ticks / TimeSpan::TICKS_PER_DAY;
    std::int64_t time = ticks % TimeSpan::TICKS_PER_DAY;
    if (ticks < 0) {
        out += '-';
        days = -days;
        time = -time;
    }
    const TimeSpan t(time);
    const std::int64_t fraction = time % TimeSpan::TICKS_PER_SECOND;
    if (kind == 'G' || days != 0) {
        AppendDigits(out, days, 1);
        out += kind == 'c' ? '.' : ':';
    }
    AppendDigits(out, t.Hours(), kind == 'g' ? 1 : 2);
    out += ':';
    AppendDigits(out, t.Minutes(), 2);
    out += ':';
    AppendDigits(out, t.Seconds(), 2);
    if (kind == 'G' || fraction != 0) {
        out += '.';
        // Only 'g' trims: half a second ends in ".5" there and in ".5000000" for 'c' and 'G'.
        AppendFraction(out, fraction, 7, kind == 'g');
    }
    return out;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // The conversion to an integer below is undefined for NaN and for values out of range, so the
    // range checks must come before it. Infinities are caught by them and saturate.
    assert(!std::isnan(milliseconds));
    const double ticks = milliseconds * TICKS_PER_MILLISECOND;
    // -2^63 is exact as a double, the maximum is not: compare against 2^63.
    if (ticks >= 9223372036854775808.0) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks < -9223372036854775808.0) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromMilliseconds(minutes * 60'000); }
TimeSpan TimeSpan::FromHours(double hours) { return FromMilliseconds(hours * 3'600'000); }
TimeSpan TimeSpan::FromDays(double days) { return FromMilliseconds(days * 86'400'000); }

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty() || format == "c" || format == "t" || format == "T") return FormatSpanStandard(m_Ticks, 'c');
    if (format == "g" || format == "G") return FormatSpanStandard(m_Ticks, format[0]);
    // One character is read as a standard format, so a lone specifier needs '%': "h" throws, "%h"
    // prints the hours.
    if (format.size() == 1) Fail("time-span", format, "unknown standard format");
    return FormatSpanCustom(m_Ticks, format);
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                            int offsetMinutes) {
    assert(year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31);
    // The date and clock fields are taken as local time at `offsetMinutes`; the offset is stored,
    // not applied to the ticks.
    const std::int64_t days = DaysFromCivil(year, month, day) + DAYS_TO_UNIX_EPOCH;
    return FromTicks(days * TimeSpan::TICKS_PER_DAY + TimeSpan(0, hour, minute, second, millisecond).Ticks(),
                     offsetMinutes);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point t, int offsetMinutes) {
    const auto ticks = TimeSpan::FromDuration(t.time_since_epoch()).Ticks();
    // The clock counts from the UTC epoch, so the offset is added to get local ticks; ToTimePoint
    // takes it off again through UtcTicks.
    return FromTicks(UNIX_EPOCH_TICKS + ticks + offsetMinutes * TimeSpan::TICKS_PER_MINUTE, offsetMinutes);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    const auto sinceEpoch = TimeSpan(UtcTicks() - UNIX_EPOCH_TICKS).ToDuration();
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

int DateTime::Year() const { return CivilOf(m_Ticks).year; }
int DateTime::Month() const { return CivilOf(m_Ticks).month; }
int DateTime::Day() const { return CivilOf(m_Ticks).day; }

int DateTime::DayOfYear() const {
    const std::int64_t days = m_Ticks / TimeSpan::TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH;
    // January 1 differs from itself by 0 days, hence the + 1; March 1, 2024 is 60 + 1 = 61.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    if (format.size() > 1) return FormatDateCustom(*this, format);
    const std::string_view pattern = StandardDatePattern(format[0]);
    if (pattern.empty()) Fail("date-time", format, "unknown standard format");
    // The 'Z' and 'GMT' in these patterns are fixed text, so the time must first be moved to
    // offset 0: 08:00 at 480 minutes prints as 00:00.
    const bool utc = format[0] == 'u' || format[0] == 'r' || format[0] == 'R';
    return FormatDateCustom(utc ? ToOffset(0) : *this, pattern);
}

}  // namespace engine::text
