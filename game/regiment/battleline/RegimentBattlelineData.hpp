// The battle line's records of the backend: one of the day's three monsters with its enemy bonus
// and the rewards shown for it.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

// Added to the monster's attribute on the battle line: for speed a percentage, else the value.
struct RegimentBattlelineMonsterBuff {
    AttributeType type{};
    float value = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterBuff, (), (type, value))

struct RegimentBattlelineMonsterInfo {
    int id = 0;  // the monster's configuration id
    RegimentBattlelineMonsterBuff buff;
    std::vector<Reward> rewards;  // the first four are shown
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterInfo, (), (id, buff, rewards))

}  // namespace game
