// The four system parts of the garage; the names are also their display keys.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class SystemUpgradePart : int { 车身 = 0, 动力系统 = 1, 悬架系统 = 2, 辅助系统 = 3 };
BOOST_DESCRIBE_ENUM(SystemUpgradePart, 车身, 动力系统, 悬架系统, 辅助系统)

}  // namespace game
