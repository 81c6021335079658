// The player's equipment trade record (GameData::equipmentTradeData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// What one trade order asks for: `count` pieces of `rarity` and `rank` (-1: any rank).
struct EquipmentTradeDemand {
    bool specified = false;  // given pieces arrive as the order's pieces
    int rarity = 0;
    int rank = 0;
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeDemand, (), (specified, rarity, rank, count))

struct EquipmentTradeData {
    bool dailyRefresh = false;  // today's free refresh is used
    int refreshCount = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeData, (), (dailyRefresh, refreshCount))

}  // namespace game
