/*
 * Instantiates the JSON writing templates for the player record, then for each type in its member
 * and event lists.
 */
#include "game/data/GameData.hpp"

namespace engine::json {

template std::string ToJson<game::GameData>(const game::GameData&, const Options&);

}  // namespace engine::json

ENGINE_JSON_INSTANTIATE_WRITE(game::GameData);
#define GAME_DATA_INSTANTIATE_WRITE(T) ENGINE_JSON_INSTANTIATE_WRITE(T);
GAME_DATA_PLAYER_RECORDS(GAME_DATA_INSTANTIATE_WRITE)
GAME_DATA_EVENT_RECORDS(GAME_DATA_INSTANTIATE_WRITE)
