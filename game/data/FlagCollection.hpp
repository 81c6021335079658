// Per-feature flags and counters of the player (GameData.flags).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/json/Json.hpp"
#include "game/account/SettingRewardType.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/progression/missions/StatType.hpp"
#include "game/shop/LogisticsServiceType.hpp"
#include "game/shop/mall/MallPackageType.hpp"

namespace game {

// The first part of the record: one description holds only so many members.
struct FlagCollectionFields {
    // The one flag of this part that starts true, so a freshly built record already differs from
    // an all-zero one.
    bool firstHire = true;
    bool dailyLogin = false;
    bool skipNoviceGuide = false;
    int forceGuideIndex = 0;
    // The spelling is part of the described name, so correcting it also changes the name seen by
    // code that walks the description.
    std::vector<int> normalGuideIndexs;
    bool dailyFreeHireUsed = false;
    int attentionIntelligenceId = 0;
    bool firstRecharge = false;
    std::vector<int> firstRechargeDoubleIndexs;
    bool firstRechargeGiftReceived = false;
    int welfare7DaysIndex = 0;
    bool welfare7DaysChecked = false;
    int welfareSignInIndex = 0;
    bool welfareSignInChecked = false;
    bool snowFoxPassBought = false;
    bool snowFoxPass2Bought = false;
    // A missing key and a key stored as false are different states of the map. Reading with []
    // turns the first into the second by inserting false; use find where the record must stay
    // unchanged.
    std::map<int, bool> snowFoxPassBoughtDict;
    // A vector keeps order and duplicates, so code that appends a number must itself check whether
    // it is already listed.
    std::vector<int> levelNormalRewardReceived;
    std::vector<int> levelPassRewardReceived;
    bool dailyWelfareReceived = false;
    int dialogGiftTimes = 0;
    bool mallRechargeDailyReceived = false;
    std::vector<int> onlineRewardReceived;
    bool dailyAutoRefreshStore = false;
    bool dailyRefreshStoreAdsWatched = false;
    bool dailyAutoRefreshMRD = false;
    bool dailyRefreshMRDAdsWatched = false;
    bool weeklyAutoRefreshArenaStore = false;
    int weeklyArenaStoreRefreshTimes = 0;
    // A type without an entry reads as stage 0 through [], which also adds that entry to the map.
    std::map<StatType, int> achievementStageDict;
};
// A new member must be added to this list as well as to the struct, or code that walks the
// description won't see it. The empty parentheses say that the struct has no base.
BOOST_DESCRIBE_STRUCT(FlagCollectionFields, (),
                      (firstHire, dailyLogin, skipNoviceGuide, forceGuideIndex, normalGuideIndexs, dailyFreeHireUsed,
                       attentionIntelligenceId, firstRecharge, firstRechargeDoubleIndexs, firstRechargeGiftReceived,
                       welfare7DaysIndex, welfare7DaysChecked, welfareSignInIndex, welfareSignInChecked,
                       snowFoxPassBought, snowFoxPass2Bought, snowFoxPassBoughtDict, levelNormalRewardReceived,
                       levelPassRewardReceived, dailyWelfareReceived, dialogGiftTimes, mallRechargeDailyReceived,
                       onlineRewardReceived, dailyAutoRefreshStore, dailyRefreshStoreAdsWatched, dailyAutoRefreshMRD,
                       dailyRefreshMRDAdsWatched, weeklyAutoRefreshArenaStore, weeklyArenaStoreRefreshTimes,
                       achievementStageDict))

struct FlagCollection : FlagCollectionFields {
    // New counters and flags can go in this part; both parts form one object, so callers reach the
    // members of either through FlagCollection.
    int hireTreasureIndex = 0;
    int hireCount = 0;
    int fpHireCount = 0;
    int collectCount = 0;
    int wishlistHireCount = 0;
    std::map<int, int> CMViewedDict;
    std::vector<int> CMReceivedRewards;
    std::map<int, int> memberRecordDict;
    std::map<int, int> combatDataReceivedDict;
    int mainMissionIndex = 0;
    int mainMissionValue = 0;
    std::vector<int> dailyMissionRewardReceived;
    std::vector<int> dailyMissionCompletedIndexs;
    std::map<int, int> dailyMissionProgressDict;
    std::vector<int> weeklyMissionRewardReceived;
    std::vector<int> weeklyMissionCompletedIndexs;
    std::map<int, int> weeklyMissionProgressDict;
    // The first [] on a zone type creates an empty list, so progress can be appended without
    // preparing the key.
    std::map<EdgeZoneType, std::vector<int>> edgeZoneProgressDict;
    int fastExploreTimes = 0;
    bool autoDecomposeEquip = false;
    bool autoDecomposeMember = false;
    // Starts true, unlike the other flags of this part, so resetting it to false is not the same
    // as restoring its default.
    bool firstTimeShowAutoDecomposeMemberHint = true;
    std::vector<SettingRewardType> settingRewardReceived;
    // Two lookups lead to a count: the package type, then a number within it. Using [] for both
    // creates whatever level is missing and yields 0, so a count can be raised directly; a plain
    // check with [] would leave empty entries behind.
    std::map<MallPackageType, std::map<int, int>> boughtPackageCountDict;
    std::map<LogisticsServiceType, int> logisticsServiceRemainDaysDict;
    std::vector<int> rebateReceived;
    bool dailyDetectPlan = false;
    bool skipDetectPlanMopUpHint = false;
    bool dailyMemberRollback = false;
    bool limitedMemberRollback = false;
    int limitedHireCount = 0;
    int limitedLimitCount = 0;
    bool noticeViewed = false;
    int equipmentReformCount = 0;
    int dailyRedPacketBadgeCount = 0;
    int dailyActivityRedPacketCount = 0;
    // The braces give it a definite starting value. It is not optional, so an unset time can't be
    // told by a null and shows only as that default.
    DateTimeOffset firstRechargeTimeBT{};
    std::vector<int> receivedFirstRechargeGiftBT;
};
// Naming the base here links the two descriptions: a walk that includes bases reaches the first
// part's members through it. Without it, those thirty members would be missing from such a walk,
// though the struct would still hold them.
BOOST_DESCRIBE_STRUCT(FlagCollection, (FlagCollectionFields),
                      (hireTreasureIndex, hireCount, fpHireCount, collectCount, wishlistHireCount, CMViewedDict,
                       CMReceivedRewards, memberRecordDict, combatDataReceivedDict, mainMissionIndex, mainMissionValue,
                       dailyMissionRewardReceived, dailyMissionCompletedIndexs, dailyMissionProgressDict,
                       weeklyMissionRewardReceived, weeklyMissionCompletedIndexs, weeklyMissionProgressDict,
                       edgeZoneProgressDict, fastExploreTimes, autoDecomposeEquip, autoDecomposeMember,
                       firstTimeShowAutoDecomposeMemberHint, settingRewardReceived, boughtPackageCountDict,
                       logisticsServiceRemainDaysDict, rebateReceived, dailyDetectPlan, skipDetectPlanMopUpHint,
                       dailyMemberRollback, limitedMemberRollback, limitedHireCount, limitedLimitCount, noticeViewed,
                       equipmentReformCount, dailyRedPacketBadgeCount, dailyActivityRedPacketCount, firstRechargeTimeBT,
                       receivedFirstRechargeGiftBT))

}  // namespace game
