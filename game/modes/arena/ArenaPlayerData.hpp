// One player's arena card (own, opponent or leaderboard entry).
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

struct ArenaPlayerData {
    static constexpr int INITIAL_POINT = 1000;

    Proto::UserInfo userInfo;
    int level = 0;
    int arenaExp = 0;
    int point = INITIAL_POINT;
    int ranking = 0;  // below 1 or the int maximum: not ranked
    CharacterTeam team{};  // by slot; empty slots null
    // The attribute context of `team`; built in memory, null uses the player's own.
    std::shared_ptr<AttributeOverrideData> attributeOverrideData;

    // The team's combat power under the card's context for the joint-training field.
    BigInteger CalculateCE() const;
    std::string GetRankingString() const;
    static bool IsRanked(int ranking);
};
BOOST_DESCRIBE_STRUCT(ArenaPlayerData, (), (userInfo, level, arenaExp, point, ranking, team))

}  // namespace game
