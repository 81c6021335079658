/*
 * Sums a team's combat power within the card's attribute context and formats or tests its ranking.
 */
#include "game/modes/arena/ArenaPlayerData.hpp"

#include <limits>

#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

BigInteger ArenaPlayerData::CalculateCE() const {
    BigInteger sum = 0;
    // Begin and End must stay paired around the sum, because each member's CalculateCE runs
    // between them and empty slots are skipped.
    CharacterData::BeginOverrideAttribute(attributeOverrideData.get(), BattleFieldType::联合训练);
    for (const auto& member : team)
        if (member) sum += member->CalculateCE();
    CharacterData::EndOverrideAttribute();
    return sum;
}

std::string ArenaPlayerData::GetRankingString() const { return CommonUtils::GetRankingString(ranking); }

bool ArenaPlayerData::IsRanked(int ranking) { return ranking >= 1 && ranking != std::numeric_limits<int>::max(); }

}  // namespace game
