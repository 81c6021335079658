// One player's arena card (own, opponent or leaderboard entry); its fields come with the arena.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"

namespace game {

struct ArenaPlayerData {
    std::string uid;
    // Built in memory by the arena feature, never read from the reply.
    CharacterTeam team{};
    // The player's attribute context for computing the team's attributes; null uses the own one.
    std::shared_ptr<AttributeOverrideData> attributeOverrideData;
};
BOOST_DESCRIBE_STRUCT(ArenaPlayerData, (), (uid))

}  // namespace game
