// The edge zones: the cold area, the three training zones and the exclusive collection.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class EdgeZoneType : int { 极寒区域 = 0, 战斗特训 = 1, 技术特训 = 2, 策略特训 = 3, 专属收集 = 4 };
BOOST_DESCRIBE_ENUM(EdgeZoneType, 极寒区域, 战斗特训, 技术特训, 策略特训, 专属收集)

}  // namespace game
