/*
 * Turns a {"$date": n} object into a time point, failing with a message when the shape, the number
 * or the range is wrong.
 */
#include "game/net/MongoDBDateTimeConverter.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

namespace json = engine::json;

bool MongoDBDateTimeConverter::Read(json::Reader& r, json::Value v, DateTimeOffset& out) {
    if (!v.IsObject()) return r.Fail(std::string("expected a date object, got ") + json::KindName(v.GetKind()));
    std::optional<json::Value> date = v.Find("$date");
    if (!date) return r.Fail("missing \"$date\"");
    std::int64_t milliseconds = 0;
    if (!json::ReadValue(r, *date, milliseconds)) return r.AtKey("$date");
    // The instant counts finer units than milliseconds: a count past its range would wrap.
    constexpr auto LIMIT =
        std::chrono::duration_cast<std::chrono::milliseconds>(DateTimeOffset::duration::max()).count();
    // With a nanosecond clock LIMIT is 9223372036854 ms, about 292 years either side of 1970. Fail
    // returns false, so the right side of || runs and adds the key to the error.
    if (milliseconds > LIMIT || milliseconds < -LIMIT)
        return r.Fail("date out of range: " + std::to_string(milliseconds)) || r.AtKey("$date");
    out = DateTimeOffset(std::chrono::milliseconds(milliseconds));
    return true;
}

}  // namespace game
