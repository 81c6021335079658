// The space-time research items; the values are given by the research tables.
#pragma once

namespace game {

// 超速引擎: the advance's speed (percent) and the engine seconds a travel adds; the travel also reads
// 神奇口袋 (percent of gold and books kept), 时空定位 (the restart's level index), 深度净化 (percent of
// crystals over the unpurified ones) and 全息记录仪 (multiplier of the extra gold and books).
enum class SpaceTimeIncreaseNameType : int { 超速引擎 = 12, 神奇口袋 = 13, 时空定位 = 14, 深度净化 = 15, 全息记录仪 = 16 };

}  // namespace game
