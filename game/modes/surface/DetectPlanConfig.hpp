// The detect plan's difficulties and its three tables: the strips, the claimed rows and the mop-ups.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

// The member names are also the keys of the difficulty titles.
enum class DetectPlanDifficulty : int { 简单 = 0, 普通 = 1, 困难 = 2 };
BOOST_DESCRIBE_ENUM(DetectPlanDifficulty, 简单, 普通, 困难)

struct DetectPlanConfig {
    DetectPlanDifficulty difficulty{};
    int levelCount = 0;  // connector blocks of the strip, shown as kilometres
    int unlockChapter = 1;
    int unlockLevel = 1;
};
BOOST_DESCRIBE_STRUCT(DetectPlanConfig, (), (difficulty, levelCount, unlockChapter, unlockLevel))

// Claimed by position in the table, from the first.
struct DetectPlanRewardConfig {
    int level = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(DetectPlanRewardConfig, (), (level, rewards))

struct DetectPlanMopUpRewardConfig {
    DetectPlanDifficulty difficulty{};
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(DetectPlanMopUpRewardConfig, (), (difficulty, rewards))

}  // namespace game
