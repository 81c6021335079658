/*
 * Reads the name afresh from `GameData::current` on each call and returns a copy; nothing is
 * cached here.
 */
#include "game/data/GameDataProvider.hpp"

#include "game/data/GameData.hpp"

namespace game {

std::string GameDataProvider::username() const {
    return GameData::current ? GameData::current->userInfo.username : std::string();
}

}  // namespace game
