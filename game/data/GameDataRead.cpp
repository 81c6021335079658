/*
 * Instantiates the JSON reading templates for the whole player record, so that other sources can
 * link to them instead of compiling them again.
 */
#include "game/data/GameData.hpp"

namespace engine::json {

template Result<game::GameData> FromJson<game::GameData>(std::string_view, const Options&);
template game::GameData FromJsonOrThrow<game::GameData>(std::string_view, const Options&);
template bool FromJsonInto<game::GameData>(std::string_view, game::GameData&, std::string&, const Options&);

}  // namespace engine::json

ENGINE_JSON_INSTANTIATE_READ(game::GameData);
