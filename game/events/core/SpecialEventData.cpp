/*
 * Starts a special event afresh and tells whether all map rewards are taken, by looking up each
 * row of a reward table in the player's record.
 */
#include "game/events/core/SpecialEventData.hpp"

#include <algorithm>

#include "game/data/config/ConfigLoader.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"

namespace game {

void SpecialEventData::Reset() {
    currentEventId = -1;
    rotation = 0;
    posX = 0;
    posY = 0;
    memberHpDict.clear();
    monsterHpDict.clear();
    amplifications.clear();
    hiddenComponentIds.clear();
}

bool SpecialEventData::allRewardReceived(
    const std::vector<std::shared_ptr<SpecialEventRewardConfig>>& rewardTable) const {
    for (const auto& row : rewardTable) {
        // A row with event 3 and index 2 needs key 3 in the record and 2 in its list; a missing
        // key already means not taken.
        const auto taken = receivedRewardsDict.find(row->eventId);
        if (taken == receivedRewardsDict.end()) return false;
        if (std::find(taken->second.begin(), taken->second.end(), row->index) == taken->second.end()) return false;
    }
    return true;
}

bool SpecialEventData::allRewardReceived() const {
    return allRewardReceived(ConfigLoader::specialEventRewardConfigs());
}

}  // namespace game
