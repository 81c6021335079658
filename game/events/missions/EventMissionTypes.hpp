// The mission types of the timed activities, the keys of their records' progress tables.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class TA01MissionType : int { 等级提升 = 0, 累计破敌 = 1, 队员进阶 = 2, 累计招募 = 3 };
BOOST_DESCRIBE_ENUM(TA01MissionType, 等级提升, 累计破敌, 队员进阶, 累计招募)

enum class TA02MissionType : int { 众人拾柴 = 0, 护焰使者 = 1, 强者之战 = 2, 队员进阶 = 3, 累计招募 = 4, 累计充值 = 5 };
BOOST_DESCRIBE_ENUM(TA02MissionType, 众人拾柴, 护焰使者, 强者之战, 队员进阶, 累计招募, 累计充值)

enum class TA03MissionType : int { 车辆升级 = 0, 核心研发 = 1, 队员进阶 = 2, 累计招募 = 3, 累计充值 = 4 };
BOOST_DESCRIBE_ENUM(TA03MissionType, 车辆升级, 核心研发, 队员进阶, 累计招募, 累计充值)

enum class TA04MissionType : int {
    异元入侵 = 0,
    资源收集 = 1,
    队员进阶 = 2,
    累计招募 = 3,
    累计充值 = 4,
    好友助力 = 5,
    好友获力 = 6,
    最高积分 = 7,
    最高连击 = 8,
};
BOOST_DESCRIBE_ENUM(TA04MissionType, 异元入侵, 资源收集, 队员进阶, 累计招募, 累计充值, 好友助力, 好友获力, 最高积分, 最高连击)

}  // namespace game
