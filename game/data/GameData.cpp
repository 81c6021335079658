#include "game/data/GameData.hpp"

namespace game {

GameData GameData::current;

}  // namespace game
