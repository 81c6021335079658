// What the entry service's commands share when they edit a player's stored game state: the reply
// texts, the checked reading of parameters and the counters that may pass 64 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/fwd.hpp>

#include "backend/LocalBackend.hpp"

namespace backend::state {

std::string Ok(const boost::json::value& data);
std::string Refuse(const std::string& msg);
// "参数错误：" and the key.
std::string BadParameter(const char* key);
// The reply's code is 1.
bool Succeeded(const std::string& reply);

std::optional<boost::json::object> ParamsOf(const CallContext& c);
// An integer member within [low, high]; none when missing, of another type or out of range.
std::optional<std::int64_t> IntIn(const boost::json::object& o, const char* key, std::int64_t low, std::int64_t high);
// Decimal digits plus a count; anything but digits counts as 0.
std::string AddDecimal(std::string digits, std::uint64_t count);
// The counter as decimal text, whether stored as text or as a number; 0 when missing or negative.
std::string CounterText(const boost::json::object& state, const char* key);
// The member as an object, made one when it is missing or of another type.
boost::json::object& ObjectMember(boost::json::object& o, const char* key);

}  // namespace backend::state
