#include "game/equipment/EquipmentSuitConfig.hpp"

#include <cstddef>

namespace game {

int EquipmentSuitConfig::GetRequiredEquipmentCount(EquipmentSuitBuffLevel level) const {
    if (career == static_cast<Career>(-1)) return level == EquipmentSuitBuffLevel::Level1 ? 2 : 3;
    if (level == EquipmentSuitBuffLevel::Level1) return 2;
    return equipments.size() > 1 && equipments[1] != 0 ? 5 : 4;
}

float EquipmentSuitConfig::GetSuitValueByRank(int suitRank) const {
    if (suitRank < 6) return 0;
    std::size_t index = suitRank < 8 ? 0 : suitRank < 10 ? 1 : 2;
    // A short row answers 0 rather than reading past its end.
    return index < level2Values.size() ? level2Values[index] : 0.0f;
}

}  // namespace game
