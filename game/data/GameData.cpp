#include "game/data/GameData.hpp"

namespace game {

std::shared_ptr<GameData> GameData::current;

}  // namespace game
