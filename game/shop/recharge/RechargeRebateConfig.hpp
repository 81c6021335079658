// The recharge rebate tables: cumulative tiers claimed once, and today's item and badge tiers.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct RechargeRebateConfig {
    int level = 0;
    int totalRecharge = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(RechargeRebateConfig, (), (level, totalRecharge, rewards))

struct RechargeItemRebateConfig {
    int level = 0;
    int totalRecharge = 0;  // today's amount that reaches the tier
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(RechargeItemRebateConfig, (), (level, totalRecharge, rewards))

struct RechargeBadgeRebateConfig {
    int level = 0;
    int dailyRecharge = 0;  // today's amount that starts the tier
    int rebateRate = 0;
};
BOOST_DESCRIBE_STRUCT(RechargeBadgeRebateConfig, (), (level, dailyRecharge, rebateRate))

// One daily first-recharge gift of the "BT" edition.
struct FirstRechargeGiftConfigBT {
    int day = 0;
    Reward reward;
};
BOOST_DESCRIBE_STRUCT(FirstRechargeGiftConfigBT, (), (day, reward))

}  // namespace game
