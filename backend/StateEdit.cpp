/*
 * Gives commands the pieces to read a call, edit a player's JSON state in place and word the
 * reply. Parameters are checked strictly by ParamsOf and IntIn, while stored values go through
 * StoredInt, which falls back instead of failing. Item edits reach their list through ItemList and
 * ObjectMember, which create a missing container or replace one of the wrong type. Broken table
 * files throw, unlike odd state. The functions share no data beyond the state passed in, so the
 * caller owns it and decides when it is saved.
 */
#include "backend/StateEdit.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/text/Rounding.hpp"

namespace backend::state {

namespace json = boost::json;

namespace {

constexpr std::size_t MAX_TABLE_BYTES = 4 << 20;
constexpr std::int64_t INT_MAX_32 = std::numeric_limits<std::int32_t>::max();

// Empty text, signs and spaces all fail, so a text that passes can be taken digit by digit without
// further checks.
bool IsDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "007" becomes "7"; "000" and empty text become "0", so a result is never empty.
std::string Trimmed(std::string digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

}  // namespace

std::string Ok(const json::value& data) {
    return json::serialize(json::object{{"code", 1}, {"msg", ""}, {"data", data}});
}
std::string Refuse(const std::string& msg) { return json::serialize(json::object{{"code", 0}, {"msg", msg}}); }
std::string BadParameter(const char* key) { return Refuse(std::string(EntryService::BAD_PARAMETER) + "：" + key); }

// Parsing with an error code keeps a malformed reply from throwing; it counts as not succeeded, as
// does a code stored as text or as a fraction.
bool Succeeded(const std::string& reply) {
    boost::system::error_code ec;
    const json::value v = json::parse(reply, ec);
    const json::value* code = !ec && v.is_object() ? v.as_object().if_contains("code") : nullptr;
    return code && code->is_int64() && code->as_int64() == 1;
}

std::optional<json::object> ParamsOf(const CallContext& c) {
    boost::system::error_code ec;
    json::value v = json::parse(c.params, ec);
    if (ec || !v.is_object()) return std::nullopt;
    return std::move(v.as_object());
}

std::optional<std::int64_t> IntIn(const json::object& o, const char* key, std::int64_t low, std::int64_t high) {
    const json::value* v = o.if_contains(key);
    // Only a signed integer passes: 5.0 is a double to the parser, and a number past the signed
    // 64-bit range is unsigned, so both are refused.
    if (!v || !v->is_int64()) return std::nullopt;
    const std::int64_t n = v->as_int64();
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::int64_t StoredInt(const json::object& o, const char* key, std::int64_t fallback) {
    const json::value* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return v->as_int64();
    // The Boost.JSON parser picks the unsigned kind only for numbers above the signed 64-bit
    // maximum, so a parsed value that gets here is too large to return.
    if (v->is_uint64()) return INT_MAX_32;
    if (v->is_string()) {
        const std::string text(v->as_string());
        // Any 18 digits fit in 64 bits, so stoll cannot overflow and throw. Negative numbers kept
        // as text give the fallback.
        if (text.size() > 18 || !IsDigits(text)) return fallback;
        return std::stoll(text);
    }
    return fallback;
}

json::object& ObjectMember(json::object& o, const char* key) {
    // Indexing inserts a null for a missing key, and emplace_object then replaces it, or any value
    // of another type, with an empty object. The reference is good only until the parent is
    // changed in a way that moves its members.
    json::value& v = o[key];
    return v.is_object() ? v.as_object() : v.emplace_object();
}

json::array ReadTable(const std::string& dir, const std::string& name) {
    engine::FileText file = engine::ReadRegularFile(dir + "/" + name + ".json", MAX_TABLE_BYTES);
    if (!file) {
        // An empty error marks a missing file, which counts as a table without rows; any other
        // failure must not pass for an empty table.
        if (file.error.empty()) return {};
        throw std::runtime_error("table " + name + ": " + file.error);
    }
    boost::system::error_code ec;
    json::value v = json::parse(file.text, ec);
    if (ec || !v.is_array()) throw std::runtime_error("table " + name + ": not a JSON array");
    return std::move(v.as_array());
}

std::map<int, std::vector<std::pair<double, double>>> ReadEntryRanges(const std::string& dir) {
    std::map<int, std::vector<std::pair<double, double>>> ranges;
    for (const json::value& row : ReadTable(dir, "EquipmentEntryConfig")) {
        if (!row.is_object()) continue;
        // The list is made before the ranges are checked, so a type whose ranges are all malformed
        // still has an entry, an empty one. Rows of the same type add to one list.
        auto& rows = ranges[static_cast<int>(StoredInt(row.as_object(), "type", -1))];
        for (const char* key : {"range1", "range2", "range3"}) {
            const json::value* r = row.as_object().if_contains(key);
            if (r && r->is_array() && r->as_array().size() == 2 && r->as_array()[0].is_number() &&
                r->as_array()[1].is_number())
                rows.emplace_back(r->as_array()[0].to_number<double>(), r->as_array()[1].to_number<double>());
        }
    }
    return ranges;
}

json::array& ItemList(json::object& state, std::int64_t type) {
    // JSON keys are text, so type 4 is stored under "4".
    json::value& list = ObjectMember(state, "itemDataDict")[std::to_string(type)];
    return list.is_array() ? list.as_array() : list.emplace_array();
}

std::int64_t HeldCount(json::object& state, int id) {
    // The type is the id without its last five digits: 409006 / 100000 = 4. ItemList creates a
    // missing list, so even this lookup can change the state, which is why it is not const.
    for (json::value& item : ItemList(state, id / 100000))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == id) return StoredInt(item.as_object(), "count", 0);
    return 0;
}

std::int64_t TenDrawDiscount(const json::object& state, const json::array& logisticsRows) {
    constexpr std::int64_t TEN_DISCOUNT = 3;
    const json::value* flags = state.if_contains("flags");
    const json::value* held = flags && flags->is_object() ? flags->as_object().if_contains("logisticsServiceRemainDaysDict") : nullptr;
    if (!held || !held->is_object()) return 0;
    std::int64_t total = 0;
    for (const json::value& row : logisticsRows) {
        if (!row.is_object()) continue;
        const json::value* privileges = row.as_object().if_contains("privileges");
        if (!privileges || !privileges->is_array() || privileges->as_array().empty()) continue;
        const std::string type = std::to_string(StoredInt(row.as_object(), "type", -1));
        // A service that is missing or stands at 0 grants nothing; any other stored value counts
        // as held.
        if (StoredInt(held->as_object(), type.c_str(), 0) == 0) continue;
        for (const json::value& p : privileges->as_array())
            if (p.is_object() && StoredInt(p.as_object(), "type", -1) == TEN_DISCOUNT) {
                total += StoredInt(p.as_object(), "value", 0);
                // One row adds its first matching privilege only, while different rows held
                // together add up.
                break;
            }
    }
    return total;
}

std::int64_t Discounted(std::int64_t price, std::int64_t percent) {
    if (percent < 1) return price;
    // 50 percent off 5 is 2.5, which rounds to the even 2. Reckoning in double could give another
    // result, so the float steps and their order matter.
    const float discounted = (1.0f - static_cast<float>(percent) * 0.01f) * static_cast<float>(price);
    return static_cast<std::int64_t>(engine::RoundHalfEven(discounted));
}

void TakeItems(json::object& state, int id, std::int64_t count) {
    // A negative count would make `taken` negative below and so add to the stack.
    if (count <= 0) return;
    json::array& list = ItemList(state, id / 100000);
    // From the entries of the id in turn; a spent one (or one left empty before) goes.
    for (auto it = list.begin(); it != list.end();) {
        if (!it->is_object() || StoredInt(it->as_object(), "id", 0) != id) {
            ++it;
            continue;
        }
        const std::int64_t held = StoredInt(it->as_object(), "count", 0);
        // A negative stored count gives nothing, and its entry is then erased like a spent one. To
        // take 6 from entries of 3 and 5, the first goes and the second keeps 2.
        const std::int64_t taken = std::min(std::max<std::int64_t>(held, 0), count);
        count -= taken;
        if (held - taken > 0) {
            it->as_object()["count"] = held - taken;
            ++it;
        } else {
            // erase returns the element after the removed one, so the iterator must not be
            // advanced as well.
            it = list.erase(it);
        }
        // Stops as soon as the count is met, leaving later entries as they are. If the entries run
        // out first, the loop just ends and the shortage is not reported, so the caller has to
        // know beforehand that enough is held.
        if (count == 0) return;
    }
}

void StackItem(json::object& state, int id, std::int64_t count, const char* recordType) {
    json::array& list = ItemList(state, id / 100000);
    auto same = std::find_if(list.begin(), list.end(), [&](const json::value& item) {
        return item.is_object() && StoredInt(item.as_object(), "id", 0) == id;
    });
    // `recordType` matters only for a new entry; an existing one keeps its "$type" and other
    // members. An entry at 2147483600 given 100 more stops at 2147483647.
    if (same == list.end())
        list.push_back(json::object{{"$type", recordType}, {"id", id}, {"count", count}});
    else
        same->as_object()["count"] = std::min(INT_MAX_32, StoredInt(same->as_object(), "count", 0) + count);
}

// Has no fallback, unlike StoredInt: a price or count the table lacks must not quietly become 0.
// Text is returned as it stands, leading zeros included, and may be longer than 64 bits could
// hold.
std::string TableDecimal(const json::object& row, const char* key, const char* table) {
    const json::value* v = row.if_contains(key);
    if (v && v->is_int64() && v->as_int64() >= 0) return std::to_string(v->as_int64());
    if (v && v->is_uint64()) return std::to_string(v->as_uint64());
    if (v && v->is_string() && IsDigits(std::string(v->as_string()))) return std::string(v->as_string());
    throw std::runtime_error(std::string("table ") + table + ": bad " + key);
}

std::string AddDecimal(std::string digits, const std::string& addend) {
    const std::string a = IsDigits(digits) ? std::move(digits) : std::string(1, '0');
    const std::string b = IsDigits(addend) ? addend : std::string(1, '0');
    std::string sum;
    int carry = 0;
    // Adds from the last digit, and runs on while a carry is left: "95" + "7" yields 2, 0, 1,
    // which reversed is "102".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = x + y + carry;
        sum.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return Trimmed(sum);
}

std::string AddDecimal(std::string digits, std::uint64_t count) {
    return AddDecimal(std::move(digits), std::to_string(count));
}

std::string MultiplyDecimal(const std::string& digits, std::uint32_t factor) {
    if (!IsDigits(digits)) return "0";
    // Digit by digit: a digit times a 32-bit factor plus the carry stays far inside 64 bits.
    std::string product(digits.size() + 10, '0');
    // A 32-bit factor has at most 10 digits, so the product needs at most 10 more places than
    // `digits` and `pos` cannot pass the front. It is filled from the back: "25" times 12 writes 0
    // carry 6, then 0 carry 3, then 3, which gives "300" once the unused zeros are trimmed.
    std::size_t pos = product.size();
    std::uint64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const std::uint64_t v = static_cast<std::uint64_t>(*it - '0') * factor + carry;
        product[--pos] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    for (; carry != 0; carry /= 10) product[--pos] = static_cast<char>('0' + carry % 10);
    return Trimmed(product);
}

std::string HalveDecimal(const std::string& digits) {
    if (!IsDigits(digits)) return "0";
    std::string half;
    int rest = 0;
    // Long division from the first digit: "35" gives 1 rest 1, then 15 / 2 = 7, so "17"; the last
    // rest is dropped.
    for (char ch : digits) {
        const int d = rest * 10 + (ch - '0');
        half.push_back(static_cast<char>('0' + d / 2));
        rest = d % 2;
    }
    return Trimmed(half);
}

std::string CounterText(const json::object& state, const char* key) {
    const json::value* v = state.if_contains(key);
    if (!v) return "0";
    // Text is handed on unchecked; the decimal helpers above count it as 0 if it is not all
    // digits.
    if (v->is_string()) return std::string(v->as_string());
    if (v->is_int64()) return v->as_int64() < 0 ? "0" : std::to_string(v->as_int64());
    if (v->is_uint64()) return std::to_string(v->as_uint64());
    return "0";
}

std::string IsoText(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // floor goes to the earlier second and day even before 1970, where a plain cast would round
    // towards zero and could leave a negative time of day.
    const auto secs = floor<seconds>(t);
    const auto day = floor<days>(secs);
    const year_month_day date(day);
    const hh_mm_ss time(secs - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld+00:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

// "YYYY-MM-DDTHH:MM:SS", an optional fraction, then "Z" or "+HH:MM" / "-HH:MM"; none when unreadable.
std::optional<std::chrono::sys_seconds> ParseIso(const boost::json::value* v) {
    if (!v || !v->is_string()) return std::nullopt;
    const std::string text(v->as_string());
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores how many characters were read but is not counted in the result, so 6 means all the
    // fields were found and `used` is where the fraction or zone starts.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
    std::size_t at = static_cast<std::size_t>(used);
    // The fraction is skipped, not rounded: the result has whole seconds.
    if (at < text.size() && text[at] == '.')
        while (++at < text.size() && text[at] >= '0' && text[at] <= '9') {
        }
    int offsetMinutes = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
        // The sign covers hours and minutes alike: "-03:30" is -210, not -180 + 30.
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    } else if (at >= text.size() || text[at] != 'Z') {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // Rejects days the calendar lacks, such as February 30, before the conversion to sys_days.
    if (!date.ok()) return std::nullopt;
    // Local time less its offset is UTC: 20:00 at "+08:00" is 20:00 - 480 minutes = 12:00.
    return std::chrono::sys_days(date) + std::chrono::hours(h) + std::chrono::minutes(mi - offsetMinutes) +
           std::chrono::seconds(s);
}

std::set<std::string> WornUuids(const json::object& state) {
    std::set<std::string> worn;
    const json::value* members = state.if_contains("characterDatas");
    if (!members || !members->is_array()) return worn;
    for (const json::value& member : members->as_array()) {
        const json::value* slots = member.is_object() ? member.as_object().if_contains("equipments") : nullptr;
        // Members without an equipment list are passed over, so one odd record does not hide what
        // the others wear.
        if (!slots || !slots->is_array()) continue;
        for (const json::value& slot : slots->as_array())
            if (const json::value* uuid = slot.is_object() ? slot.as_object().if_contains("uuid") : nullptr;
                uuid && uuid->is_string())
                worn.insert(std::string(uuid->as_string()));
    }
    return worn;
}

std::optional<std::chrono::sys_seconds> ParseOffsetTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = 0;
    // All nine fields are required, with the sign straight after the seconds. A "Z" or a fraction,
    // which ParseIso accepts, therefore gives none here.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om) != 9 ||
        (sign != '+' && sign != '-'))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    const auto offset = std::chrono::minutes((sign == '+' ? 1 : -1) * (oh * 60 + om));
    return std::chrono::sys_days(date) + std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(s) -
           offset;
}

bool DismissOnArrival(json::object& state, std::int64_t rarity) {
    // Checked first, so for any other rarity the state is not touched; the lookup below may create
    // "flags".
    if (rarity != 1) return false;
    const json::value* on = ObjectMember(state, "flags").if_contains("autoDecomposeMember");
    if (!on || !on->is_bool() || !on->as_bool()) return false;
    // The points go to the list of type 4, stacked on an entry already there. True tells the
    // caller that the member has been paid for and must not be added as well.
    StackItem(state, MEMBER_POINT_ID, RARITY_1_MEMBER_POINTS, "MaterialData");
    return true;
}

}  // namespace backend::state
