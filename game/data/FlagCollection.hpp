// The player's per-feature flags and counters (GameData::flags); for now the ones the resets change.
#pragma once

#include <map>
#include <vector>

#include "game/shop/LogisticsServiceType.hpp"
#include "game/shop/MallPackageType.hpp"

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

}  // namespace game
