// What the entry service's commands share when they edit a player's stored game state: the reply
// texts, the checked reading of parameters, the client's tables, the item lists and the decimal
// counters that may pass 64 bits.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/json/fwd.hpp>

#include "backend/LocalBackend.hpp"

namespace backend::state {

// {"code": 1, "msg": "", "data": data} and {"code": 0, "msg": msg}.
std::string Ok(const boost::json::value& data);
std::string Refuse(const std::string& msg);
// "参数错误：" and the key.
std::string BadParameter(const char* key);
// The reply's code is 1.
bool Succeeded(const std::string& reply);

// The call's parameter record; none when it is not a JSON object.
std::optional<boost::json::object> ParamsOf(const CallContext& c);
// An integer member within [low, high]; none when missing, of another type or out of range.
std::optional<std::int64_t> IntIn(const boost::json::object& o, const char* key, std::int64_t low, std::int64_t high);
// A stored integer, also when kept as decimal text; `fallback` when missing or unreadable, the
// 32-bit maximum past 64 bits.
std::int64_t StoredInt(const boost::json::object& o, const char* key, std::int64_t fallback);
// The member as an object, made one when it is missing or of another type.
boost::json::object& ObjectMember(boost::json::object& o, const char* key);

// The rows of the client's table `dir`/`name`.json; none when the file is missing. Throws
// std::runtime_error for an unreadable file or one that is no JSON array.
boost::json::array ReadTable(const std::string& dir, const std::string& name);

// The entry table's value ranges by entry type ("range1" to "range3", each [low, high]); rows of
// another form are skipped.
std::map<int, std::vector<std::pair<double, double>>> ReadEntryRanges(const std::string& dir);

// A table row's non-negative count, a number or decimal text, as decimal text. Throws
// std::runtime_error naming `table` and the key for anything else.
std::string TableDecimal(const boost::json::object& row, const char* key, const char* table);

// The stored item list of an item type (the id's leading digit), made one when it is none.
boost::json::array& ItemList(boost::json::object& state, std::int64_t type);
// Stacks `count` of item `id` onto its entry (up to the 32-bit maximum), or adds an entry whose
// class, under "$type", is `recordType`.
void StackItem(boost::json::object& state, int id, std::int64_t count, const char* recordType);

// Grants the travel crystal pickups of `ids` not granted before, each once; the number granted.
std::int64_t GrantTravelCrystals(const boost::json::array& ids, boost::json::object& state);
// A list of travel crystal pickup ids within the map's bounds.
bool IsTravelCrystalIds(const boost::json::value& v);

// The ten-draw discount in percent the state's logistics services grant (each service held, with
// days left or for good, adds its first privilege of type 3), by the rows of LogisticsServiceConfig.
std::int64_t TenDrawDiscount(const boost::json::object& state, const boost::json::array& logisticsRows);
// A price less `percent` percent as the client reckons it: in float, rounded half to even; the
// price itself for no discount.
std::int64_t Discounted(std::int64_t price, std::int64_t percent);

// The count of a stacked item held, 0 for none.
std::int64_t HeldCount(boost::json::object& state, int id);
// Takes `count` of a stacked item from its entries in turn, each spent entry going (the one helper
// every command spends stacks with); nothing for a count of 0 or less.
void TakeItems(boost::json::object& state, int id, std::int64_t count);

// Decimal digit texts; anything that is not one counts as 0.
std::string AddDecimal(std::string digits, const std::string& addend);
std::string AddDecimal(std::string digits, std::uint64_t count);
std::string MultiplyDecimal(const std::string& digits, std::uint32_t factor);
std::string HalveDecimal(const std::string& digits);  // rounded down
// "YYYY-MM-DDThh:mm:ss+00:00".
std::string IsoText(std::chrono::system_clock::time_point t);
// A stored instant as IsoText writes it (a fraction, "Z" or any offset accepted); none when it is no
// such text.
std::optional<std::chrono::sys_seconds> ParseIso(const boost::json::value* v);

// "2026-12-27T23:59:59+08:00" as a moment; none for another form.
std::optional<std::chrono::sys_seconds> ParseOffsetTime(const std::string& text);
// The uuids of the pieces the members wear.
std::set<std::string> WornUuids(const boost::json::object& state);
// The member points (item MEMBER_POINT_ID) a dismissed member of rarity 1 is worth.
constexpr int MEMBER_POINT_ID = 409006;
constexpr std::int64_t RARITY_1_MEMBER_POINTS = 100;
// With the automatic dismissal on, a rarity-1 member a hire or a prop brings is not kept: it is
// credited as its member points instead. True when the member went that way.
bool DismissOnArrival(boost::json::object& state, std::int64_t rarity);
// The counter as decimal text, whether stored as text or as a number; 0 when missing or negative.
std::string CounterText(const boost::json::object& state, const char* key);

}  // namespace backend::state
