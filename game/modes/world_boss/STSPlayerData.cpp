/*
 * Gives one damage-board entry its ranking text and its team's combat power.
 */
#include "game/modes/world_boss/STSPlayerData.hpp"

#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

std::string STSPlayerData::GetRankingString() const { return CommonUtils::GetRankingString(ranking); }

BigInteger STSPlayerData::CalculateCE() const {
    BigInteger sum = 0;
    // Begin and End must stay paired around the loop, because the members' power is computed
    // between them.
    CharacterData::BeginOverrideAttribute(attributeOverrideData.get(), BattleFieldType::时空风暴);
    for (const auto& member : team)
        if (member) sum += member->CalculateCE();
    CharacterData::EndOverrideAttribute();
    return sum;
}

}  // namespace game
