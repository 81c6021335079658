// A login gift: a seven-day row or a row of the repeating sign-in cycle (one table for both pages).
#pragma once

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

enum class WelfareSignType : int { 七日签到 = 0, 连续签到 = 1 };
BOOST_DESCRIBE_ENUM(WelfareSignType, 七日签到, 连续签到)

struct WelfareSignConfig {
    WelfareSignType welfareSignType{};
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(WelfareSignConfig, (), (welfareSignType, rewards))

}  // namespace game
