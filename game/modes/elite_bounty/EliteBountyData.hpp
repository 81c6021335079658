// The player's elite bounties of the week, as the backend deals them (field eliteBountyData of the
// game data and the answer of the bounty commands). The keys keep the backend's spellings.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct EliteBountyData {
    std::vector<int> eliteSpawnIndexs;  // per bounty position: the index of its EliteBountySpawnConfig row
    std::vector<int> bossIds;           // per bounty position: the boss's monster id
    int trackedIndex = -1;              // the tracked bounty's position; -1 none
    int entrancePosition = -1;          // the chapter point holding the entrance, in map order; -1 none
    std::vector<int> completedIndexs;   // positions already beaten
    int weeklyRewardCount = 0;          // rewarded wins this week
};
BOOST_DESCRIBE_STRUCT(EliteBountyData, (),
                      (eliteSpawnIndexs, bossIds, trackedIndex, entrancePosition, completedIndexs, weeklyRewardCount))

}  // namespace game
