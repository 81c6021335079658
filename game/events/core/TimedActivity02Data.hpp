// The player's record of timed activity 02 (GameData::TA02Data).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/json/DateTimeJson.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

struct TimedActivity02Data {
    int loginDays = 1;
    int signInIndex = 0;
    int hireCount = 0;
    int totalRecharge = 0;  // recharged during the event
    std::map<TA02MissionType, std::map<int, int>> progressDict;
    std::vector<int> rewardReceivedIds;
    int gainedWoodCount = 0;
    int monsterInvadedCount = 0;  // invaders brought by fuel and not yet beaten
    int monsterAliveCount = 0;    // invaders standing on the main map
    engine::text::DateTime fireFinishTime{};  // when the bonfire burns out
    int fireRewardStage = 0;                  // of the last nightly settlement; 0 once claimed
    int lastFireRewardStage = 0;              // what fireRewardStage held before its last change
    bool fireRewardCanReceive = false;
    int challengeRewardCount = 0;  // boss challenges started today, counted up to 4
    bool bossAppeared = false;
    int maxWave = 0;  // best boss wave reached
    bool rankingRewardReceived = false;
    std::map<int, int> storeBoughtCountDict;    // store row index to purchases
    std::map<int, int> packageBoughtCountDict;  // pack index to purchases
};
BOOST_DESCRIBE_STRUCT(TimedActivity02Data, (),
                      (loginDays, signInIndex, hireCount, totalRecharge, progressDict, rewardReceivedIds,
                       gainedWoodCount, monsterInvadedCount, monsterAliveCount, fireFinishTime, fireRewardStage,
                       lastFireRewardStage, fireRewardCanReceive, challengeRewardCount, bossAppeared, maxWave,
                       rankingRewardReceived, storeBoughtCountDict, packageBoughtCountDict))

}  // namespace game
