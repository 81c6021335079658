// The reward rows of the client's tables as the entry service credits them to a stored state.
#pragma once

#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "backend/EntryService.hpp"

namespace backend::state {

// The "rewards" list of a table row (none when absent); throws std::runtime_error naming `table`
// for a malformed one or a reward the local backend does not grant.
std::vector<EntryService::RewardRow> TableRewards(const boost::json::object& row, const std::string& table);
// Credits the rewards to the stored counters and warehouse; the item records granted, for the reply.
boost::json::array Credit(const std::vector<EntryService::RewardRow>& rewards, boost::json::object& state);

}  // namespace backend::state
