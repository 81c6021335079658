// Keys of the shop's maps in the player's flags.
#pragma once

namespace game {

enum class LogisticsServiceType { 物资周转 = 0, 战略储备 = 1, 后勤统筹 = 2 };

enum class MallPackageType { 每日礼包 = 1, 每周礼包 = 2, 每月礼包 = 3 };

}  // namespace game
