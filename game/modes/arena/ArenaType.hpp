// The arena's kinds and what a team view shows. The kinds' member names are their display keys.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class ArenaType : int {
    敬请期待 = -1,  // an entry for a kind still to come
    联合训练 = 0,
};
BOOST_DESCRIBE_ENUM(ArenaType, 敬请期待, 联合训练)

enum class ArenaTeamType : int { Self = 0, Opponent = 1, Leaderboard = 2 };

}  // namespace game
