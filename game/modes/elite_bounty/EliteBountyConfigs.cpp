/*
 * Maps a zero-based slot to one of six named strings, so that reads and writes share the range
 * check in At.
 */
#include "game/modes/elite_bounty/EliteBountyConfigs.hpp"

namespace game {

const std::string* EliteMonsterSpawnConfig::At(int slot) const {
    switch (slot) {
        case 0: return &position1;
        case 1: return &position2;
        case 2: return &position3;
        case 3: return &position4;
        case 4: return &position5;
        case 5: return &position6;
        default: return nullptr;
    }
}

std::optional<std::string> EliteMonsterSpawnConfig::operator[](int slot) const {
    const std::string* at = At(slot);
    return at ? std::optional<std::string>(*at) : std::nullopt;
}

void EliteMonsterSpawnConfig::Set(int slot, std::string index) {
    // The cast only drops the const that At adds; Set itself is non-const. Slot 6 gets null and
    // writes nothing.
    if (const std::string* at = At(slot)) *const_cast<std::string*>(at) = std::move(index);
}

}  // namespace game
