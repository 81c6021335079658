// The kinds of missions. A value's name is also part of its description key ("任务-" + name).
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class MissionType : int {
    招募几个队员 = 0,
    通过指定关卡 = 1,
    有队员等级达到几级 = 2,
    制造几个装备 = 3,
    强化几次装备 = 4,
    升级几次队员 = 5,
    进行几次时空门穿越 = 6,
    进行几次时空增幅强化 = 7,
    进行几次战斗 = 8,
    在商店进行几次购买 = 9,
    进行几次快速探索 = 10,
    观看几次广告 = 11,
    进行几次队员进阶 = 12,
    再进行几次时空门穿越 = 13,
    参加几次联合训练 = 14,
    完成几次装备订单 = 15,
    参加几次时空风暴 = 16,
};
BOOST_DESCRIBE_ENUM(MissionType, 招募几个队员, 通过指定关卡, 有队员等级达到几级, 制造几个装备, 强化几次装备, 升级几次队员,
                    进行几次时空门穿越, 进行几次时空增幅强化, 进行几次战斗, 在商店进行几次购买, 进行几次快速探索,
                    观看几次广告, 进行几次队员进阶, 再进行几次时空门穿越, 参加几次联合训练, 完成几次装备订单,
                    参加几次时空风暴)

}  // namespace game
