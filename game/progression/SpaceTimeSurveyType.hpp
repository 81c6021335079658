// The space-time survey items; only those read by the shared tables are named here.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class SpaceTimeSurveyType : int {
    貔貅壶 = 6,
    记忆豆 = 7,
    无主怀表 = 8,
    仿生气球 = 9,
    空心标靶 = 10,
    飞行肥皂 = 11,
    塑料平衡称 = 12
};
BOOST_DESCRIBE_ENUM(SpaceTimeSurveyType, 貔貅壶, 记忆豆, 无主怀表, 仿生气球, 空心标靶, 飞行肥皂, 塑料平衡称)

}  // namespace game
