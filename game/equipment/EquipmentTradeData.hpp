// The player's equipment trade record (GameData::equipmentTradeData).
#pragma once

namespace game {

struct EquipmentTradeData {
    bool dailyRefresh = false;
    int refreshCount = 0;
};

}  // namespace game
