/*
 * Works out how far a commander mission has come and drives the list cell that shows it, claims it
 * or jumps from it. The static rules read GameData::current: GetReached mostly builds on
 * GetProgress, and ComputeStatus adds the received ids. UpdateContent binds a mission and sizes
 * the bar, then RefreshItem redraws the texts and hands the status to SetStatus, which stores it
 * for the next click. OnGetButtonAsync acts on that stored status; a successful claim updates the
 * local record, then refreshes the page, the cell and the main view's red dot.
 */
#include "game/progression/CommanderMissionCell.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The body of a claim request. The first two fields stay as they are; ClaimAsync copies the other
// three from the mission. A new field must also be listed in the describe macro below, or
// reflection will not see it.
struct FinishMissionParam {
    std::string command = "cma";
    std::string operation = "finishMission";
    int type = 0;
    int param = 0;
    int progress = 0;
};
BOOST_DESCRIBE_STRUCT(FinishMissionParam, (), (command, operation, type, param, progress))

constexpr int LEVELS_PER_CHAPTER = 20;

// An empty dictionary gives 0, and so does one with only negative values.
int LargestValue(const auto& dict) {
    int largest = 0;
    for (const auto& [key, value] : dict) largest = std::max(largest, value);
    return largest;
}

// First element minus 1 of an edge zone's progress array; none when the array is missing or empty.
std::optional<int> ZoneProgress(const GameData& data, EdgeZoneType zone) {
    auto it = data.flags.edgeZoneProgressDict.find(zone);
    if (it == data.flags.edgeZoneProgressDict.end() || it->second.empty()) return std::nullopt;
    // An array that starts with 4 gives 3.
    return it->second.front() - 1;
}

// A mission with no stored entry counts as 0. For type value 2 and param 5 the key is 5 + 2 * 1000
// + 1000 = 3005.
int StoredProgress(const GameData& data, const CommanderMissionConfig& config) {
    auto it = data.CMAData.progressDict.find(config.key());
    return it == data.CMAData.progressDict.end() ? 0 : it->second;
}

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// ---- rules

int CommanderMissionCell::GetProgress(const CommanderMissionConfig& config) {
    const GameData* data = GameData::current.get();
    if (!data) return 0;
    switch (config.type) {
    case CommanderMissionType::通过关卡:
        // Levels are counted in one line across chapters: chapter 3, level 5 gives 3 * 20 - 20 + 5
        // = 45. UpdateContent computes the bar's maximum on the same scale.
        return data->topChapterWithTimeline() * LEVELS_PER_CHAPTER - LEVELS_PER_CHAPTER + data->topLevel;
    case CommanderMissionType::极寒区域: return ZoneProgress(*data, EdgeZoneType::极寒区域).value_or(0);
    case CommanderMissionType::特训关卡: {
        // The best of the other zones counts, not their sum; a zone without progress adds 0.
        int largest = 0;
        for (const auto& [zone, progress] : data->flags.edgeZoneProgressDict)
            if (zone != EdgeZoneType::极寒区域) largest = std::max(largest, ZoneProgress(*data, zone).value_or(0));
        return largest;
    }
    case CommanderMissionType::时空门升级: return data->spaceTimeLevel;
    case CommanderMissionType::车辆升级: return LargestValue(data->garageData.systemUpgradeDict);
    case CommanderMissionType::职业增幅: return LargestValue(data->careerAdditionDict);
    default: return StoredProgress(*data, config);
    }
}

bool CommanderMissionCell::GetReached(const CommanderMissionConfig& config) {
    if (config.type != CommanderMissionType::通过关卡) return GetProgress(config) >= config.progress;
    const GameData* data = GameData::current.get();
    if (!data) return false;
    const int top = data->topChapterWithTimeline();
    // Chapter first, then level: for target chapter 3, level 10, a top of 4-1 is reached while 3-9
    // is not.
    return top > config.param || (top == config.param && data->topLevel >= config.progress);
}

// Type 0 follows GetReached, timelines included: a level passed before a travel stays claimable, as
// the page sorts it and the backend admits it.
CommanderMissionCell::Status CommanderMissionCell::ComputeStatus(const CommanderMissionConfig& config) {
    if (!GetReached(config)) return Status::Unreached;
    const GameData* data = GameData::current.get();
    // The null test is still needed here: without data GetProgress gives 0, which meets a target
    // of 0.
    return data && Holds(data->CMAData.missionReceivedIds, config.CalculateID()) ? Status::Received : Status::Reached;
}

// Has a visible side effect, the hint, so call it in answer to a player's action and not as a
// silent query.
bool CommanderMissionCell::CheckUnlock(UnlockType unlockType) {
    if (!UnlockManager::CheckIsLocked(unlockType)) return true;
    HintMessagePanel::Info(UnlockManager::GetUnlockDescription(unlockType));
    return false;
}

// ---- the cell

void CommanderMissionCell::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* t = go->FindChild(TITLE_LABEL)) m_TitleLabel = t->GetComponent<engine::Text>();
    if (auto* b = go->FindChild(GET_BUTTON)) {
        m_GetButton = b->GetComponent<engine::Button>();
        if (auto* l = b->FindChild("Label")) m_GetButtonLabel = l->GetComponent<engine::Text>();
        if (auto* d = b->FindChild(RED_DOT)) m_RedDot = d->GetComponent<RedDot>();
    }
    if (auto* s = go->FindChild(PROGRESS_BAR)) m_ProgressBar = s->GetComponent<engine::Slider>();
    if (auto* l = go->FindChild(PROGRESS_LABEL)) m_ProgressLabel = l->GetComponent<engine::Text>();
    m_GameData = GameData::current;
    // Points into the object that m_GameData owns, so the two must be set together.
    m_CMAData = m_GameData ? &m_GameData->CMAData : nullptr;
    if (m_GetButton) m_Click = m_GetButton->onClick.AddListener([this] { OnGetButton(); });
}

// Cells are recycled, so this runs again with other missions and must reset whatever depends on
// the mission. A null mission deactivates the cell, and a later one activates it again.
void CommanderMissionCell::UpdateContent(std::shared_ptr<CommanderMissionConfig> config) {
    m_Config = std::move(config);
    GetGameObject()->SetActive(m_Config != nullptr);
    if (!m_Config) return;
    // For target chapter 3, level 10 the maximum is 10 + 3 * 20 - 20 = 50, to match the level
    // count of GetProgress. It has to be set before RefreshItem, which reads it back from the bar
    // for the label.
    const int max = m_Config->type == CommanderMissionType::通过关卡
                        ? m_Config->progress + m_Config->param * LEVELS_PER_CHAPTER - LEVELS_PER_CHAPTER
                        : m_Config->progress;
    if (m_ProgressBar) {
        m_ProgressBar->SetMinValue(0);
        m_ProgressBar->SetMaxValue(static_cast<float>(max));
    }
    RefreshItem();
}

void CommanderMissionCell::RefreshItem() {
    if (!m_Config) return;
    const CommanderMissionConfig& c = *m_Config;
    const std::string key = "指挥官任务-" + EnumName(c.type);
    // A param of 0 means the title has no second value, so only the target is passed to the
    // format.
    const std::string title = c.param != 0 ? StringExtensions::TranslateFormat(key, c.progress, c.param)
                                           : StringExtensions::TranslateFormat(key, c.progress);
    if (m_TitleLabel) m_TitleLabel->SetText(title);
    const int current = GetProgress(c);
    // Set without notifying, so that a redraw does not look like a change of the slider to its
    // listeners.
    if (m_ProgressBar) m_ProgressBar->SetValueWithoutNotify(static_cast<float>(current));
    std::string label;
    if (c.type != CommanderMissionType::通过关卡) {
        const int max = m_ProgressBar ? static_cast<int>(m_ProgressBar->MaxValue()) : c.progress;
        label = engine::text::Format("{0}/{1}", current, max);
    } else if (const GameData* data = GameData::current.get()) {
        // The label shows the chapter within the current timeline and adds the timeline after a
        // plus, while the bar counts chapters across timelines. At 3-5 with target 4-10 it reads
        // "3-5/4-10"; in timeline 1 with target 12-10 it reads "3-5 +1/12-10". Without game data
        // it stays empty.
        label = data->currentTimelineLevel() < 1
                    ? engine::text::Format("{0}-{1}/{2}-{3}", data->topChapter, data->topLevel, c.param, c.progress)
                    : engine::text::Format("{0}-{1} +{2}/{3}-{4}", data->topChapter, data->topLevel,
                                           data->currentTimelineLevel(), c.param, c.progress);
    }
    if (m_ProgressLabel) m_ProgressLabel->SetText(label);
    SetStatus(ComputeStatus(c));
}

void CommanderMissionCell::SetStatus(Status status) {
    m_Status = status;
    auto style = [this](const char* label, bool interactable, bool dot) {
        if (m_GetButtonLabel) m_GetButtonLabel->SetText(StringExtensions::Translate(label));
        if (m_GetButton) m_GetButton->SetInteractable(interactable);
        if (m_RedDot) m_RedDot->SetIsShow(dot);
    };
    // The ended look wins over all three statuses, though m_Status above still holds the real one.
    if (WelfarePageMission::isCompletelyEnded()) return style("已结束", false, false);
    switch (status) {
    case Status::Reached: return style("领取", true, true);
    case Status::Received: return style("已领取", false, false);
    // The button stays clickable because an unreached mission uses it to jump; only a claimable
    // one gets the dot.
    case Status::Unreached: return style("去完成", true, false);
    }
}

void CommanderMissionCell::OnGetButton() { OnGetButtonAsync().Forget(); }

engine::Task<void> CommanderMissionCell::OnGetButtonAsync() {
    // Tested again at the click, since the event can end while the cell is on screen.
    if (WelfarePageMission::isCompletelyEnded()) {
        HintMessagePanel::Error(StringExtensions::Translate("活动已结束"));
        co_return;
    }
    if (!m_Config) co_return;
    // Uses the status of the last refresh and does not recompute it; a received mission matches
    // neither branch and does nothing.
    if (m_Status == Status::Unreached) {
        auto jump = JumpAsync(m_Config->type);
        co_await jump;
    } else if (m_Status == Status::Reached) {
        auto claim = ClaimAsync();
        co_await claim;
    }
}

engine::Task<void> CommanderMissionCell::ClaimAsync() {
    // A local copy keeps the mission alive and fixed across the awaits below, during which the
    // recycled cell may be bound to another one.
    const std::shared_ptr<CommanderMissionConfig> config = m_Config;
    if (!m_CMAData || !config) co_return;
    const int id = config->CalculateID();
    // An id already in the record ends the claim before any request is sent.
    if (Holds(m_CMAData->missionReceivedIds, id)) {
        HintMessagePanel::Info(StringExtensions::Translate("奖励已领取"));
        co_return;
    }
    FinishMissionParam param;
    param.type = static_cast<int>(config->type);
    param.param = config->param;
    param.progress = config->progress;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", param, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    // A failed call shows its message and leaves the local record as it was.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // The popup gets its own copy of the rewards, so the reply still holds them for ApplyLocal.
    // The local record changes only after the player has closed the popup.
    auto popup = ShowRewardsUntilClosedAsync(reply.data.rewards);
    co_await popup;
    // Recorded before the refreshes below, because ComputeStatus looks for this id to tell
    // Received from Reached.
    m_CMAData->missionReceivedIds.push_back(id);
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    m_CMAData->point += CommanderMissionConfig::MISSION_POINT_REWARD;
    if (WelfarePanel* welfare = UIManager::FindPanel<WelfarePanel>()) welfare->RefreshCurrentPage();
    // Redraws whatever mission the cell holds now, which need not be the one just claimed.
    RefreshItem();
    MainViewPanel::RefreshWelfareRedDot();
}

// Takes the rewards by value so that they live in the coroutine's frame while the panel loads.
engine::Task<void> ShowRewardsUntilClosedAsync(std::vector<Reward> rewards) {
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    // Without a panel the task ends at once, and the claim goes on to apply its rewards.
    if (!panel) co_return;
    panel->SetRewards(std::move(rewards));
    engine::Ref<RewardPanel> shown(panel);
    // The weak test comes first: a destroyed panel also counts as closed, so the wait cannot hang
    // on it.
    auto closed = engine::WaitUntilAsync([shown] { return !shown || !UIManager::IsPanelShow<RewardPanel>(); });
    co_await closed;
}

CommanderMissionCell* BuildCommanderMissionCell(engine::GameObject* parent) {
    engine::GameObject* cell = engine::GameObject::CreateUI("CommanderMissionCell", parent);
    cell->GetRectTransform()->SetSizeDelta({1000, 110});
    MakeLabel(CommanderMissionCell::TITLE_LABEL, cell, "")->GetRectTransform()->SetAnchoredPosition({-250, 25});
    engine::GameObject* bar = engine::GameObject::CreateUI(CommanderMissionCell::PROGRESS_BAR, cell);
    bar->GetRectTransform()->SetSizeDelta({500, 20});
    bar->GetRectTransform()->SetAnchoredPosition({-250, -25});
    bar->AddComponent<engine::Slider>()->SetInteractable(false);
    MakeLabel(CommanderMissionCell::PROGRESS_LABEL, cell, "")->GetRectTransform()->SetAnchoredPosition({100, -25});
    engine::Button* button = MakeButton(CommanderMissionCell::GET_BUTTON, cell, "");
    button->GetRectTransform()->SetSizeDelta({200, 80});
    button->GetRectTransform()->SetAnchoredPosition({380, 0});
    // The dot sits under the button, not under the cell, because Awake looks for it there.
    engine::GameObject* dot = engine::GameObject::CreateUI(CommanderMissionCell::RED_DOT, button->GetGameObject());
    dot->AddComponent<RedDot>();
    dot->SetActive(false);
    // Added last, when all the children that Awake finds by name exist.
    return cell->AddComponent<CommanderMissionCell>();
}

}  // namespace game
