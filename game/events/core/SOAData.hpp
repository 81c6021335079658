// The player's record of the server-opening activity (GameData::SOAData).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/events/soa/SOARebateConfig.hpp"
#include "game/events/soa/SOAServerMissionType.hpp"

namespace game {

struct SOAData {
    bool hireRewardReceived = false;  // the hire project's final reward
    std::map<SOAHireMissionType, int> hireProgressDict;
    std::vector<int> hireMissionReceivedIds;
    std::map<SOAServerMissionType, int> serverTopProgressDict;  // the whole server's, as fetched
    std::vector<int> serverMissionReceivedIds;
    std::map<int, int> packageBoughtCountDict;
    std::map<SOAServerMissionType, bool> rankingRewardReceivedDict;
    // Intelligence collections at the activity's reduced price on a new server.
    int collectCount = 0;
    std::map<SOARebateConfig::RebateType, int> totalRechargeDict;
    std::vector<int> receivedRebates;  // keys of the rebate tiers claimed
};
BOOST_DESCRIBE_STRUCT(SOAData, (),
                      (hireRewardReceived, hireProgressDict, hireMissionReceivedIds, serverTopProgressDict,
                       serverMissionReceivedIds, packageBoughtCountDict, rankingRewardReceivedDict, collectCount,
                       totalRechargeDict, receivedRebates))

}  // namespace game
