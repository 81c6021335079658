// The player's formula SF season, sent with the game data: the best time and the tries used.
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

namespace game {

struct FormulaSFData {
    std::uint64_t time = 0;  // best race of the season in milliseconds; 0 = none yet
    int challengeCount = 0;  // tries used; only the server resets it
};
BOOST_DESCRIBE_STRUCT(FormulaSFData, (), (time, challengeCount))

}  // namespace game
