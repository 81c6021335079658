/*
 * Holds the activity's process-wide state, fetches it from the backend and reports finished
 * challenges. The two fetches write the static period, type and store goods, which the game page
 * and the reward rules then read. FinishChallenge turns a score into a reward level, sends it, and
 * on success applies the rewards, raises the local count and refreshes an existing panel. The
 * panel instance itself adds just the ticket label, which follows the warehouse while the panel is
 * enabled, and the two tab dots.
 */
#include "game/events/minigames/ActivityCenterPanel.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/events/minigames/ActivityCenterGamePage.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr const char* CENTER_COMMAND = "center";

struct CenterFetchParams {
    std::string command;
    std::string operation;
};
// Boost.Describe sees the members listed here and no others, so a new field has to be added to the
// list as well.
BOOST_DESCRIBE_STRUCT(CenterFetchParams, (), (command, operation))

struct CenterFinishParams {
    std::string command;
    std::string operation;
    // The level from GetRewardLevel, 0 to 2; the score itself is not sent.
    int rewardLevel = 0;
};
BOOST_DESCRIBE_STRUCT(CenterFinishParams, (), (command, operation, rewardLevel))

const engine::ResetHook s_CenterReset{"ActivityCenterPanel", &ActivityCenterPanel::Reset};

}  // namespace

// Clears the static state, which would otherwise outlive the panel. The empty period makes
// isInProgress false again, and -1 cannot be mistaken for a score of 0. It is registered through
// the reset hook above.
void ActivityCenterPanel::Reset() {
    gameType = static_cast<int>(ActivityCenterType::装备天降);
    storeIndexs.clear();
    duration = {};
    lastFinishedPoint = -1;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Each list must be ascending and hold two entries: GetRewardLevel compares in that order,
// and shorter lists are not used.
const std::map<ActivityCenterType, std::vector<int>>& ActivityCenterPanel::rewardLevelPoints() {
    static const std::map<ActivityCenterType, std::vector<int>> points{
        {ActivityCenterType::装备天降, {1000, 2000}},
        {ActivityCenterType::可乐收集, {1000, 2000}},
        {ActivityCenterType::物资争夺, {1000, 2000}}};
    return points;
}

bool ActivityCenterPanel::isInProgress() { return EventTime::IsInProgress(duration, EventTime::Now()); }

// The thresholds are inclusive. With 1000 and 2000, a score of 999 gives 0, 1000 gives 1, 1999
// gives 1 and 2000 gives 2. A type without two thresholds gives 0.
int ActivityCenterPanel::GetRewardLevel(int point) {
    const auto it = rewardLevelPoints().find(type());
    if (it == rewardLevelPoints().end() || it->second.size() < 2) return 0;
    const std::vector<int>& levels = it->second;
    if (point < levels[0]) return 0;
    if (point < levels[1]) return 1;
    return 2;
}

bool ActivityCenterPanel::CheckRedDot() { return ActivityCenterGamePage::CheckRedDot(); }

engine::Task<void> ActivityCenterPanel::FetchDuration() {
    // Standard exceptions are logged and end here, so a caller awaiting the task goes on after a
    // failed call.
    try {
        const CenterFetchParams params{CENTER_COMMAND, "fetchDuration"};
        engine::Task<JsonResponse<DateTimeDuration>> call =
            TcbUtil::CallFunctionAsync<DateTimeDuration>("activity", params, false, false);
        const JsonResponse<DateTimeDuration> response = co_await std::move(call);
        if (!response.succeed()) {
            HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
            co_return;
        }
        const int offset = engine::Clock::LocalOffsetMinutes();
        // Both ends are converted with the same offset and assigned together. PeriodText prints
        // month, day and hour straight from these values, so they have to be in local time
        // already.
        duration = {response.data.startTime.ToOffset(offset), response.data.endTime.ToOffset(offset)};
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("activity centre: the period: ") + e.what());
    }
}

engine::Task<void> ActivityCenterPanel::FetchGameTypeAsync() {
    try {
        const CenterFetchParams params{CENTER_COMMAND, "fetchData"};
        engine::Task<JsonResponse<FetchData>> call = TcbUtil::CallFunctionAsync<FetchData>("activity", params, false, false);
        const JsonResponse<FetchData> response = co_await std::move(call);
        if (!response.succeed()) {
            HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
            co_return;
        }
        // A type the tables do not know would index them out of range: the previous one stays.
        if (response.data.gameType < 0 || response.data.gameType >= TYPE_COUNT) {
            engine::Log::Error("activity centre: game type " + std::to_string(response.data.gameType) +
                               " is unknown; type " + std::to_string(gameType) + " kept");
            co_return;
        }
        // Both fields are written after the range check with no await between them, so the type
        // and the store goods come from the same reply. A refused type leaves the old goods in
        // place too.
        gameType = response.data.gameType;
        storeIndexs = response.data.storeIndexs;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("activity centre: the game: ") + e.what());
    }
}

// For callers that do not wait for the reply; the coroutine runs on by itself.
void ActivityCenterPanel::FinishChallenge(int point) { FinishChallengeAsync(point).Forget(); }

engine::Task<void> ActivityCenterPanel::FinishChallengeAsync(int point) {
    // Set before the request, so the score is kept even when the backend refuses it.
    lastFinishedPoint = point;
    // The level is worked out before the await, so a type fetched in the meantime does not change
    // it.
    CenterFinishParams params{CENTER_COMMAND, "finishChallenge", GetRewardLevel(point)};
    engine::Task<JsonResponse<RewardResponse>> call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", params, true, true);
    JsonResponse<RewardResponse> response = co_await std::move(call);
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* popup = co_await show;
    // The popup may be null. The rewards are still applied below, since the backend has already
    // accepted the challenge.
    if (popup) popup->SetRewards(response.data.rewards);
    Reward::ApplyLocal(response.data.rewards, &response.data.itemDatas, false);
    // The count is raised locally, without another fetch. This must come before the refreshes
    // below, because the page and the dot both read it; a third challenge turns the dot off here.
    if (GameData::current) ++GameData::current->activityCenterData.challengedCount;
    // The panel may not exist, for instance when the challenge ended elsewhere; the new count is
    // then read at the next refresh.
    if (auto* panel = UIManager::FindPanel<ActivityCenterPanel>()) {
        if (auto* page = panel->GetPage<ActivityCenterGamePage>()) page->Refresh();
        panel->RefreshRedDot();
    }
}

void ActivityCenterPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* label = go->Find(POINT_LABEL)) m_PointLabel = label->GetComponent<engine::TextBase>();
    // The dots are looked up below the tabs by the name the content builder gives their holders.
    if (engine::GameObject* dot = go->Find(std::string(GAME_TAB) + "/RedDot")) m_GameRedDot = dot->GetComponent<RedDot>();
    if (engine::GameObject* dot = go->Find(std::string(STORE_TAB) + "/RedDot")) m_StoreRedDot = dot->GetComponent<RedDot>();
}

void ActivityCenterPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    RefreshRedDot();
}

void ActivityCenterPanel::RefreshRedDot() {
    if (RedDot* dot = m_GameRedDot.Get()) dot->SetIsShow(ActivityCenterGamePage::CheckRedDot());
    if (RedDot* dot = m_StoreRedDot.Get()) dot->SetIsShow(false);
}

void ActivityCenterPanel::OnEnable() {
    UIPanelBaseWithExtra::OnEnable();
    // Dropping the old subscription first keeps a repeated enable from leaving two listeners on
    // the notifier.
    m_ItemDataChangedListener.Dispose();
    // Called at once and after every change of the warehouse.
    m_ItemDataChangedListener = DataBridge::itemDataNotifier.Subscribe([this](const auto&) {
        if (m_PointLabel) m_PointLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(ACTIVITY_TICKET)));
    });
}

void ActivityCenterPanel::OnDisable() {
    // The listener captures this panel, so it is released as soon as the panel is disabled; the
    // next enable subscribes again and brings the label up to date.
    m_ItemDataChangedListener.Dispose();
    UIPanelBaseWithExtra::OnDisable();
}

}  // namespace game
