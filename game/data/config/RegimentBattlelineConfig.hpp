// The battle line's tables: one wave row per wave, wave 1 first, and the reward rows (rewards always
// come from the backend; the record is read by no client code).
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct RegimentBattlelineMonsterConfig {
    int wave = 0;
    int level = 0;
    int rarity = 0;
    float attrRate = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineMonsterConfig, (), (wave, level, rarity, attrRate))

struct RegimentBattlelineRewardConfig {
    std::vector<Reward> fixedRewards;
    std::vector<Reward> positionRewards;
    std::vector<Reward> randomRewards;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineRewardConfig, (), (fixedRewards, positionRewards, randomRewards))

}  // namespace game
