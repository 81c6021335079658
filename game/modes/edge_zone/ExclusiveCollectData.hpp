// The player's exclusive collection: the members sent out by slot, when the run started, what it has
// gathered so far, and the package capacity and accelerators of the run.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct ExclusiveCollectData {
    static constexpr int TEAM_SLOTS = 6;

    // A run is going while the start is past the zero instant (1970-01-01 at offset 0).
    bool IsRunning() const { return startTime > std::chrono::system_clock::time_point{}; }

    std::vector<std::optional<std::string>> memberUids =
        std::vector<std::optional<std::string>>(TEAM_SLOTS);  // by slot; empty: none
    std::chrono::system_clock::time_point startTime{};
    std::vector<Reward> exclusives;  // what the backend reports as gathered
    int packageCapacity = 50;        // the most packages a run holds, and the most accelerators loaded
    int acceleratorCount = 0;        // accelerators loaded for the current or next run
};
BOOST_DESCRIBE_STRUCT(ExclusiveCollectData, (), (memberUids, startTime, exclusives, packageCapacity, acceleratorCount))

}  // namespace game
