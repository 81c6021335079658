/*
 * Bases the start-up pop-up on the loaded game data; without any, nothing pops up.
 */
#include "game/progression/RewardPopups.hpp"

#include "game/data/GameData.hpp"

namespace game {

bool OfflineRewardPanel::CheckNeedPopup() {
    const GameData* data = GameData::current.get();
    return data && data->offlineSeconds >= MIN_OFFLINE_SECONDS;
}

}  // namespace game
