// A challenge-mode record held in the game data (ExclusiveCollectData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// So far the accelerator capacity the item pop-up reads; the rest comes with its feature.
struct ExclusiveCollectData {
    int packageCapacity = 50;  // the most packages a run holds, and the most accelerators loaded
    int acceleratorCount = 0;  // accelerators loaded for the current or next run
};
BOOST_DESCRIBE_STRUCT(ExclusiveCollectData, (), (packageCapacity, acceleratorCount))

}  // namespace game
