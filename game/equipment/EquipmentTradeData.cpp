/*
 * Orders two trade records field by field, comparing status by its enum number; 0 means status,
 * rarity and name are all equal.
 */
#include "game/equipment/EquipmentTradeData.hpp"

namespace game {

int EquipmentTradeItemData::CompareTo(const EquipmentTradeItemData& other) const {
    if (status != other.status) return static_cast<int>(status) < static_cast<int>(other.status) ? -1 : 1;
    if (rarity != other.rarity) return rarity > other.rarity ? -1 : 1;
    const int byName = name.compare(other.name);
    return byName == 0 ? 0 : (byName > 0 ? -1 : 1);
}

}  // namespace game
