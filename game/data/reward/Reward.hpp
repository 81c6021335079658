// What a player gets: a currency, an experience, an item or a vehicle, with an amount.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace game {

enum class RewardType : int {
    金币 = 0,
    雪狐徽章 = 1,
    训练书 = 2,
    未净化的时空结晶 = 3,
    物品 = 4,
    指挥官经验 = 5,
    后勤经验 = 6,
    竞技经验 = 7,
    车辆 = 8,
    时空能量 = 9,
};
BOOST_DESCRIBE_ENUM(RewardType, 金币, 雪狐徽章, 训练书, 未净化的时空结晶, 物品, 指挥官经验, 后勤经验, 竞技经验, 车辆,
                    时空能量)

struct Reward {
    RewardType rewardType{};
    int itemId = 0;  // item or vehicle id; 0 for currencies
    int rarity = 0;
    int count = 1;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (rewardType, itemId, rarity, count))

}  // namespace game
