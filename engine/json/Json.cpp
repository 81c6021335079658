/*
 * Resolves registered types by type or by name for polymorphic JSON, and converts date-times to
 * and from ISO 8601 text. Both date readers split the text with one shared parser and then apply
 * the offset in their own way: an instant becomes UTC and is clamped to the clock's span, while a
 * DateTime keeps its local time and offset. The writers produce text that the readers accept,
 * sharing one helper for the fraction of a second.
 */
#include "engine/json/Json.hpp"

#include "engine/json/DateTimeJson.hpp"

#include <charconv>
#include <cstdio>

namespace engine::json {

// ---- TypeBinder

const TypeBinder::Entry* TypeBinder::FindByType(const std::type_info& type) const {
    // A linear search in entry order, so the first entry of a type decides when there are several.
    for (const Entry& entry : m_Entries)
        if (entry.type == type) return &entry;
    return nullptr;
}

const std::string* TypeBinder::NameOf(const std::type_info& type) const {
    const Entry* entry = FindByType(type);
    return entry ? &entry->name : nullptr;
}

TypeBinder::WriteMembersFn TypeBinder::FindWriter(const std::type_info& type) const {
    const Entry* entry = FindByType(type);
    return entry ? entry->writeMembers : nullptr;
}

bool TypeBinder::Knows(std::string_view name) const {
    for (const Entry& entry : m_Entries)
        if (entry.name == name) return true;
    return false;
}

// Picks the creator made for exactly this base type; a type related to it by inheritance does not
// match. Null means either an unknown name or a known one with no creator for the base, and Knows
// tells the two apart.
TypeBinder::CreateFn TypeBinder::FindCreator(std::string_view name, const std::type_info& base) const {
    for (const Entry& entry : m_Entries) {
        if (entry.name != name) continue;
        for (const auto& [type, create] : entry.creators)
            if (type == base) return create;
        return nullptr;  // the first type of that name decides
    }
    return nullptr;
}

// ---- Instants

namespace {
using namespace std::chrono;

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    auto result = std::from_chars(text.data() + pos, text.data() + pos + count, out);
    // Catches a number that ends early: two digits asked of "5:" stop after one character. The
    // position moves only on success.
    if (result.ptr != text.data() + pos + count) return false;
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The parts of an ISO 8601 date-time text; the offset is minutes east of UTC ("Z" or none is 0).
struct IsoParts {
    // The date and time are as written in the text, with the offset not yet applied.
    year_month_day date;
    int hour = 0, minute = 0, second = 0;
    nanoseconds fraction{0};
    int offsetMinutes = 0;
};

// The checks run left to right and each moves the position on, so their order is the format
// itself. Seconds are required, and `out` is set only once the whole text has been accepted.
bool ParseIsoParts(std::string_view text, IsoParts& out) {
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, d) || !Expect(text, pos, 'T') || !Digits(text, pos, 2, h) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, mi) || !Expect(text, pos, ':') || !Digits(text, pos, 2, s))
        return false;
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // The calendar check refuses days such as 2023-02-29; a leap second written as 60 is refused
    // too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return false;
    nanoseconds fraction{0};
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // Nanoseconds worth of the first decimal place: ".25" adds 2 * 100000000 and 5 * 10000000,
        // giving 250000000. After nine digits the scale is 0, so further digits are passed over
        // without effect.
        long long scale = 100000000;
        std::size_t start = pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            fraction += nanoseconds((text[pos] - '0') * scale);
            scale /= 10;
        }
        if (pos == start) return false;
    }
    int offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos++] == '-' ? -1 : 1;
        int oh, om;
        if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) || oh > 23 || om > 59)
            return false;
        // The sign covers hours and minutes alike: "-05:30" gives -(5 * 60 + 30) = -330.
        offset = sign * (oh * 60 + om);
    }
    // Anything left after the offset makes the text invalid.
    if (pos != text.size()) return false;
    out = {date, h, mi, s, fraction, offset};
    return true;
}

// The first and last instants the runtime's date-times hold (UTC): 0001-01-01 and 9999-12-31T23:59:59.9999999.
constexpr sys_days FIRST_DAY = sys_days(year(1) / January / 1);
constexpr sys_days LAST_DAY = sys_days(year(9999) / December / 31);

// Instants of the years 1 to 9999 (UTC). The clock counts nanoseconds in 64 bits and spans only the
// years 1677 to 2262, so an instant before or after that reads as the clock's first or last one: the
// stored far past ("0001-01-01", never set) and far future (a permanent silence in 9999) keep their order
// with every instant the game compares them with, and are written back as those edges.
bool ParseInstant(std::string_view text, system_clock::time_point& out) {
    IsoParts parts;
    if (!ParseIsoParts(text, parts)) return false;
    // Local time less the minutes east gives UTC: 2024-05-01T00:00:00+08:00 becomes
    // 2024-04-30T16:00:00. Counting in whole seconds keeps year 1 and year 9999 representable,
    // which the clock's nanoseconds could not.
    const sys_seconds whole = sys_days(parts.date) + hours(parts.hour) + minutes(parts.minute) +
                              seconds(parts.second) - minutes(parts.offsetMinutes);
    if (whole < FIRST_DAY || whole >= LAST_DAY + days(1)) return false;
    // The bounds lie a second inside the clock's range, so converting to its unit and adding a
    // fraction below one second cannot overflow.
    const sys_seconds first = time_point_cast<seconds>(system_clock::time_point::min()) + seconds(1);
    const sys_seconds last = time_point_cast<seconds>(system_clock::time_point::max()) - seconds(1);
    if (whole < first)
        out = system_clock::time_point::min();
    else if (whole > last)
        out = system_clock::time_point::max();
    else
        out = time_point_cast<system_clock::duration>(whole) + duration_cast<system_clock::duration>(parts.fraction);
    return true;
}

// Ticks past the local midnight of 0001-01-01, the offset kept; the UTC instant must lie in years 1 to 9999.
bool ParseDateTime(std::string_view text, text::DateTime& out) {
    IsoParts parts;
    if (!ParseIsoParts(text, parts)) return false;
    using text::TimeSpan;
    const std::int64_t days = sys_days(parts.date).time_since_epoch().count();
    // A tick is 100 nanoseconds, hence the division of the fraction; digits beyond the seventh
    // place are cut off. Days before 1970 are negative and count back from the epoch.
    const std::int64_t local = text::DateTime::UNIX_EPOCH_TICKS + days * TimeSpan::TICKS_PER_DAY +
                               parts.hour * TimeSpan::TICKS_PER_HOUR + parts.minute * TimeSpan::TICKS_PER_MINUTE +
                               parts.second * TimeSpan::TICKS_PER_SECOND + parts.fraction.count() / 100;
    // Used for the range check alone, since the value stores local ticks. Midnight of 0001-01-01
    // at +08:00 is refused, as its UTC instant falls eight hours before year 1.
    const std::int64_t utc = local - parts.offsetMinutes * TimeSpan::TICKS_PER_MINUTE;
    constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    if (utc < 0 || utc > MAX_TICKS) return false;
    out = text::DateTime::FromTicks(local, parts.offsetMinutes);
    return true;
}

// Seconds to seven places at most, trailing zeros dropped, as the runtime writes them.
void AppendFraction(std::string& text, long long ticks) {
    // A whole second gets no fraction at all; otherwise the trimming below would leave a bare
    // point.
    if (ticks == 0) return;
    char buffer[32];
    // Padding to seven places keeps the leading zeros: 500 ticks become ".0000500", then ".00005"
    // once trimmed.
    std::snprintf(buffer, sizeof buffer, ".%07lld", ticks);
    std::string fraction(buffer);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += fraction;
}
}  // namespace

void Converter<system_clock::time_point>::Write(Writer& w, system_clock::time_point value) {
    // The clock's edges stand for instants outside its span, and ParseInstant reads these two
    // texts back as the same edges.
    if (value == system_clock::time_point::min()) return w.String("0001-01-01T00:00:00+00:00");
    if (value == system_clock::time_point::max()) return w.String("9999-12-31T23:59:59.9999999+00:00");
    auto ns = time_point_cast<nanoseconds>(value);
    // Rounds towards the earlier day, so the time of day is not negative before 1970: one second
    // before the epoch is 23:59:59 of the previous day.
    auto day = floor<days>(ns);
    year_month_day date(day);
    hh_mm_ss<nanoseconds> time(ns - day);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                          static_cast<int>(time.seconds().count()));
    std::string text(buffer, static_cast<std::size_t>(n));
    // Nanoseconds become ticks here, so anything below 100 ns is lost in the text.
    AppendFraction(text, time.subseconds().count() / 100);
    text += "+00:00";
    w.String(text);
}

bool Converter<system_clock::time_point>::Read(Reader& r, Value v, system_clock::time_point& out) {
    if (!v.IsString()) return r.Expected("date text", v.GetKind());
    if (!ParseInstant(v.Text(), out)) return r.Fail("expected ISO 8601 date, got \"" + std::string(v.Text()) + "\"");
    return true;
}

void Converter<text::DateTime>::Write(Writer& w, const text::DateTime& value) {
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(),
                                value.Day(), value.Hour(), value.Minute(), value.Second());
    std::string text(buffer, static_cast<std::size_t>(n));
    // The remainder leaves just the ticks within the current second.
    AppendFraction(text, value.TimeOfDay().Ticks() % text::TimeSpan::TICKS_PER_SECOND);
    const int offset = value.OffsetMinutes();
    // The sign is written apart from the digits, because dividing -330 directly would give -5 and
    // -30; its magnitude gives "-05:30".
    const int magnitude = offset < 0 ? -offset : offset;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    text += buffer;
    w.String(text);
}

// Years 1 to 9999 are held as they are, without the clamping that instants get. On failure `out`
// keeps its value.
bool Converter<text::DateTime>::Read(Reader& r, Value v, text::DateTime& out) {
    if (!v.IsString()) return r.Expected("date text", v.GetKind());
    if (!ParseDateTime(v.Text(), out))
        return r.Fail("expected ISO 8601 date-time in years 1 to 9999, got \"" + std::string(v.Text()) + "\"");
    return true;
}

}  // namespace engine::json
