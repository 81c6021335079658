// The readers of the player record's members: the roster, the warehouse's neighbours, the modes.
#include "game/data/GameData.hpp"

#define GAME_DATA_INSTANTIATE_READ(T) ENGINE_JSON_INSTANTIATE_READ(T);
GAME_DATA_PLAYER_RECORDS(GAME_DATA_INSTANTIATE_READ)
