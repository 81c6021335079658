// What the game functions of the local backend share: their reply records, the checks of their
// parameters, and the decimal counters of a stored game state (currencies may be past 64 bits).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "backend/LocalBackend.hpp"

namespace backend {

// {"code": 1, "msg": "", "data": data} and {"code": 0, "msg": msg}.
std::string Ok(const boost::json::value& data);
std::string Refuse(const std::string& msg);
// "参数错误：" and the key.
std::string BadParameter(const char* key);
// The call's parameter record; none when it is not a JSON object.
std::optional<boost::json::object> ParamsOf(const CallContext& c);
// An integer member within [low, high]; none when missing, of another type or out of range.
std::optional<std::int64_t> IntIn(const boost::json::object& o, const char* key, std::int64_t low, std::int64_t high);
// The member `key`, made an object when it is none.
boost::json::object& ObjectMember(boost::json::object& o, const char* key);

// Decimal digit texts; anything that is not one counts as 0.
std::string AddDecimal(std::string digits, const std::string& addend);
std::string AddDecimal(std::string digits, std::uint64_t count);
std::string MultiplyDecimal(const std::string& digits, std::uint32_t factor);
std::string HalveDecimal(const std::string& digits);  // rounded down
// The counter as decimal text, whether stored as text or as a number.
std::string CounterText(const boost::json::object& state, const char* key);

}  // namespace backend
