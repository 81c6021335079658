// A challenge-mode record held in the game data (ExclusiveCollectData).
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

// So far the accelerator capacity the item pop-up reads; the rest comes with its feature.
struct ExclusiveCollectData {
    int packageCapacity = 50;  // the most packages a run holds, and the most accelerators loaded
    int acceleratorCount = 0;  // accelerators loaded for the current or next run
    std::vector<std::string> memberUids;  // members sent out collecting, kept from promotion and dismissal
};
BOOST_DESCRIBE_STRUCT(ExclusiveCollectData, (), (packageCapacity, acceleratorCount, memberUids))

}  // namespace game
