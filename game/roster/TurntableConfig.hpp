// A row of the lucky turntable's table: one slot of the wheel, its prize and its draw weight.
#pragma once

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace game {

enum class TurntableItemType : int { 金币 = 0, 雪狐徽章 = 1 };
BOOST_DESCRIBE_ENUM(TurntableItemType, 金币, 雪狐徽章)

struct TurntableConfig {
    int count = 0;   // prize amount
    int weight = 0;  // draw weight
    TurntableItemType type{};
    std::string iconPath;
};
BOOST_DESCRIBE_STRUCT(TurntableConfig, (), (count, weight, type, iconPath))

}  // namespace game
