// The typed reply of "fetchGameData". Reading the whole player record is most of a source's compile
// time, so one source (GameDataReply.cpp) instantiates it for every caller.
#pragma once

#include <memory>

#include "game/data/GameData.hpp"
#include "game/net/JsonResponse.hpp"

namespace game {

extern template struct JsonResponse<std::shared_ptr<GameData>>;

}  // namespace game
