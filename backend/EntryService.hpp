// The account and game-data functions that carry a client from sign-in into the game, served from
// fixture files: the server list, the account record with the chosen server, the consent, the
// connection to a game server and the player's game state. A real backend checks what the client
// only hides: a server not yet open is refused to every caller but an administrator. The main
// field's battle commands keep the player's speed, team, progress and wave rewards in that state;
// the mission and commander-level commands of "data" keep the player's missions and level in it,
// and the warehouse commands sell and decompose its items.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "backend/LocalBackend.hpp"

namespace boost::json {
class object;
}

namespace backend {

class FirstPassRewards;

class EntryService {
public:
    struct Server {
        int id = 0;
        int status = 0;  // -2 not yet open
        std::string envId;
    };

    // Fixture files under `fixtureDir`: "account/fetchServerList.json" (the reply of the list, whose
    // "{endpoint}" marks stand for this backend's address), "fetchGameData/default.json" (the game
    // state every player starts from, unless "fetchGameData/<uid>.json" holds that player's) and "server_config/main.json" (stored in each server's
    // environment) and "battle/waveRewards.json" (the wave rewards per wave kind and chapter).
    // Registers the handlers of "account", "fetchUserData", "fetchGameData", the online check of
    // "data", "battle" and "warehouse". The mission and commander-level commands of "data" and the
    // warehouse's commands follow the client's tables in `configDir` (by default the "Configs"
    // folder beside the fixtures); a missing table refuses its commands.
    // `seed` starts the service's random draws (hires, rolls, uuids), so a scripted session replays
    // the same; none: a seed from the system's generator.
    EntryService(LocalBackend& server, std::string fixtureDir, std::string configDir = {},
                 std::optional<std::uint64_t> seed = std::nullopt);
    // The server keeps the handlers: from here on they refuse every call, and a running one is
    // waited for before the state goes.
    ~EntryService() = default;
    EntryService(const EntryService&) = delete;
    EntryService& operator=(const EntryService&) = delete;

    // The oldest client version served; older clients are told "客户端版本不匹配". Empty: any.
    void SetMinimumClientVersion(std::string version);
    // The duration "activity" "fetchDuration" answers for `command` from now on (ISO 8601 texts).
    void SetActivityDuration(const std::string& command, std::string startTime, std::string endTime);
    // The game state of one player from now on, instead of the fixture's.
    void SetGameData(const std::string& uid, std::string dataJson);
    // The stored game state of one player, as JSON text.
    std::string StoredGameData(const std::string& uid);
    // Sends the player a mail: stored at the head of its mails and pushed as a Mail frame. Missing
    // "uuid", "time", "status" and "rewards" are filled in; returns the mail as stored. Throws for a
    // text that is no object or rewards the backend cannot grant.
    std::string SendMail(const std::string& uid, const std::string& mailJson);
    const std::vector<Server>& Servers() const { return m_Servers; }
    // The clock of the stored state's times and days (the trade orders, the daily gift's hour); the
    // system clock by default.
    void SetClock(std::function<std::chrono::system_clock::time_point()> now);
    // The "BT" server edition: six daily-welfare claims that come back, not one a day.
    void SetWelfareBTEdition(bool on) { m_WelfareBTEdition = on; }
    // The rows of the client's tables that the "data" commands follow.
    struct RewardRow {
        int rewardType = 0;
        int itemId = 0;
        std::int64_t count = 0;
    };
    struct MissionRule {
        int type = 0;
        std::vector<int> params;
        std::vector<RewardRow> rewards;
    };
    struct LevelRule {
        int level = 0;
        std::int64_t exp = 0;
        std::vector<RewardRow> rewards;
    };

    // The rewards of a table row's "rewards" list, and their credit to a stored state (the item
    // records granted, for the reply).
    static std::vector<RewardRow> RewardsOfRow(const boost::json::object& row, const std::string& table);
    static boost::json::array CreditRewards(const std::vector<RewardRow>& rewards, boost::json::object& state);

    // The pushes "admin" "pushNotification" keeps for a player's device, as JSON texts, oldest first.
    std::vector<std::string> AdminPushes(const std::string& uid) const;
    // Makes a red packet (the test hook of the backend's own packets): `packetJson` gives sender
    // {uid}, category, type, totalCount, receiverLimit and extraParams; the id, time and empty
    // receivers are the backend's. The packet is announced as a System chat line. Returns the
    // stored packet; throws std::invalid_argument for a bad field.
    std::string CreateRedPacket(const std::string& packetJson);

    // The decoded parameter records of one function or account command, in arrival order: of the
    // newest MAX_NOTED_CALLS calls, within MAX_NOTED_BYTES of records (a longer record is noted empty).
    static constexpr std::size_t MAX_NOTED_CALLS = 2000;
    static constexpr std::size_t MAX_NOTED_BYTES = 4 << 20;
    std::vector<std::string> Params(const std::string& name) const;

    static constexpr const char* VERSION_MISMATCH = "客户端版本不匹配";
    static constexpr const char* SERVER_NOT_OPEN = "服务器未开放";
    static constexpr const char* SERVER_NOT_FOUND = "服务器不存在";
    static constexpr const char* BAD_PARAMETER = "参数错误";
    static constexpr const char* MAIN_FIELD_ONLY = "只有主战场可以计算奖励";
    static constexpr const char* MAIN_MISSIONS_DONE = "主线任务已全部完成";
    static constexpr const char* MAIN_MISSION_UNFINISHED = "主线任务未完成";
    static constexpr const char* NO_LEVEL_REACHED = "经验不足，无法升级";
    static constexpr const char* MEMBERS_FULL = "队员已满";
    static constexpr const char* BADGES_SHORT = "雪狐徽章余额不足";
    static constexpr const char* FRIENDSHIP_POINTS_SHORT = "友情点余额不足";
    static constexpr const char* FREE_HIRE_USED = "今日免费招募已使用";
    static constexpr const char* NO_CHARACTERS = "没有可招募的队员";
    static constexpr const char* ACTIVITY_COMMANDS[] = {"timedActivity01", "timedActivity02", "ta03",
                                                        "ta04",            "soa",             "MAF"};

private:
    struct Account {
        int serverId = 0;
        bool privacyPolicyViewed = false;
        bool privacyPolicyAgreed = true;
        std::string realName, idCard, pi;  // the real-name identification the backend passed
    };
    // The account record of `uid`, marked to be kept at the command's end; m_Mutex held.
    Account& AccountOf(const std::string& uid);
    // Runs one command: `body`'s edits of the state and of the documents are kept together in the
    // store, or none of them when it throws (the state in memory goes back to the stored one).
    std::string Kept(const std::function<std::string()>& body);
    // Writes what changed since the last command into the store's open transaction; m_Mutex held.
    void FlushLocked(const std::set<std::string>& games, const std::set<std::string>& accounts);
    // A part of the state that lives in a handler family's own records (arena boards, red packets,
    // the regiment's day): `save` writes it whole as JSON text, `load` restores it. The stored text,
    // if any, is loaded now.
    void Keep(const std::string& kind, std::function<std::string()> save,
              std::function<void(const std::string&)> load);
    // Keep of a map of texts, stored as one object.
    void KeepTextMap(const std::string& kind, std::map<std::string, std::string>& map);
    struct KeptPart {
        std::string kind;
        std::function<std::string()> save;
        std::function<void(const std::string&)> load;
        std::size_t savedHash = 0, pendingHash = 0;
    };
    static std::string AccountText(const Account& account);
    static Account AccountFromText(const std::string& text);
    std::vector<KeptPart> m_Kept;                         // m_Mutex held
    std::set<std::string> m_DirtyGames, m_DirtyAccounts;  // touched since the last command's end
    std::map<std::string, std::size_t> m_SavedGameHash;   // of the stored texts, by uid
    // Null when the caller may not use the server, with the reason in `error`.
    const Server* Admit(int serverId, bool isAdmin, std::string& error) const;
    void Note(const CallContext& c);
    // The seed of the next random source a command family draws from: the service's seed and the
    // family's place in the registration order.
    std::uint64_t NextSeed();
    std::uint64_t m_Seed = 0;
    std::uint64_t m_SeedStreams = 0;
    // One rule row: `base` + `perChapter` x chapter of the reward type for a wave kind.
    struct WaveReward {
        int scene = 0;
        int rewardType = 0;
        std::uint64_t base = 0;
        std::uint64_t perChapter = 0;
    };
    // Registers `function` `command`: `edit` answers with the call's parameter record and edits the
    // caller's stored state under the lock; only a success is stored, a record that is no object is
    // refused.
    using StateEdit = std::function<std::string(const boost::json::object& params, boost::json::object& state)>;
    void RegisterEdit(const char* function, const char* command, StateEdit edit);
    // The same edit as a handler of its own, for a command that shares its name with others.
    std::function<std::string(const CallContext&)> EditHandler(StateEdit edit);
    // Reads the rule rows of `waveRewardsJson`; throws std::runtime_error for a malformed one.
    void RegisterBattle(const std::string& waveRewardsJson);
    // "refreshMissionProgress", "completeMainMission" and "commanderLevelUp" of "data"; throws
    // std::runtime_error for a malformed table.
    void RegisterData(const std::string& configDir);
    // "activity" "fetchDuration" of the six entry events; "activity/durations.json" (optional) places
    // each event in days around today at UTC+8, else it runs from three days ago for ten days.
    void RegisterActivity(const std::string& fixtureDir);
    // "hire" and "fpHire" of "member" over the character table in `configDir`, and "autoDecomposeMember"
    // of "data"; throws std::runtime_error for a malformed table.
    void RegisterRoster(const std::string& configDir);
    // "expandCapacity", "levelUp" and "refreshEquipments" of "member", the level costs from the table
    // in `configDir` (none: level-ups refused); throws std::runtime_error for a malformed table.
    void RegisterMember(const std::string& configDir);
    // "fetchGameData/<uid>.json" beside the default state: the first state of that player.
    void LoadPlayerFixtures(const std::string& fixtureDir);
    // The state a player starts from: its own fixture, else a new account's (the default one for
    // the names the new-account table keeps on it, and for names the local sign-in does not give).
    const std::string& TemplateOf(const std::string& uid) const;
    const std::string& NewAccountOf(const std::string& uid) const;
    // "data" "finishGuide" and "member" "generateInitialMember", and the new account's state from
    // "account/newAccount.json"; throws std::runtime_error for a missing or malformed table.
    void RegisterGuide(const std::string& fixtureDir);
    // The stored game state of `uid` (the fixture's until changed), as JSON text; m_Mutex held.
    std::string& GameDataOf(const std::string& uid);
    // The start and end texts of an event: set by a test, else placed around today; m_Mutex held.
    std::pair<std::string, std::string> DurationOf(const std::string& command) const;
    // What the warehouse functions read of the item tables.
    struct ItemTables {
        std::map<int, std::string> buyPriceGold;              // materials, decimal text
        std::map<int, std::pair<int, int>> equipmentRows;     // id: rarity, rank
        std::vector<int> baseExpByRank;                       // [rank - 1]
    };
    // "warehouse" "sellItem" and "decompose" over the stored state; the tables come from `configDir`.
    void RegisterWarehouse(const std::string& configDir);
    // "battle" "propulsion" (start, stop, boost, buyFuel, fetchLevelInfo); the fuel prices come from
    // the material table in `configDir`.
    void RegisterPropulsion(const std::string& configDir);
    // "member" "synchro" (levelUp, unlock, start, finish, clearCooldown); the level costs and the
    // slot table come from `configDir` (none: raises and unlocks refused).
    void RegisterSynchro(const std::string& configDir);
    // "member" "combatLab" (careerRarityLevelUp, careerAdditionLevelUp, levelUp, receiveCombatData)
    // over the career price tables, the lab's level table and the character table in `configDir`
    // (none: every purchase refused at its highest level).
    void RegisterCombatLab(const std::string& configDir);
    // "promote", "generatePromoteConsumes" and "rollback" of "member" over the promotion, character,
    // career and level-cost tables in `configDir`; throws std::runtime_error for a malformed table.
    void RegisterPromotion(const std::string& configDir);
    // "member" "decomposeMember": members of the player dismissed for member points; the base
    // rarities come from the character table in `configDir`.
    void RegisterDismissal(const std::string& configDir);
    // "warehouse" "levelUpEquipment" and "equipmentReform" over the level, rarity, piece and entry
    // tables in `configDir`.
    void RegisterEquipment(const std::string& configDir);
    // "warehouse" "useProp" over the prop, character, equipment and manufacture-level tables in
    // `configDir`; a missing table leaves its props refused.
    void RegisterProps(const std::string& configDir);
    // "warehouse" "upgrade" and "smelt" of suit pieces over the piece, suit and entry tables in
    // `configDir`.
    void RegisterSuit(const std::string& configDir);
    // "data" "travel", "resetSTI", "reachRecordTime" and "battle" "fetchOfflineRewards",
    // "receiveOfflineRewards"; the space-time tables come from `configDir`.
    void RegisterTimePortal(const std::string& configDir);
    // "limitedHire", "limitedList" and "wishlist" of "member" and "treasure" "hire" over the character
    // and treasure tables in `configDir`; throws std::runtime_error for a malformed table.
    void RegisterLimitedHire(const std::string& configDir);
    // "collect", "fetchIntelligenceConfigs" and "changeAttentionIntelligenceId" of "member" over the
    // collection, prop and character tables in `configDir`; the servers' opening time (for the
    // server-opening price) from the fixture "server_config/main.json". Throws std::runtime_error
    // for a malformed collection table.
    void RegisterIntelligence(const std::string& configDir, const std::string& fixtureDir);

    // "activity" "cma" (finishMission, receiveReward, modifyMission, initMission) over the two commander-mission
    // tables in `configDir`; the event starts for accounts created after the server configuration's
    // commanderMissionActiveTime.
    void RegisterCommanderMission(const std::string& fixtureDir, const std::string& configDir);
    // A state without a creation moment gets now as its own, kept from then on; m_Mutex held.
    void StampCreateTime(const std::string& uid, std::string& dataJson);
    // The own game data fetched on a game day (turning at the 08:00 reset, UTC+8) not yet counted adds
    // one login day, kept from then on; m_Mutex held.
    void CountLoginDay(const std::string& uid, std::string& dataJson);
    // "warehouse" "manufacture", "coutinuousManufacture" and "tradeCenter", and "data"
    // "autoDecomposeEquip"; the recipes from `configDir`, the trade orders from "trade/equipmentOrders.json"
    // under `fixtureDir` (none: refreshes refused).
    void RegisterWorkshop(const std::string& configDir, const std::string& fixtureDir);
    // The first-pass rules of "battle/firstPassRewards.json" under `fixtureDir` (none: first passes
    // refused); throws std::runtime_error for a malformed rule.
    void RegisterBattleFirstPass(const std::string& fixtureDir);
    // "calculateRewards" {chapter, level, isInBattle, isFirstPass}: the stored top level's first-pass
    // rewards, once per level, kept pending for "receiveBattleRewards".
    std::string FirstPassEdit(const boost::json::object& params, boost::json::object& state) const;
    // The set clock's time, else the system clock's; m_Mutex held.
    std::chrono::system_clock::time_point Now() const;
    // "data" "uploadCMInfo", "receiveCMReward", "receiveDialogGift" and "userInfo" "rename"; the
    // manual's pages come from `configDir`, the word list from beside it.
    void RegisterManual(const std::string& configDir);
    // "data" "modifyStatData", "receivedTargetMissionRewards", "fetchActivityMissionRewards",
    // "completeActivityMission" and "receivedActivityMissionRewards" over the stored statistics,
    // stages, progress and claims, and the achievement, mission and box tables in `configDir`.
    void RegisterMissions(const std::string& configDir);
    // "data" "garage": the system parts' upgrade and the refit actions, over the stored garageData
    // and warehouse, the car tables in `configDir` and "garage/coreRDRewards.json" under `fixtureDir`.
    void RegisterGarage(const std::string& configDir, const std::string& fixtureDir);

    // "data" "edgeZone" (enter, finished, exclusive); the areas' waves from the cold-area table in
    // `configDir`, the packages' contents from "edgeZone/exclusivePackages.json" under `fixtureDir`
    // (none: packages hold nothing).
    void RegisterEdgeZone(const std::string& configDir, const std::string& fixtureDir);

    // "battle" "eliteBounty" (fetchData, refreshBounty, trackBounty, cancelTrack, finishBattle); the
    // bounties are dealt from "eliteBounty/bounties.json" under `fixtureDir`.
    void RegisterEliteBounty(const std::string& fixtureDir);
    // The preview form of "battle" "calculateRewards" ({chapter, level, scene 2}) from
    // "battle/firstPassRewards.json" under `fixtureDir`; answered by m_BattlePreview.
    void RegisterBattlePreview(const std::string& fixtureDir);
    std::function<std::string(const boost::json::object&)> m_BattlePreview;
    // "data" "STS" over the fixture "STS/boss.json" under `fixtureDir` (none: not served): one storm
    // boss per server, the damage board per week, the daily challenges and box, the damage pushes.
    void RegisterWorldBoss(const std::string& fixtureDir);
    // "battle" "uploadSpecialEventData" (the special-event record, its shape checked, stored whole) and
    // "activity" "ta03" "receiveUSTC" (travel crystals granted once each) beside its "fetchDuration".
    void RegisterDriving();
    // "battle" "buyRepairTools" (five repair tools for five times the tool's badge price in the
    // material table in `configDir`) and "warehouse" "removeItem" (one repair tool or revive device).
    void RegisterDrivingRepair(const std::string& configDir);
    // "data" "adPackage" (receiveBadge, receiveChip): the next package of the series in the client's
    // AdPackageConfig table under `configDir`, once the last one's cooldown has passed.
    void RegisterAdPackage(const std::string& configDir);
    // "battle" "fastExplore": the day's allowance, prices and rewards from "battle/fastExplore.json"
    // under `fixtureDir` (none: explorations refused).
    void RegisterFastExplore(const std::string& fixtureDir);
    // "data" "detectPlan" over the detect-plan tables in `configDir`: the day's free run or a
    // detector, mop-ups of unlocked difficulties, the run's reward rows in order and its crystals.
    void RegisterDetectPlan(const std::string& configDir);
    // "data" "formulaSF" over the fixture "formulaSF/season.json" under `fixtureDir` (none: not
    // served): the season placed around today, its map and board, three tries, each best kept.
    void RegisterFormulaSF(const std::string& fixtureDir);
    // "battle" "applyTreasureBox" over the special-event reward tables in `configDir`, and the travel
    // boxes of "activity" "ta03" "applyTreasureBox": each box opened once, crystals granted once.
    void RegisterTreasureBox(const std::string& configDir);
    // "activity" "modifyMission" of "timedActivity01", "timedActivity02", "ta03" and "ta04": the
    // mission counters of the stored event record while the event runs.
    void RegisterEventMissions();
    // Serves `operation` of "activity" `command` beside the command's "fetchDuration", as one handler
    // serves a command; the first operation of a command registers that handler.
    void ServeActivity(const std::string& command, const std::string& operation, FunctionHandler fn);
    std::map<std::pair<std::string, std::string>, FunctionHandler> m_ActivityOperations;  // by command, operation
    // Serves one operation of `function` `command`: `operation` is the request's "operation", or
    // "operation/action" where the request's "action" picks the handler. The first operation of a
    // command registers its dispatcher, which notes the call and refuses an unknown operation.
    void ServeOperation(const std::string& function, const std::string& command, const std::string& operation,
                        FunctionHandler fn);
    std::map<std::string, FunctionHandler> m_Operations;  // by "function command operation[/action]"
    // "battle" "arena" (joint training's nine operations) and "warehouse" "refreshArenaStore" and
    // "buyArenaStoreItem", over the fixtures "arena/opponents.json" (none: not served) and
    // "arena/store.json" under `fixtureDir` and the material table in `configDir`.
    void RegisterArena(const std::string& configDir, const std::string& fixtureDir);
    // "data" "spaceTimeIncreaseLevelUp" and "spaceTimeSurvey" over the stored state and the research
    // and survey tables in `configDir`.
    void RegisterSpaceTime(const std::string& configDir);
    // "battle" "specialEventStartRepeatMode" and "uploadSpecialEventData": the special event's run state.
    void RegisterSpecialEvent(const std::string& configDir, const std::string& fixtureDir);
    // "activity" "finishMission" and "signIn" of the four timed activities.
    void RegisterEventClaims(const std::string& configDir, const std::string& fixtureDir);
    // "activity" "buyStoreItem" of the four timed activities and of the activity centre.
    void RegisterEventStores(const std::string& configDir, const std::string& fixtureDir);
    // "activity" the TA01 boss challenge and the TA02 bonfire, its boss and its invaders.
    void RegisterEventBosses(const std::string& configDir, const std::string& fixtureDir);
    // "activity" "center": the period's game, its data and its finished challenges.
    void RegisterActivityCenter(const std::string& configDir, const std::string& fixtureDir);
    // A player's game data as fetched on a later day than its last centre challenge: the day's
    // count reads 0, as the client never resets it.
    static void StartCenterDay(boost::json::object& gameData, std::chrono::system_clock::time_point now);
    // "activity" "ta04" travel platform (daily battle, friend list, support) and "ta03" "fetchMapId".
    void RegisterTravel(const std::string& configDir, const std::string& fixtureDir);
    // "activity" "soa": the hire project's and the server-wide missions.
    void RegisterSOAMissions(const std::string& configDir, const std::string& fixtureDir);
    // "activity" the TA02 and SOA leaderboards and ranking rewards, and the SOA rebates.
    void RegisterLeaderboards(const std::string& configDir, const std::string& fixtureDir);
    // "data" "getSignReward", "getLevelPassedReward" and "welfareAd" over the stored state and the
    // welfare tables in `configDir`.
    void RegisterWelfarePages(const std::string& configDir);
    // "data" "invitationCode" "generate" and "receiveReward" over the stored states.
    void RegisterInvitation();
    // The code the player entered for the invitee reward, empty before; m_Mutex held.
    std::string InviterCodeOf(const std::string& uid) const;
    // "data" "getPackage", "receiveRechargeRebate", "ce" "receiveGold" and "receiveExp", and "treasure"
    // "firstRecharge" and "firstRechargeBT", over the mall and recharge tables in `configDir`.
    void RegisterMall(const std::string& configDir);
    // "data" "regiment" membership: create, apply, accept, refuse, remove, changeRole, quit, disband,
    // takeOver and the two notices, over the "regiment" documents; the member capacity from the level
    // table and the word list from `configDir`.
    void RegisterRegimentMembership(const std::string& configDir);
    // "fetchGameData" {targetUid} (the part of another player's state a profile reads) and "admin"
    // "ban" and "silent"; the history lines of fixture players from "chat/history.json".
    void RegisterProfile(const std::string& fixtureDir);
    // The reply of "fetchGameData" when the call is not the caller's plain fetch: another player's
    // profile, or the refusal of a banned caller. None: the caller's own state follows.
    std::optional<std::string> ProfileFetch(const CallContext& c);
    // "data" "redPacket" (fetchData, receive) over the packets the backend made; the fixture
    // "redPacket/packets.json" under `fixtureDir` seeds some.
    void RegisterRedPacket(const std::string& fixtureDir);
    std::shared_ptr<struct RedPacketBook> m_RedPacketBook;  // m_Mutex held
    std::string MakeRedPacket(const std::string& packetJson);  // CreateRedPacket within a command
    // A chat line the backend writes as `uid`: kept in "chat_history" under `docId` (none: a new
    // id; a taken id keeps the earlier run's line) and, when `push`, sent to every player.
    void StoreChatLine(const std::string& uid, int channel, const std::string& msg, const std::string& extraData,
                       const std::string& docId, bool push);
    // Pushes the player's Silent frame: the end of the silence in ms since 1970.
    void PushSilent(const std::string& uid, std::int64_t untilMs);
    // "data" "regiment" "battleline" and "supply" over the tables in `configDir` and the monster pool
    // "regiment/battleline.json" under `fixtureDir` (none: not served); the regiment's day is kept here.
    void RegisterRegimentDaily(const std::string& configDir, const std::string& fixtureDir);
    std::map<std::string, std::string> m_RegimentDaily;  // by "env/regiment id": the day as JSON text
    // "data" "regiment" of the chief: "levelUpBuild" and "modifyInfo" "avatar" and "name", over the
    // "regiment" documents, with the level table and the word list from `configDir`; seeds the
    // fixture's "regiment/build.json" documents.
    void RegisterRegimentBuild(const std::string& configDir, const std::string& fixtureDir);
    // "activity" "MAF": the festival's exchange over the table in `configDir`, its shares to a player
    // or to chat, and their collection.
    void RegisterFestival(const std::string& configDir);
    // "admin": the administrator console's commands over the stored state and the item, member and
    // car tables in `configDir`; the administrators are the uids of "administrators.json" under
    // `fixtureDir` (none: nobody). The backend's right check refuses every other caller.
    void RegisterAdmin(const std::string& configDir, const std::string& fixtureDir);
    std::map<std::string, std::vector<std::string>> m_AdminPushes;  // by uid: the pushes kept for the device
    // "data" "mail": the mails of the stored state, listed, viewed, claimed and deleted.
    void RegisterMail();
    // "data" "redeemLogisticsService": 30 logistics experience for days of material turnover, and a mail.
    void RegisterLogistics();
    // Puts `mail` at the head of the player's stored mails; the caller holds m_Mutex.
    void StoreMailLocked(const std::string& uid, const boost::json::object& mail);
    // "data" "friend": friends, requests, the blacklist and friendship points, with their pushes.
    void RegisterFriends();
    // "data" "regiment" "signIn" and "fetchMemberDetailInfo"; seeds the "regiment" documents.
    void RegisterRegiment(const std::string& fixtureDir);
    // The chat relay of the push channel (ChatMsg frames stamped with the sender and a time, sent on
    // to their channel's players, the public ones kept in "chat_history") and the "report" rule.
    // Also "antiAddiction": the fixture's answer, an accepted identification kept for "fetchUserData".
    void RegisterChat(const std::string& fixtureDir);
    // One frame of the push channel relayed as a chat line, or dropped; a line refused for its rate,
    // size or text is answered to its sender alone with the reason, as a System line.
    void RelayChatLine(const PushedFrame& frame);
    std::map<std::string, std::deque<std::int64_t>> m_ChatTimes;  // by uid: the ms of the recent lines; m_Mutex held
    // "data" "receiveDailyWelfare" (a reel cell of the table, a claim left) and "ce"
    // "recoverDailyWelfareCount" (a BT claim in use, ten minutes after the last return).
    void RegisterWelfare(const std::string& configDir);
    std::atomic<bool> m_WelfareBTEdition{false};
    void RegisterStore(const std::string& configDir);

    LocalBackend& m_Server;
    std::string m_ServerListReply;
    std::string m_GameDataTemplate;
    std::map<std::string, std::string> m_PlayerTemplates;  // by uid, from "fetchGameData/<uid>.json"
    std::string m_NewAccountTemplate;
    std::vector<std::string> m_DefaultPlayers;
    std::vector<Server> m_Servers;
    mutable std::mutex m_Mutex;  // the handlers run on the backend's thread
    std::string m_MinimumVersion;
    std::map<std::string, Account> m_Accounts;
    std::map<std::string, std::string> m_GameData;
    std::vector<WaveReward> m_WaveRewards;
    std::vector<MissionRule> m_MainMissions;
    std::size_t m_DailyMissionCount = 0;
    std::size_t m_WeeklyMissionCount = 0;
    std::vector<LevelRule> m_CommanderLevels;
    std::map<std::string, std::pair<std::string, std::string>> m_Durations;  // set by tests, by command
    std::map<std::string, std::pair<int, int>> m_Placements;  // by command: start day from today, days
    ItemTables m_ItemTables;
    std::map<std::string, std::string> m_Devices;  // the device of each player's latest online check
    std::deque<std::pair<std::string, std::string>> m_Calls;  // the newest, within MAX_NOTED_*
    std::size_t m_CallBytes = 0;
    std::function<std::chrono::system_clock::time_point()> m_Clock;  // empty: the system clock
    std::function<std::string(const CallContext&)> m_Rename;             // "userInfo" "rename"
    std::shared_ptr<const FirstPassRewards> m_FirstPassRules;             // none: first passes refused

    // Registers `fn` on the server behind the service's lifetime.
    void Serve(const std::string& function, const std::string& command, FunctionHandler fn);
    struct Lifetime {
        std::shared_mutex mutex;  // shared while a handler runs
        bool ended = false;
    };
    // Last, so that it is ended first (also when the constructor throws), before any state goes.
    struct LifetimeEnd {
        std::shared_ptr<Lifetime> life = std::make_shared<Lifetime>();
        LifetimeEnd() = default;
        LifetimeEnd(const LifetimeEnd&) = delete;
        LifetimeEnd& operator=(const LifetimeEnd&) = delete;
        ~LifetimeEnd() {
            std::unique_lock lock(life->mutex);
            life->ended = true;
        }
    };
    LifetimeEnd m_Life;
};

}  // namespace backend
