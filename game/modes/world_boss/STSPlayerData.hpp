// One entry of the storm's damage board: the player, the damage and the team that dealt it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

struct STSPlayerData {
    Proto::UserInfo userInfo;
    int level = 0;
    int ranking = 0;
    std::uint64_t damage = 0;
    CharacterTeam team{};  // by slot; empty slots null
    // The attribute context of that team; built in memory, a fresh one at creation.
    std::shared_ptr<AttributeOverrideData> attributeOverrideData = std::make_shared<AttributeOverrideData>();

    std::string GetRankingString() const;
    // The team's combat power under the record's attribute context for the storm field.
    BigInteger CalculateCE() const;
};
BOOST_DESCRIBE_STRUCT(STSPlayerData, (), (userInfo, level, ranking, damage, team))

}  // namespace game
