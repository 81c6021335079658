#include "game/data/GameData.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_GameDataReset{"GameData", [] { GameData::current.reset(); }};
}  // namespace

std::shared_ptr<GameData> GameData::current;

}  // namespace game
