// The refit state of the player's garage: the current car and the cars gained.
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct CarRefitData {
    int id = 0;                        // the current car
    std::vector<int> collection;       // cars gained, in order; car 0 is everyone's and never listed
    std::map<int, int> blueprintDict;  // duplicates of a car already turned into its blueprint (0 to 4)
};
BOOST_DESCRIBE_STRUCT(CarRefitData, (), (id, collection, blueprintDict))

}  // namespace game
