/*
 * Turns a worn suit or a passive level into the plain number the reload careers work with, keeping
 * no state between calls.
 */
#include "game/battle/actors/ReloadCareerRules.hpp"

#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game::reload_career {

std::optional<float> WornSuitValue(const BattleUnit& unit, EquipmentSuitName suit) {
    const std::shared_ptr<CharacterData>& member = unit.characterData;
    // The member is checked before the config row is looked up.
    if (!member || !member->CheckSuitAvailable(suit, EquipmentSuitBuffLevel::Level2)) return std::nullopt;
    const std::shared_ptr<EquipmentSuitConfig> row = ConfigLoader::GetEquipmentSuitConfigByName(suit);
    if (!row) return std::nullopt;
    return row->GetSuitValueByRank(member->GetSuitRank(suit));
}

float PassiveRate(int passiveLevel) {
    if (passiveLevel < 1) return 0;
    float rate = 0.01f * static_cast<float>(2 * passiveLevel);
    // Level 4 gives 0.08; level 5 gives 0.10 plus 0.02, so 0.12.
    if (passiveLevel == 5) rate += 0.02f;
    return rate;
}

}  // namespace game::reload_career
