// The player's statistics (GameData::statData); for now the played seconds.
#pragma once

#include <cstdint>

namespace game {

struct StatData {
    std::int64_t totalPlayedSeconds = 0;
};

}  // namespace game
