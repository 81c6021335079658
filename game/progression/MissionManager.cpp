/*
 * Turns reports of what the player did into stored mission progress and sends that progress to the
 * backend. A report is offered to the current main mission and to the daily and weekly tables;
 * whatever it advances is written to the flags of the current game data, and listeners hear of
 * finished missions. The upload runs afterwards as a background task that always sends the whole
 * state, so reports can be merged while one is under way. Claiming the main mission is a separate
 * request that moves the local index only after the backend agrees.
 */
#include "game/progression/MissionManager.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

GAME_EXTERN_CONFIG_TABLE(MainMissionConfig)
GAME_EXTERN_CONFIG_TABLE(DailyMissionConfig)
GAME_EXTERN_CONFIG_TABLE(WeeklyMissionConfig)

engine::Event<MissionRaceType> MissionManager::OnMissionStateChanged;

// The whole progress state, in this key order.
struct RefreshMissionProgressParam {
    std::string command = "refreshMissionProgress";
    int mainMissionValue = 0;
    std::map<int, int> dailyMissionProgressDict;
    std::map<int, int> weeklyMissionProgressDict;
};
// Reflection sees only the members listed here, so a new field must be added to this list as well.
BOOST_DESCRIBE_STRUCT(RefreshMissionProgressParam, (),
                      (command, mainMissionValue, dailyMissionProgressDict, weeklyMissionProgressDict))

struct CompleteMainMissionParam {
    std::string command = "completeMainMission";
};
BOOST_DESCRIBE_STRUCT(CompleteMainMissionParam, (), (command))

namespace {

// Loads a config table on first use. A failed load is kept as an empty table and is not tried
// again until the reset hook clears it.
template <class T>
struct Table {
    // No value means not loaded yet, which differs from a loaded table without rows.
    std::optional<std::vector<std::shared_ptr<T>>> rows;
    const std::vector<std::shared_ptr<T>>& Get() {
        if (!rows) rows = ConfigLoader::Load<T>().value_or(std::vector<std::shared_ptr<T>>{});
        return *rows;
    }
};
Table<MainMissionConfig> s_MainMissionConfigs;
Table<DailyMissionConfig> s_DailyMissionConfigs;
Table<WeeklyMissionConfig> s_WeeklyMissionConfigs;

// One upload in flight; reports meanwhile only mark that the state changed again.
struct Upload {
    // True from the request until the upload loop ends; it keeps a second loop from starting.
    bool running = false;
    // Set by a report that arrives during an upload; the loop then sends once more.
    bool pending = false;
    // Used only to name the mission type in the error log, since the upload itself carries the
    // whole state.
    MissionType latestType{};
    int generation = 0;  // a reset abandons the upload in flight
};
Upload s_Upload;

// Drops the cached tables and starts a fresh upload state. The generation is carried over and
// raised, say from 3 to 4, so a task still waiting with 3 sees the difference and leaves the new
// state alone.
const engine::ResetHook s_MissionManagerReset{"MissionManager", [] {
                                    s_MainMissionConfigs.rows.reset();
                                    s_DailyMissionConfigs.rows.reset();
                                    s_WeeklyMissionConfigs.rows.reset();
                                    s_Upload = Upload{.generation = s_Upload.generation + 1};
                                }};

// Indexed by the number of the MissionType: 12 gives CharacterPromotionPanel. A new type needs its
// panel at the matching position, and the array size must grow with it; an entry left out would be
// a null pointer.
constexpr std::array<const char*, 17> PANEL_NAMES{
    "HirePanel",       "BattleEntrancePanel", "MemberPanel",         "WorkshopPanel",
    "MemberPanel",     "MemberPanel",         "TimePortalPanel",     "SpaceTimeInstitutePanel",
    "BattleEntrancePanel", "StorePanel",      "BattleEntrancePanel", "HirePanel",
    "CharacterPromotionPanel", "TimePortalPanel", "ArenaPanel",      "TradeCenterPanel",
    "SpaceTimeStormPanel"};

int SaturatedAdd(int a, int b) {
    // The sum is formed in 64 bits because int overflow is undefined. For example 2147483000 +
    // 1000 gives 2147484000, which is clamped to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// What a report is worth to one mission.
int ReportValue(const MissionConfigBase& mission, MissionType reported, const std::vector<int>& values) {
    if (mission.type != reported || values.empty()) return 0;
    // For this type the values name a level, not an amount, so the report is worth 1 if that level
    // is finished and 0 otherwise, or if fewer than two values came.
    if (reported == MissionType::通过指定关卡)
        return values.size() >= 2 && DataBridge::CheckLevelFinished(values[0], values[1]) ? 1 : 0;
    // May be zero or negative; both callers ignore anything below 1.
    return values[0];
}

// A mission without an entry has progress 0. The lookup uses find, so reading does not add entries
// that would later be uploaded.
int MissionManagerStoredProgress(const std::map<int, int>& dict, int index) {
    auto it = dict.find(index);
    return it == dict.end() ? 0 : it->second;
}

template <class T>
bool Finished(const std::vector<std::shared_ptr<T>>& rows, const std::map<int, int>& dict, int index) {
    // An index outside the table counts as unfinished, which also covers a table that failed to
    // load.
    if (index < 0 || index >= static_cast<int>(rows.size())) return false;
    const MissionConfigBase& row = *rows[static_cast<std::size_t>(index)];
    return MissionManager::GetMissionCurrentValue(row, MissionManagerStoredProgress(dict, index)) >=
           MissionManager::GetMissionRequiredValue(row);
}

// Advances the first mission of the reported type, while it is not finished.
template <class T>
bool AdvanceActivityRace(const std::vector<std::shared_ptr<T>>& rows, MissionRaceType race, MissionType type,
                         const std::vector<int>& values) {
    auto first = std::find_if(rows.begin(), rows.end(), [type](const auto& row) { return row->type == type; });
    if (first == rows.end()) return false;
    // The row's position is its key in the progress dictionary: a match in the third row is stored
    // under 2. Reordering the table would therefore attach stored progress to other missions.
    const int index = static_cast<int>(first - rows.begin());
    // A finished mission takes no more progress and returns false, so repeated reports for it
    // cause no upload by themselves.
    if (MissionManager::CheckMissionFinished(race, index)) return false;
    const int value = ReportValue(**first, type, values);
    if (value <= 0) return false;
    MissionManager::ModifyMissionValue(race, value, index);
    return true;
}

// Sends the state, and sends again for as long as reports came in during the last round trip. The
// first part runs with the generation it started under, which is compared after each wait.
engine::Task<void> UploadProgressAsync(MissionType type) {
    const int generation = s_Upload.generation;
    while (GameData::current) {
        const FlagCollection& flags = GameData::current->flags;
        // The flags are copied anew in each round, so a repeated round carries everything that was
        // added while the previous one waited.
        RefreshMissionProgressParam param{.mainMissionValue = flags.mainMissionValue,
                                          .dailyMissionProgressDict = flags.dailyMissionProgressDict,
                                          .weeklyMissionProgressDict = flags.weeklyMissionProgressDict};
        auto call = TcbUtil::CallFunctionAsync<int>("data", param, false, false);
        JsonResponse<int> reply = co_await call;
        // After a reset the upload state belongs to someone else; returning here leaves its
        // running flag untouched.
        if (generation != s_Upload.generation) co_return;
        // A failure is only logged. Nothing is lost locally, and the next upload contains the full
        // state again.
        if (!reply.succeed())
            engine::Log::Error(engine::text::Format("任务[{0}]进度上传失败：{1}", EnumName(type), reply.msg.value_or("")));
        if (!s_Upload.pending) break;
        // Cleared before the next call, so that a report arriving during that call can set it
        // again.
        s_Upload.pending = false;
        type = s_Upload.latestType;
    }
    // Reached when nothing is pending or when the game data is gone; from here a new report may
    // start a new loop.
    s_Upload.running = false;
}

// Starts the loop or leaves a mark for the one that runs. Three reports during one upload lead to
// a single further upload, logged under the type of the third.
void RequestUpload(MissionType type) {
    s_Upload.latestType = type;
    if (s_Upload.running) {
        s_Upload.pending = true;
        return;
    }
    // Set before the task starts, so a report made while its first part runs is already merged
    // into it.
    s_Upload.running = true;
    UploadProgressAsync(type).Forget();
}

}  // namespace

const std::vector<std::shared_ptr<MainMissionConfig>>& MissionManager::mainMissionConfigs() {
    return s_MainMissionConfigs.Get();
}

const std::vector<std::shared_ptr<DailyMissionConfig>>& MissionManager::dailyMissionConfigs() {
    return s_DailyMissionConfigs.Get();
}

const std::vector<std::shared_ptr<WeeklyMissionConfig>>& MissionManager::weeklyMissionConfigs() {
    return s_WeeklyMissionConfigs.Get();
}

// Offers one report to all three races; each judges it by its own mission, so a single battle can
// advance several at once. The upload is requested once at the end, and only if something was
// stored.
void MissionManager::ModifyMission(MissionType missionType, const std::vector<int>& values) {
    if (!GameData::current) return;
    bool changed = false;
    // A finished main mission still accumulates until it is claimed.
    if (std::shared_ptr<MainMissionConfig> main = GetCurrentMainMissionConfig()) {
        const int value = ReportValue(*main, missionType, values);
        if (value >= 1) {
            // The index has no meaning for the main race, which has a single counter.
            ModifyMissionValue(MissionRaceType::主线, value, 0);
            changed = true;
        }
    }
    changed |= AdvanceActivityRace(dailyMissionConfigs(), MissionRaceType::日常, missionType, values);
    changed |= AdvanceActivityRace(weeklyMissionConfigs(), MissionRaceType::周常, missionType, values);
    if (changed) RequestUpload(missionType);
}

bool MissionManager::isUploading() { return s_Upload.running; }

// Changes local progress only; it does not upload, which is left to ModifyMission.
void MissionManager::ModifyMissionValue(MissionRaceType raceType, int value, int activityIndex) {
    if (!GameData::current) return;
    FlagCollection& flags = GameData::current->flags;
    switch (raceType) {
        case MissionRaceType::日常:
            flags.dailyMissionProgressDict[activityIndex] =
                SaturatedAdd(MissionManagerStoredProgress(flags.dailyMissionProgressDict, activityIndex), value);
            break;
        case MissionRaceType::周常:
            flags.weeklyMissionProgressDict[activityIndex] =
                SaturatedAdd(MissionManagerStoredProgress(flags.weeklyMissionProgressDict, activityIndex), value);
            break;
        case MissionRaceType::主线:
            flags.mainMissionValue = SaturatedAdd(flags.mainMissionValue, value);
            break;
    }
    // Checked after the new value is stored, so listeners that read the progress see the finished
    // state.
    if (CheckMissionFinished(raceType, activityIndex)) OnMissionStateChanged.Invoke(raceType);
}

bool MissionManager::CheckMissionFinished(MissionRaceType type, int missionIndex) {
    if (!GameData::current) return false;
    const FlagCollection& flags = GameData::current->flags;
    switch (type) {
        case MissionRaceType::周常:
            return Finished(weeklyMissionConfigs(), flags.weeklyMissionProgressDict, missionIndex);
        case MissionRaceType::日常:
            return Finished(dailyMissionConfigs(), flags.dailyMissionProgressDict, missionIndex);
        case MissionRaceType::主线: {
            std::shared_ptr<MainMissionConfig> main = GetCurrentMainMissionConfig();
            return main && GetMissionCurrentValue(*main, flags.mainMissionValue) >= GetMissionRequiredValue(*main);
        }
    }
    return false;
}

// Missing game data counts as completed. GetCurrentMainMissionConfig relies on this to return null
// instead of reading flags that do not exist.
bool MissionManager::CheckAllMainMissionCompleted() {
    if (!GameData::current) return true;
    const int index = GameData::current->flags.mainMissionIndex;
    return index < 0 || index >= static_cast<int>(mainMissionConfigs().size());
}

std::shared_ptr<MainMissionConfig> MissionManager::GetCurrentMainMissionConfig() {
    if (CheckAllMainMissionCompleted()) return nullptr;
    // The check above has already proved that the index lies within the table.
    return mainMissionConfigs()[static_cast<std::size_t>(GameData::current->flags.mainMissionIndex)];
}

// Claims first and changes local state only on success. The backend decides whether the mission is
// finished; nothing here tests it.
engine::Task<void> MissionManager::CompleteMainMissionAsync() {
    // The state the claim was made for; a reload meanwhile does not receive it.
    const std::shared_ptr<GameData> state = GameData::current;
    // Taken before the wait, so the rewards belong to the mission that was claimed.
    const std::shared_ptr<MainMissionConfig> mission = GetCurrentMainMissionConfig();
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "data", CompleteMainMissionParam{}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate("主线任务完成失败：") + reply.msg.value_or(""),
                               HintLevel::Info);
        co_return;
    }
    if (!state || state != GameData::current) co_return;
    if (mission) Reward::ApplyLocal(mission->rewards, &reply.data, false);
    state->flags.mainMissionIndex += 1;
    // Surplus progress is not carried over: with 5 of 3 required, the next mission still starts at
    // 0.
    state->flags.mainMissionValue = 0;
    OnMissionStateChanged.Invoke(MissionRaceType::主线);
}

std::string MissionManager::GetPanelName(MissionType type) {
    const int value = static_cast<int>(type);
    // The range test covers numbers cast from outside the enum; the empty name it returns makes
    // SwitchToPage do nothing.
    if (value < 0 || value >= static_cast<int>(PANEL_NAMES.size())) return {};
    return PANEL_NAMES[static_cast<std::size_t>(value)];
}

void MissionManager::GotoPanel(MissionType type) { MainViewPanel::SwitchToPage(GetPanelName(type)); }

// Some types are measured from the game data itself and ignore the stored counter, so their
// missions can be finished without a report. The others show the counter passed in as the default.
int MissionManager::GetMissionCurrentValue(const MissionConfigBase& missionConfig, int defaultCurrentValue) {
    if (!GameData::current) return defaultCurrentValue;
    const GameData& state = *GameData::current;
    const std::vector<int>& params = missionConfig.missionParams;
    switch (missionConfig.type) {
        case MissionType::通过指定关卡:
            return params.size() >= 2 && DataBridge::CheckLevelFinished(params[0], params[1]) ? 1 : 0;
        case MissionType::有队员等级达到几级: {
            // Starting from the stored value keeps it as a lower limit: stored 12 with members at
            // 9 and 15 gives 15, with only the 9 it stays 12.
            int highest = defaultCurrentValue;
            for (const auto& member : state.characterDatas)
                if (member) highest = std::max(highest, member->level);
            return highest;
        }
        case MissionType::进行几次时空门穿越:
            return state.travelCount;
        case MissionType::进行几次时空增幅强化: {
            // Adds the levels of all entries, so levels 2, 3 and 0 count as 5.
            int sum = 0;
            for (const auto& [type, level] : state.spaceTimeIncreaseLevelDict) sum = SaturatedAdd(sum, level);
            return sum;
        }
        default:
            return defaultCurrentValue;
    }
}

int MissionManager::GetMissionRequiredValue(const MissionConfigBase& missionConfig) {
    // The parameters of this type are the two numbers of the level, so the first must not be read
    // as an amount; current value is 0 or 1.
    if (missionConfig.type == MissionType::通过指定关卡) return 1;
    // A row without its amount is never finished.
    return missionConfig.missionParams.empty() ? std::numeric_limits<int>::max() : missionConfig.missionParams[0];
}

std::string MissionManager::GetMissionDescription(const MissionConfigBase& conf) {
    const std::string key = "任务-" + EnumName(conf.type);
    const std::vector<int>& params = conf.missionParams;
    // A parameter missing from the row is shown as 0 instead of reading past the end.
    auto param = [&params](std::size_t i) { return i < params.size() ? params[i] : 0; };
    if (conf.type == MissionType::通过指定关卡) return StringExtensions::TranslateFormat(key, param(0), param(1));
    return StringExtensions::TranslateFormat(key, param(0));
}

}  // namespace game
