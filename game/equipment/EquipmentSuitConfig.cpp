#include "game/equipment/EquipmentSuitConfig.hpp"

#include <cstddef>

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"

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

namespace {
// "<suit name><what><1|2>", the text key of a buff level.
std::string LevelKey(EquipmentSuitName suit, const char* what, EquipmentSuitBuffLevel level) {
    return EnumName(suit) + what + (level == EquipmentSuitBuffLevel::Level1 ? "1" : "2");
}
}  // namespace

float EquipmentSuitConfig::GetLevelValue(EquipmentSuitBuffLevel level, int suitRank) const {
    if (level == EquipmentSuitBuffLevel::Level2) return GetSuitValueByRank(suitRank);
    return level1Values.empty() ? 0.0f : level1Values.front();
}

std::string EquipmentSuitConfig::GetBuffDescription(EquipmentSuitBuffLevel level,
                                                    const EquipmentDataBase& equipment) const {
    return StringExtensions::TranslateFormat(LevelKey(suitName, "套装效果", level),
                                             GetLevelValue(level, equipment.rank));
}

std::string EquipmentSuitConfig::GetUpgradeDescription(EquipmentSuitBuffLevel level,
                                                       const EquipmentDataBase& equipment) const {
    return StringExtensions::TranslateFormat(LevelKey(suitName, "套装升级", level),
                                             GetLevelValue(level, equipment.rank),
                                             GetLevelValue(level, equipment.rank + 1));
}

}  // namespace game
