// The thirteen space-time survey types. A value's name is its localisation key and icon suffix; the
// name followed by "描述" or "效果" keys its description and effect.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

// 0 to 4 add to researches 0 to 4; 6 and 7 cut member level-up costs, 8 doubles picked energy balls,
// 9 to 12 weaken monsters.
enum class SpaceTimeSurveyType : int {
    树根长靴 = 0,
    红色磁石 = 1,
    虚化喇叭 = 2,
    悬浮石球 = 3,
    黄色雨衣 = 4,
    乘法公式 = 5,
    貔貅壶 = 6,
    记忆豆 = 7,
    无主怀表 = 8,
    仿生气球 = 9,
    空心标靶 = 10,
    飞行肥皂 = 11,
    塑料平衡称 = 12
};
BOOST_DESCRIBE_ENUM(SpaceTimeSurveyType, 树根长靴, 红色磁石, 虚化喇叭, 悬浮石球, 黄色雨衣, 乘法公式, 貔貅壶, 记忆豆, 无主怀表,
                    仿生气球, 空心标靶, 飞行肥皂, 塑料平衡称)

}  // namespace game
