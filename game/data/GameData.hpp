// The player's game state as the backend sends it; GameData::current is the signed-in player's.
// Holds, for now, the fields the game clock and its resets use.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/equipment/EquipmentTradeData.hpp"
#include "game/events/EventData.hpp"
#include "game/modes/JointTrainingData.hpp"
#include "game/modes/STSData.hpp"
#include "game/shop/AdData.hpp"
#include "game/shop/ShopTypes.hpp"

namespace game {

struct FlagCollection {
    bool dailyFreeHireUsed = false;
    bool welfare7DaysChecked = false;
    bool welfareSignInChecked = false;
    bool dailyWelfareReceived = false;
    int dialogGiftTimes = 0;
    bool mallRechargeDailyReceived = false;
    bool dailyAutoRefreshStore = false;
    bool dailyRefreshStoreAdsWatched = false;
    bool dailyAutoRefreshMRD = false;
    bool dailyRefreshMRDAdsWatched = false;
    bool weeklyAutoRefreshArenaStore = false;
    std::vector<int> dailyMissionRewardReceived;
    std::vector<int> dailyMissionCompletedIndexs;
    std::map<int, int> dailyMissionProgressDict;
    std::vector<int> weeklyMissionRewardReceived;
    std::vector<int> weeklyMissionCompletedIndexs;
    std::map<int, int> weeklyMissionProgressDict;
    int fastExploreTimes = 0;
    std::map<MallPackageType, std::map<int, int>> boughtPackageCountDict;
    std::map<LogisticsServiceType, int> logisticsServiceRemainDaysDict;
    bool dailyDetectPlan = false;
    bool dailyMemberRollback = false;
    int equipmentReformCount = 0;
    int dailyRedPacketBadgeCount = 0;
    int dailyActivityRedPacketCount = 0;
};

struct StatData {
    std::int64_t totalPlayedSeconds = 0;
};

struct GameData {
    int offlineSeconds = 0;
    FlagCollection flags;
    StatData statData;
    JointTrainingData jointTrainingData;
    EquipmentTradeData equipmentTradeData;
    game::STSData STSData;
    TimedActivity01Data TA01Data;
    TimedActivity02Data TA02Data;
    game::MAFData MAFData;
    AdData adData;

    static GameData current;
};

}  // namespace game
