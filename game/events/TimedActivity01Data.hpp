// The player's record of timed activity 01 (GameData::TA01Data).
#pragma once

#include <map>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

enum class TA01BossDifficulty : int { 简单 = 0, 普通 = 1, 困难 = 2, 寒冬 = 3 };
BOOST_DESCRIBE_ENUM(TA01BossDifficulty, 简单, 普通, 困难, 寒冬)

struct TimedActivity01Data {
    bool bossChallengeCompleted = false;        // today's boss challenge is done
    std::map<int, int> packageBoughtCountDict;  // pack index to purchases
    TA01BossDifficulty bossDifficulty = TA01BossDifficulty::简单;
    std::map<AttributeType, int> bossAdditionDict;  // the boss's bonuses; a missing key is 0
};
BOOST_DESCRIBE_STRUCT(TimedActivity01Data, (),
                      (bossChallengeCompleted, packageBoughtCountDict, bossDifficulty, bossAdditionDict))

}  // namespace game
