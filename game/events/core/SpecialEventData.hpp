// The player's special-event record (GameData::specialEventData); the driving game uploads it whole.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/events/special/AmplificationType.hpp"

namespace game {

struct SpecialEventRewardConfig;

struct SpecialEventData {
    int currentEventId = -1;  // -1 when none is played
    std::map<int, std::vector<int>> receivedRewardsDict;  // event id to the map rewards taken
    float posX = 0;  // the car on the driving map, rounded to 2 decimals
    float posY = 0;
    float rotation = 0;
    // Percentages of hit points left: of members by uuid, of monsters by battle point and slot; 100 when missing.
    std::map<std::string, int> memberHpDict;
    std::map<int, std::map<int, int>> monsterHpDict;
    std::vector<AmplificationType> amplifications;  // in the order chosen
    std::vector<std::string> hiddenComponentIds;    // driving-map components used up
    bool repeatModeOn = false;                      // reward lookups use the repeat-mode table

    // Starts an event afresh; the rewards taken and the repeat mode stay.
    void Reset();
    // Every row of `rewardTable` (in its order) is recorded as taken; true for an empty table.
    bool allRewardReceived(const std::vector<std::shared_ptr<SpecialEventRewardConfig>>& rewardTable) const;
    // The same over the loaded reward table.
    bool allRewardReceived() const;
};
BOOST_DESCRIBE_STRUCT(SpecialEventData, (),
                      (currentEventId, receivedRewardsDict, posX, posY, rotation, memberHpDict, monsterHpDict,
                       amplifications, hiddenComponentIds, repeatModeOn))

}  // namespace game
