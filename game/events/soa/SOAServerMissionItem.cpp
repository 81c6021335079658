/*
 * Runs one server mission row: a strip of threshold cells, the reward and status of one selected
 * threshold, and a button that leads to the mission or claims. SetData binds ascending thresholds
 * to the cells and must come before RefreshPanel, which copies the player's own and the top
 * progress into them. A tap on a cell and a refresh both end in SetShowingProgress, which sets the
 * status OnGetButton acts on. The top progress decides what can be claimed; the player's own count
 * is only displayed. A claim adds its id to the shared received list and then refreshes.
 */
#include "game/events/soa/SOAServerMissionItem.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/bosses/SOALeaderboardPanel.hpp"
#include "game/events/core/SOAData.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/soa/SOAMissionContent.hpp"
#include "game/events/soa/SOAServerRewardPage.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr float SOA_SERVER_SCROLL_SECONDS = 0.25f;

struct SOAServerFinishParams {
    std::string command = "soa";
    std::string operation = "finishServerMission";
    int missionType = 0;
    int progress = 0;
};
BOOST_DESCRIBE_STRUCT(SOAServerFinishParams, (), (command, operation, missionType, progress))

const std::vector<int>& SOAServerReceived() {
    // Gives callers something to reference when there is no record: then nothing counts as
    // claimed. Otherwise the reference is to the live list, which shows later claims and should
    // not be held across a wait.
    static const std::vector<int> none;
    const SOAData* data = SOAServerRewardPage::soaData();
    return data ? data->serverMissionReceivedIds : none;
}

}  // namespace

// ---- the threshold cell

SOAServerMissionSliderItem* SOAServerMissionSliderItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* cell = engine::GameObject::CreateUI(name, parent);
    cell->GetRectTransform()->SetSizeDelta({180, 100});
    MakeSOAMissionBar(cell, SLIDER_SERVER);
    MakeSOAMissionBar(cell, SLIDER_SELF)->GetRectTransform()->SetAnchoredPosition({0, -20});
    MakeSOAMissionStateImages(cell);
    engine::Button* button = MakeButton(BUTTON, cell, "");
    MakeSOAMissionDot(button->GetGameObject());
    return cell->AddComponent<SOAServerMissionSliderItem>();
}

void SOAServerMissionSliderItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* s = go->FindChild(SLIDER_SERVER)) m_SliderServer = s->GetComponent<engine::Slider>();
    if (auto* s = go->FindChild(SLIDER_SELF)) m_SliderSelf = s->GetComponent<engine::Slider>();
    m_CantGetImg = go->FindChild(CANT_GET);
    m_CanGetImg = go->FindChild(CAN_GET);
    m_GotImg = go->FindChild(GOT);
    if (auto* b = go->FindChild(BUTTON)) {
        m_Btn = b->GetComponent<engine::Button>();
        if (auto* l = b->FindChild("Label")) m_ProgressLabel = l->GetComponent<engine::TextBase>();
        if (auto* d = b->FindChild(RED_DOT)) m_RedDot = d->GetComponent<RedDot>();
    }
    if (m_Btn) m_Click = m_Btn->onClick.AddListener([this] { Click(); });
    SetItemState(ItemState::CantGet);
}

void SOAServerMissionSliderItem::Click() {
    if (m_Callback) m_Callback();
}

// Each bar covers only the stretch since the previous threshold. Thresholds 5, 10 and 20 give bars
// of 0 to 5, 5 to 10 and 10 to 20; the label names the upper end.
void SOAServerMissionSliderItem::InitProgress(int minProgress, int maxProgress) {
    for (engine::Slider* bar : {m_SliderServer.Get(), m_SliderSelf.Get()}) {
        if (!bar) continue;
        bar->SetMinValue(static_cast<float>(minProgress));
        bar->SetMaxValue(static_cast<float>(maxProgress));
    }
    if (m_ProgressLabel) m_ProgressLabel->SetText(std::to_string(maxProgress));
}

void SOAServerMissionSliderItem::UpdateSliderServer(int progress) {
    if (m_SliderServer) m_SliderServer->SetValueWithoutNotify(static_cast<float>(progress));
}

void SOAServerMissionSliderItem::UpdateSliderSelf(int progress) {
    if (m_SliderSelf) m_SliderSelf->SetValueWithoutNotify(static_cast<float>(progress));
}

// Judges the cell by what the server bar holds, so InitProgress and UpdateSliderServer must have
// run first. The flag matters only once the bar is full, and after the activity's end no cell is
// offered.
void SOAServerMissionSliderItem::UpdateGot(bool got) {
    if (SOAEntry::isCompletelyEnded()) return SetItemState(ItemState::CantGet);
    if (!m_SliderServer) return;
    SetItemState(soamission::CellState(m_SliderServer->Value(), m_SliderServer->MaxValue(), got));
}

void SOAServerMissionSliderItem::SetItemState(ItemState state) {
    m_ItemState = state;
    if (m_CantGetImg) m_CantGetImg->SetActive(state == ItemState::CantGet);
    if (m_CanGetImg) m_CanGetImg->SetActive(state == ItemState::CanGet);
    if (m_GotImg) m_GotImg->SetActive(state == ItemState::Got);
    if (m_RedDot) m_RedDot->SetIsShow(state == ItemState::CanGet);
}

// ---- the row

bool SOAServerMissionItem::CheckLeaderBoardRedDot(SOAServerMissionType missionType) {
    // Awake hides the ranking button on legacy servers, so no dot is reported for it there.
    if (SOAEntry::isLegacyServer()) return false;
    return SOALeaderboardPanel::CheckRedDot(missionType);
}

SOAServerMissionItem* SOAServerMissionItem::Create(engine::GameObject* parent, int index, int cellCount) {
    engine::GameObject* row = engine::GameObject::CreateUI("SOAServerMissionItem" + std::to_string(index), parent);
    row->GetRectTransform()->SetSizeDelta({1400, 160});
    // Row 0 sits at 240, row 1 at 70, row 2 at -100: a step of 170 leaves 10 between rows of
    // height 160.
    row->GetRectTransform()->SetAnchoredPosition({0, 240.0f - 170.0f * static_cast<float>(index)});
    MakeLabel(TITLE_LABEL, row, "")->GetRectTransform()->SetAnchoredPosition({-600, 55});
    MakeLabel(DESCRIPTION_LABEL, row, "")->GetRectTransform()->SetAnchoredPosition({-300, 55});
    MakeLabel(PROGRESS_LABEL, row, "")->GetRectTransform()->SetAnchoredPosition({0, 55});
    engine::GameObject* sliders = engine::GameObject::CreateUI(SLIDERS, row);
    sliders->GetRectTransform()->SetAnchoredPosition({-300, -20});
    // Laid out from the highest threshold down: the last cell is threshold 0.
    for (int j = 0; j < cellCount; ++j) {
        // With 5 cells, Cell4 is created first at x 800 and Cell0 last at x 0. Awake depends on
        // this order of creation.
        auto* cell = SOAServerMissionSliderItem::Create(sliders, "Cell" + std::to_string(cellCount - 1 - j));
        cell->GetRectTransform()->SetAnchoredPosition({200.0f * static_cast<float>(cellCount - 1 - j), 0});
    }
    engine::GameObject* reward = engine::GameObject::CreateUI(REWARD_ITEM, row);
    reward->GetRectTransform()->SetAnchoredPosition({400, 0});
    RewardItem::Create(reward);
    engine::Button* ranking = MakeButton(RANKING_BUTTON, row, StringExtensions::Translate("排行榜"));
    ranking->GetRectTransform()->SetAnchoredPosition({520, 0});
    MakeSOAMissionDot(ranking->GetGameObject());
    engine::Button* button = MakeButton(GET_BUTTON, row, "");
    button->GetRectTransform()->SetSizeDelta({200, 80});
    button->GetRectTransform()->SetAnchoredPosition({640, 0});
    MakeSOAMissionDot(button->GetGameObject());
    return row->AddComponent<SOAServerMissionItem>();
}

void SOAServerMissionItem::Awake() {
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) -> engine::TextBase* {
        engine::GameObject* t = go->FindChild(name);
        return t ? t->GetComponent<engine::TextBase>() : nullptr;
    };
    m_TitleLabel = text(TITLE_LABEL);
    m_DescriptionLabel = text(DESCRIPTION_LABEL);
    m_ProgressLabel = text(PROGRESS_LABEL);
    m_SlidersRoot = go->FindChild(SLIDERS);
    if (auto* r = go->Find(std::string(REWARD_ITEM) + "/" + RewardItem::ADDRESS)) m_RewardItem = r->GetComponent<RewardItem>();
    if (auto* b = go->FindChild(RANKING_BUTTON)) {
        m_RankingButton = b->GetComponent<engine::Button>();
        if (auto* d = b->FindChild(RED_DOT)) m_RankingRedDot = d->GetComponent<RedDot>();
        b->SetActive(!SOAEntry::isLegacyServer());
    }
    if (auto* b = go->FindChild(GET_BUTTON)) {
        m_GetButton = b->GetComponent<engine::Button>();
        if (auto* l = b->FindChild("Label")) m_GetButtonLabel = l->GetComponent<engine::TextBase>();
        if (auto* d = b->FindChild(RED_DOT)) m_GetRedDot = d->GetComponent<RedDot>();
    }
    if (engine::GameObject* root = m_SlidersRoot.Get()) {
        for (engine::GameObject* child : root->Children())
            if (auto* cell = child->GetComponent<SOAServerMissionSliderItem>()) m_SliderItems.push_back(cell);
        // Undoes the order of creation, so that m_SliderItems[i] stands for the i-th lowest
        // threshold and matches m_MissionConfigs[i]. SetData and RefreshPanel pair the two lists
        // by index.
        std::reverse(m_SliderItems.begin(), m_SliderItems.end());
    }
    if (m_GetButton) m_Click = m_GetButton->onClick.AddListener([this] { OnGetButton(); });
    if (m_RankingButton) m_RankingClick = m_RankingButton->onClick.AddListener([this] { ShowLeaderboardPanel(); });
}

// Expects non-null rows of one type by ascending threshold, the shape soamission::ListsByType
// builds; the type is taken from the first row. An empty list leaves the labels, cells and mission
// type as they were.
void SOAServerMissionItem::SetData(ConfigRows missionConfigs) {
    m_MissionConfigs = std::move(missionConfigs);
    if (m_MissionConfigs.empty()) return;
    m_MissionType = m_MissionConfigs.front()->type;
    if (m_TitleLabel)
        m_TitleLabel->SetText(StringExtensions::Translate("开服活动任务标题-" + EnumName(m_MissionType)));
    // Stops at the shorter list: spare cells keep their initial state and spare rows get no cell.
    const std::size_t cells = std::min(m_SliderItems.size(), m_MissionConfigs.size());
    for (std::size_t i = 0; i < cells; ++i) {
        const int threshold = m_MissionConfigs[i]->progress;
        const int previous = i == 0 ? 0 : m_MissionConfigs[i - 1]->progress;
        m_SliderItems[i]->InitProgress(previous, threshold);
        m_SliderItems[i]->SetCallback([this, threshold] { SetShowingProgress(threshold); });
    }
    SetDefaultShowingProgress();
}

void SOAServerMissionItem::RefreshPanel() {
    const int self = SOAServerRewardPage::GetSelfProgress(m_MissionType);
    const int top = SOAServerRewardPage::GetTopProgress(m_MissionType);
    if (m_ProgressLabel) m_ProgressLabel->SetText(std::to_string(self));
    const std::vector<int>& received = SOAServerReceived();
    const std::size_t cells = std::min(m_SliderItems.size(), m_MissionConfigs.size());
    for (std::size_t i = 0; i < cells; ++i) {
        m_SliderItems[i]->UpdateSliderSelf(self);
        // Must come before UpdateGot, which reads this bar back.
        m_SliderItems[i]->UpdateSliderServer(top);
        m_SliderItems[i]->UpdateGot(soamission::Holds(received, m_MissionConfigs[i]->CalculateID()));
    }
    if (m_RankingRedDot) m_RankingRedDot->SetIsShow(CheckLeaderBoardRedDot(m_MissionType));
    // Selects anew, so after a claim the row moves on to the next threshold; one picked by tapping
    // a cell is given up.
    SetDefaultShowingProgress();
}

void SOAServerMissionItem::SetDefaultShowingProgress() {
    // With thresholds 5, 10 and 20 and a top of 12, none claimed shows 5, the first claimable;
    // with 5 and 10 claimed it shows 20, the next goal. With a top of 25 and all claimed, it stays
    // at 20.
    SetShowingProgress(soamission::DefaultShowingProgress(m_MissionConfigs, SOAServerRewardPage::GetTopProgress(m_MissionType),
                                                          SOAServerReceived()));
}

void SOAServerMissionItem::SetShowingProgress(int progress) {
    m_ShowingProgress = progress;
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(
            StringExtensions::TranslateFormat("开服活动任务内容-" + EnumName(m_MissionType), progress));
    const SOAServerMissionConfig* row = soamission::RowAt(m_MissionConfigs, progress);
    // A progress without a row passes an empty reward to the cell instead of leaving the last one
    // in place.
    if (m_RewardItem) m_RewardItem->SetReward(row ? std::optional<Reward>(row->reward) : std::nullopt);
    // For 时空穿越 at 20 the id is 40020: a top of 19 is Unreached, a top of 20 is Reached, or
    // Received when 40020 is in the list.
    const int id = soamission::ThresholdId(static_cast<int>(m_MissionType), progress);
    SetStatus(soamission::StatusOf(SOAServerRewardPage::GetTopProgress(m_MissionType), progress, id, SOAServerReceived()));
}

// The status is stored even after the activity's end, when the button no longer shows it;
// OnGetButton therefore tests the end itself. Unreached keeps the button active, because it then
// leads to the mission, and only Reached carries the dot.
void SOAServerMissionItem::SetStatus(Status status) {
    m_Status = status;
    auto style = [this](const char* label, bool interactable, bool dot) {
        if (m_GetButtonLabel) m_GetButtonLabel->SetText(StringExtensions::Translate(label));
        if (m_GetButton) m_GetButton->SetInteractable(interactable);
        if (m_GetRedDot) m_GetRedDot->SetIsShow(dot);
    };
    if (SOAEntry::isCompletelyEnded()) return style("已结束", false, false);
    switch (status) {
    case Status::Received: return style("已领取", false, false);
    case Status::Reached: return style("领取", true, true);
    case Status::Unreached: return style("去完成", true, false);
    }
}

void SOAServerMissionItem::ShowLeaderboardPanel() {
    // The board opens as a sub-panel of the activity's panel, so without that panel a click does
    // nothing.
    auto* panel = UIManager::FindPanel<SOAPanel>();
    if (!panel) return;
    if (auto* board = panel->ShowSubPanel<SOALeaderboardPanel>()) board->SetMissionType(static_cast<int>(m_MissionType));
}

void SOAServerMissionItem::OnGetButton() {
    if (SOAEntry::isCompletelyEnded()) {
        HintMessagePanel::Error(StringExtensions::Translate("活动已结束"));
        return;
    }
    switch (m_Status) {
    case Status::Unreached: return GoToMissionAsync(m_MissionType).Forget();
    // Type and threshold are handed over as arguments, so selecting another cell during the wait
    // does not change what is claimed.
    case Status::Reached: return ClaimAsync(m_MissionType, m_ShowingProgress, engine::Ref<SOAServerMissionItem>(this)).Forget();
    case Status::Received: return;
    }
}

engine::Task<void> SOAServerMissionItem::GoToMissionAsync(SOAServerMissionType missionType) {
    // Hidden first, so that the activity's panel does not stay over the page opened below.
    HideSOAPanel();
    switch (missionType) {
    case SOAServerMissionType::全力一击: {
        MainViewPanel::SwitchToPage(std::string("SpaceTimeStormPanel"));
        auto show = UIManager::ShowAsync<SpaceTimeStormPanel>(true);
        co_await show;
        break;
    }
    case SOAServerMissionType::冰冻三尺: {
        MainViewPanel::SwitchToPage(std::string("EdgeZonePanel"));
        auto show = UIManager::ShowAsync<EdgeZonePanel>(true);
        // The zone is entered through the shown panel, so this has to wait for it; on null the
        // step is skipped.
        if (EdgeZonePanel* zone = co_await show) zone->EnterZone(EdgeZoneType::极寒区域);
        break;
    }
    case SOAServerMissionType::时空穿越:
        MainViewPanel::ScrollToBuilding(MainMap::TIME_PORTAL, true, SOA_SERVER_SCROLL_SECONDS);
        MainViewPanel::SwitchToPage(std::string("TimePortalPanel"));
        break;
    // Mission types without a case above lead to the battle entrance, a newly added one included.
    default: MainViewPanel::SwitchToPage(std::string("BattleEntrancePanel")); break;
    }
}

engine::Task<void> SOAServerMissionItem::ClaimAsync(SOAServerMissionType missionType, int progress,
                                                    engine::Ref<SOAServerMissionItem> row) {
    const int id = soamission::ThresholdId(static_cast<int>(missionType), progress);
    // The status on the button may be older than the list, so the id is looked up again before the
    // backend is asked.
    if (soamission::Holds(SOAServerReceived(), id)) {
        HintMessagePanel::Info(StringExtensions::Translate("奖励已领取"));
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>(
        "activity", SOAServerFinishParams{.missionType = static_cast<int>(missionType), .progress = progress}, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // The rest runs only once the popup is no longer shown, or at once if none could be opened.
    auto popup = ShowSOARewardsUntilClosedAsync(reply.data.rewards);
    co_await popup;
    // The record is fetched anew because it may have changed during the waits, and the id is added
    // only if absent. It has to be there before RefreshPanel and RefreshRedDot, which would
    // otherwise still see the threshold as unclaimed.
    if (SOAData* data = SOAServerRewardPage::soaData(); data && !soamission::Holds(data->serverMissionReceivedIds, id))
        data->serverMissionReceivedIds.push_back(id);
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    // The row may be gone by now; the claim is recorded and the activity's dots are refreshed
    // regardless.
    if (SOAServerMissionItem* shown = row.Get()) shown->RefreshPanel();
    SOAEntry::RefreshRedDot();
}

}  // namespace game
