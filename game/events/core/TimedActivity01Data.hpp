// The player's record of timed activity 01 (GameData::TA01Data).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

enum class TA01BossDifficulty : int { 简单 = 0, 普通 = 1, 困难 = 2, 寒冬 = 3 };
BOOST_DESCRIBE_ENUM(TA01BossDifficulty, 简单, 普通, 困难, 寒冬)

struct TimedActivity01Data {
    int loginDays = 1;  // counted by the backend
    int signInIndex = 0;
    int hireCount = 0;
    // Per mission type, the best progress per target member id.
    std::map<TA01MissionType, std::map<int, int>> progressDict;
    std::vector<int> rewardReceivedIds;
    bool bossChallengeCompleted = false;  // today's boss challenge is done
    TA01BossDifficulty bossDifficulty = TA01BossDifficulty::简单;
    std::map<AttributeType, int> bossAdditionDict;  // the boss's bonuses; a missing key is 0
    std::map<int, int> storeBoughtCountDict;        // store row index to purchases
    std::map<int, int> packageBoughtCountDict;      // pack index to purchases
};
BOOST_DESCRIBE_STRUCT(TimedActivity01Data, (),
                      (loginDays, signInIndex, hireCount, progressDict, rewardReceivedIds, bossChallengeCompleted,
                       bossDifficulty, bossAdditionDict, storeBoughtCountDict, packageBoughtCountDict))

}  // namespace game
