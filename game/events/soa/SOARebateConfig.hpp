// A tier of the server-opening recharge rebates: its kind, number, needed amount and rewards.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct SOARebateConfig {
    // The daily tier and the total tiers of the two halves of the activity.
    enum class RebateType : int { 每日 = 0, 上半场 = 1, 下半场 = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(RebateType, 每日, 上半场, 下半场)

    RebateType type{};
    int level = 0;  // below 100 within its type
    int totalRecharge = 0;
    std::vector<Reward> rewards;

    // type x 100 + level: the key a claimed tier is remembered by.
    int GetKey() const { return static_cast<int>(type) * 100 + level; }
    // 上半场 before the activity's start plus SOAEntry::BT_RECHARGE_STATE_1_DAYS days, else 下半场.
    static RebateType GetCurrentRebateStage();
};
BOOST_DESCRIBE_STRUCT(SOARebateConfig, (), (type, level, totalRecharge, rewards))

}  // namespace game
