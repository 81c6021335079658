#include "game/data/GameData.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"GameData", &GameData::Reset};
}

void GameData::Reset() {
    currentChapter = 1;
    battleSpeed = 1;
    speedEngineRemainTime = 0;
}

}  // namespace game
