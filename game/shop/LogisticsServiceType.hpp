// The logistics services a player can hold.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class LogisticsServiceType : int { 物资周转 = 0, 战略储备 = 1, 后勤统筹 = 2 };
BOOST_DESCRIBE_ENUM(LogisticsServiceType, 物资周转, 战略储备, 后勤统筹)

}  // namespace game
