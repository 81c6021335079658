// The player's equipment trade record (GameData::equipmentTradeData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct EquipmentTradeData {
    bool dailyRefresh = false;  // today's free refresh is used
    int refreshCount = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeData, (), (dailyRefresh, refreshCount))

}  // namespace game
