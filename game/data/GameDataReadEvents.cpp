// The readers of the player record's event members.
#include "game/data/GameData.hpp"

#define GAME_DATA_INSTANTIATE_READ(T) ENGINE_JSON_INSTANTIATE_READ(T);
GAME_DATA_EVENT_RECORDS(GAME_DATA_INSTANTIATE_READ)
