// A row of the synchro slot table: one unlock step, the slot count it reaches and its price.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct SynchroCapacityConfig {
    int capacity = 0;  // usable slots after this step
    int cost = 0;      // space-time crystals
};
BOOST_DESCRIBE_STRUCT(SynchroCapacityConfig, (), (capacity, cost))

}  // namespace game
