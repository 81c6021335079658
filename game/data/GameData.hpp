// The whole game state of one player as the backend sends it in the reply of `fetchGameData`, and
// the current player's state. Features read GameData::current; changes that must be seen at once go
// through the facade.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FlagCollection.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/StatData.hpp"
#include "game/data/config/Career.hpp"
#include "game/driving/garage/GarageData.hpp"
#include "game/equipment/EquipmentTradeData.hpp"
#include "game/events/core/ActivityCenterData.hpp"
#include "game/events/core/MAFData.hpp"
#include "game/events/core/SOAData.hpp"
#include "game/events/core/SpecialEventData.hpp"
#include "game/events/core/TA03Data.hpp"
#include "game/events/core/TA04Data.hpp"
#include "game/events/core/TimedActivity01Data.hpp"
#include "game/events/core/TimedActivity02Data.hpp"
#include "game/modes/elite_bounty/EliteBountyData.hpp"
#include "game/modes/edge_zone/ExclusiveCollectData.hpp"
#include "game/modes/surface/FormulaSFData.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/modes/world_boss/STSData.hpp"
#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/net/SpecialNumberConverter.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/progression/spacetime/CMAData.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseNameType.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyType.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/shop/AdData.hpp"
#include "game/shop/privilege/CheatEngineData.hpp"
#include "game/shop/StoreItemData.hpp"
#include "game/social/FriendData.hpp"
#include "game/social/MailData.hpp"

namespace game {

using BigInteger = boost::multiprecision::cpp_int;

// The keys of the reply in declaration order, in two parts: one description holds only so many members.
struct GameDataFields {
    std::string uid;           // key "_id"
    Proto::UserInfo userInfo;  // the public profile
    int onlineStatus = 1;
    DateTimeOffset silentTime{};
    std::vector<std::string> blacklist;
    int offlineSeconds = 0;
    int commanderLevel = 1;
    int commanderExp = 0;
    int logisticsExp = 0;
    BigInteger expBook = 0;
    BigInteger gold = 2000;
    int snowFoxBadge = 0;
    int spaceTimeEnergy = 0;
    int spaceTimeCrystal = 0;
    int unpurifiedSpaceTimeCrystal = 0;
    std::vector<std::shared_ptr<CharacterData>> characterDatas;  // shared: records hand members around
    // The warehouse, one list per item type; each record names its type under "$type".
    std::map<ItemType, std::vector<std::shared_ptr<ItemDataBase>>> itemDataDict;
    std::vector<MailData> mails;
    int memberCapacity = GameDefine::INIT_MEMBER_CAPACITY;
    int synchroCapacity = GameDefine::INIT_SYNCHRO_CAPACITY;
    int synchroLevel = 1;
    std::map<int, std::string> synchroMembers;
    std::map<int, DateTimeOffset> synchroFinishTimes;
    // Member uuid per slot; null for an empty slot.
    std::map<BattleFieldType, std::array<std::optional<std::string>, GameDefine::MAX_BATTLE_UNIT_COUNT>> battleTeamDict;
    int currentChapter = 1;
    int currentLevel = 1;
    int topChapter = 0;
    int topLevel = 0;
    int travelCount = 0;
    PropulsionData propulsionData;
    int battleSpeed = 1;
    bool unlockNewManufactureLevel = false;
    int hireExp = 0;
    int spaceTimeExp = 0;
    int spaceTimeLevel = 0;
    std::map<SpaceTimeIncreaseNameType, int> spaceTimeIncreaseLevelDict;
    int speedEngineRemainTime = 0;
};
BOOST_DESCRIBE_STRUCT(GameDataFields, (),
                      (uid, userInfo, onlineStatus, silentTime, blacklist, offlineSeconds, commanderLevel, commanderExp,
                       logisticsExp, expBook, gold, snowFoxBadge, spaceTimeEnergy, spaceTimeCrystal,
                       unpurifiedSpaceTimeCrystal, characterDatas, itemDataDict, mails, memberCapacity, synchroCapacity,
                       synchroLevel, synchroMembers, synchroFinishTimes, battleTeamDict, currentChapter, currentLevel,
                       topChapter, topLevel, travelCount, propulsionData, battleSpeed, unlockNewManufactureLevel,
                       hireExp, spaceTimeExp, spaceTimeLevel, spaceTimeIncreaseLevelDict, speedEngineRemainTime))
// The currencies are protected numbers: written as text, read from text or numbers.
ENGINE_JSON_FIELDS(GameDataFields, engine::json::Key(&GameDataFields::uid, "_id"),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::commanderLevel),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::commanderExp),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::logisticsExp),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::snowFoxBadge),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::spaceTimeEnergy),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::spaceTimeCrystal),
                   engine::json::With<SpecialNumberConverter>(&GameDataFields::unpurifiedSpaceTimeCrystal))

struct GameData : GameDataFields {
    // The current player's state; null until the first load.
    static std::shared_ptr<GameData> current;
    // Makes `gameData` the current state and points the facade at it.
    static void LoadCurrent(std::shared_ptr<GameData> gameData);
    // The record belongs to the logged-in account, not to a player looked at in a profile.
    bool isSelf() const;
    // The level of the current timeline, 0 when absent; setting stores it under `currentTimeline`.
    int currentTimelineLevel() const;
    void SetCurrentTimelineLevel(int value) { timelineLevelDict[currentTimeline] = value; }
    int topTimelineLevel() const;
    void SetTopTimelineLevel(int value) { timelineTopLevelDict[currentTimeline] = value; }
    // Chapters across timelines: chapter + 100 x timeline level.
    int currentChapterWithTimeline() const { return currentChapter + 100 * currentTimelineLevel(); }
    int topChapterWithTimeline() const { return topChapter + 100 * topTimelineLevel(); }
    // The JSON reader's hook: null members and warehouse entries are dropped, so no caller meets one.
    void OnDeserialized(const engine::json::Options& options);

    FlagCollection flags;
    StatData statData;
    std::vector<StoreItemData> storeItems;
    std::vector<StoreItemData> MRDItems;
    std::vector<StoreItemData> arenaStoreItems;
    SpecialEventData specialEventData;
    JointTrainingData jointTrainingData;
    int arenaExp = 0;
    int combatLabLevel = 0;
    std::map<Career, int> careerRarityDict;
    std::map<Career, int> careerAdditionDict;
    GarageData garageData;
    EquipmentTradeData equipmentTradeData;
    ::game::STSData STSData;
    FormulaSFData formulaSFData;
    int hireWishlistId = 0;
    int limitedHireId = 0;
    TimedActivity01Data TA01Data;
    TimedActivity02Data TA02Data;
    std::optional<std::vector<BattleReward>> battleRewards;  // null when none wait
    RegimentData regimentData;
    ::game::MAFData MAFData;
    ::game::SOAData SOAData;
    ::game::CMAData CMAData;
    AdData adData;
    DateTimeOffset createTime{};
    ::game::TA03Data TA03Data;
    FriendData friendData;
    std::string invitationCode;
    std::vector<std::string> invitees;
    std::vector<std::string> redPackets;
    ExclusiveCollectData exclusiveCollectData;
    ::game::TA04Data TA04Data;
    ActivityCenterData activityCenterData;
    CheatEngineData cheatEngineData;
    int currentTimeline = 0;
    std::map<int, int> timelineLevelDict;
    std::map<int, int> timelineTopLevelDict;
    std::map<SpaceTimeSurveyType, int> spaceTimeSurveyDict;
    EliteBountyData eliteBountyData;
};
BOOST_DESCRIBE_STRUCT(GameData, (GameDataFields),
                      (flags, statData, storeItems, MRDItems, arenaStoreItems, specialEventData, jointTrainingData,
                       arenaExp, combatLabLevel, careerRarityDict, careerAdditionDict, garageData, equipmentTradeData,
                       STSData, formulaSFData, hireWishlistId, limitedHireId, TA01Data, TA02Data, battleRewards,
                       regimentData, MAFData, SOAData, CMAData, adData, createTime, TA03Data, friendData,
                       invitationCode, invitees, redPackets, exclusiveCollectData, TA04Data, activityCenterData,
                       cheatEngineData, currentTimeline, timelineLevelDict, timelineTopLevelDict, spaceTimeSurveyDict,
                       eliteBountyData))

}  // namespace game

// The whole record's conversions are instantiated once, in GameDataRead*.cpp and GameDataWrite.cpp:
// a source that reads or writes it pays none of their compile time. The readers of its member
// records are split over GameDataReadMembers.cpp and GameDataReadEvents.cpp, so no one source
// compiles the whole reader; a member record of its own joins one of the two lists.
#define GAME_DATA_PLAYER_RECORDS(X) \
    X(game::Proto::UserInfo) \
    X(game::CharacterData) \
    X(game::MailData) \
    X(game::PropulsionData) \
    X(game::StatData) \
    X(game::StoreItemData) \
    X(game::GarageData) \
    X(game::EquipmentTradeData) \
    X(game::BattleReward) \
    X(game::RegimentData) \
    X(game::FriendData) \
    X(game::AdData) \
    X(game::CheatEngineData) \
    X(game::JointTrainingData) \
    X(game::STSData) \
    X(game::FormulaSFData) \
    X(game::ExclusiveCollectData) \
    X(game::EliteBountyData)
#define GAME_DATA_EVENT_RECORDS(X) \
    X(game::SpecialEventData) \
    X(game::TimedActivity01Data) \
    X(game::TimedActivity02Data) \
    X(game::MAFData) \
    X(game::SOAData) \
    X(game::CMAData) \
    X(game::TA03Data) \
    X(game::TA04Data) \
    X(game::ActivityCenterData)
#define GAME_DATA_EXTERN_MEMBERS(T) ENGINE_JSON_EXTERN_MEMBERS(T);
ENGINE_JSON_EXTERN_MEMBERS(game::GameData);
GAME_DATA_PLAYER_RECORDS(GAME_DATA_EXTERN_MEMBERS)
GAME_DATA_EVENT_RECORDS(GAME_DATA_EXTERN_MEMBERS)

namespace engine::json {
extern template Result<game::GameData> FromJson<game::GameData>(std::string_view, const Options&);
extern template game::GameData FromJsonOrThrow<game::GameData>(std::string_view, const Options&);
extern template bool FromJsonInto<game::GameData>(std::string_view, game::GameData&, std::string&,
                                                  const Options&);
extern template std::string ToJson<game::GameData>(const game::GameData&, const Options&);
}  // namespace engine::json
