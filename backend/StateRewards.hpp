// The reward rows of the client's tables as the entry service credits them to a stored state.
#pragma once

#include <cstdint>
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

// A mission row of the client's tables (`type`, `missionParams`, `rewards`); throws
// std::runtime_error naming `table` for a malformed one.
EntryService::MissionRule TableMission(const boost::json::object& row, const std::string& table);
// A mission's current value over the stored state, as the client reckons it, `counted` being its
// stored progress; and the value that finishes it.
std::int64_t MissionCurrentValue(const EntryService::MissionRule& mission, std::int64_t counted,
                                 boost::json::object& state);
std::int64_t MissionRequiredValue(const EntryService::MissionRule& mission);

}  // namespace backend::state
