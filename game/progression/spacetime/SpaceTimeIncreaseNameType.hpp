// The seventeen space-time researches. A value's name is also its localisation key and the suffix of
// its icon.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

// 0 to 4 raise the members' hp, physical and energy damage and defences; 6 to 8 weapons, armour and
// accessories; 11 adds initial waves; 超速引擎 is the advance's speed (percent) and the engine seconds a
// travel adds; the travel also reads 神奇口袋 (percent of gold and books kept), 时空定位 (the restart's
// level index), 深度净化 (percent of crystals over the unpurified ones) and 全息记录仪 (multiplier of the
// extra gold and books).
enum class SpaceTimeIncreaseNameType : int {
    生命增幅器 = 0,
    力量突破 = 1,
    能量之握 = 2,
    骨骼强化 = 3,
    多元防壁 = 4,
    时之理论 = 5,
    器械进阶 = 6,
    纳米材料 = 7,
    精密制造 = 8,
    金币探测 = 9,
    多重训练 = 10,
    时空战车 = 11,
    超速引擎 = 12,
    神奇口袋 = 13,
    时空定位 = 14,
    深度净化 = 15,
    全息记录仪 = 16
};
BOOST_DESCRIBE_ENUM(SpaceTimeIncreaseNameType, 生命增幅器, 力量突破, 能量之握, 骨骼强化, 多元防壁, 时之理论, 器械进阶, 纳米材料,
                    精密制造, 金币探测, 多重训练, 时空战车, 超速引擎, 神奇口袋, 时空定位, 深度净化, 全息记录仪)

}  // namespace game
