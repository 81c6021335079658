#include "game/progression/RewardPopups.hpp"

#include "game/data/GameData.hpp"

namespace game {

bool BattleRewardRetrievePanel::CheckNeedPopup() {
    const GameData* data = GameData::current.get();
    return data && data->battleRewards && !data->battleRewards->empty();
}

bool OfflineRewardPanel::CheckNeedPopup() {
    const GameData* data = GameData::current.get();
    return data && data->offlineSeconds >= MIN_OFFLINE_SECONDS;
}

}  // namespace game
