#include "game/data/GameData.hpp"

namespace engine::json {

template std::string ToJson<game::GameData>(const game::GameData&, const Options&);

}  // namespace engine::json
