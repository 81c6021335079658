// The refit state of the player's garage: the current car, the cars gained and every car's state.
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/driving/garage/CarPerformanceData.hpp"
#include "game/driving/garage/CoreRDInfo.hpp"

namespace game {

struct CarRefitData {
    int id = 0;                        // the current car
    std::vector<int> collection;       // cars gained, in order; car 0 is everyone's and never listed
    std::map<int, int> blueprintDict;  // duplicates of a car already turned into its blueprint (0 to 4)
    std::map<int, int> expDict;        // upgrade experience since level 1; missing is 0
    std::map<int, int> promoteDict;    // promotions done; missing is 0
    std::map<int, CoreRDInfo> coreRDInfoDict;           // by slot; a missing slot is empty
    std::map<int, CarPerformanceData> performanceDict;  // missing: the factory performance
    bool isDefaultCarRestored = false;
    bool isNewFeature = true;  // until the refit page is first opened
};
BOOST_DESCRIBE_STRUCT(CarRefitData, (),
                      (id, collection, blueprintDict, expDict, promoteDict, coreRDInfoDict, performanceDict,
                       isDefaultCarRestored, isNewFeature))

}  // namespace game
