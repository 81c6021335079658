// The kinds of the server-opening activity's server-wide missions.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class SOAServerMissionType : int { 深度探测 = 0, 全力一击 = 1, 冰冻三尺 = 2, 时空穿越 = 3 };
BOOST_DESCRIBE_ENUM(SOAServerMissionType, 深度探测, 全力一击, 冰冻三尺, 时空穿越)

}  // namespace game
