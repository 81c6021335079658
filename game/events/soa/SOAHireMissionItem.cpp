/*
 * Builds and drives one mission row: a strip of threshold cells, the text and reward of the
 * threshold on show, and a button that claims it or leads elsewhere. Create lays out the objects,
 * Awake finds them again by name, SetData binds the config rows to the cells, and RefreshItem
 * redraws from the shared event data; the calls must come in that order. Showing a threshold, by a
 * click on its cell or by default, settles the status, and the status decides what the button
 * does. A claim runs apart from the row, writes the claimed id into the shared data and then asks
 * for a redraw of the page.
 */
#include "game/events/soa/SOAHireMissionItem.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/core/SOAData.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/events/soa/SOAMissionContent.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

constexpr float SOA_HIRE_SCROLL_SECONDS = 0.25f;

// The two strings keep their defaults; ClaimAsync sets the two numbers by designated initialisers,
// which must follow the order of declaration here.
struct SOAHireFinishParams {
    std::string command = "soa";
    std::string operation = "finishHireMission";
    int missionType = 0;
    int progress = 0;
};
// Reflection sees just the members listed here, so a field added to the struct has to be added to
// this list too.
BOOST_DESCRIBE_STRUCT(SOAHireFinishParams, (), (command, operation, missionType, progress))

}  // namespace

// ---- the threshold cell

SOAHireMissionSliderItem* SOAHireMissionSliderItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* cell = engine::GameObject::CreateUI(name, parent);
    cell->GetRectTransform()->SetSizeDelta({180, 90});
    MakeSOAMissionBar(cell, SLIDER);
    MakeSOAMissionStateImages(cell);
    engine::Button* button = MakeButton(BUTTON, cell, "");
    MakeSOAMissionDot(button->GetGameObject());
    // The component goes on last, because its Awake looks up the slider, the images, the button
    // and the dot by name.
    return cell->AddComponent<SOAHireMissionSliderItem>();
}

void SOAHireMissionSliderItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* s = go->FindChild(SLIDER)) m_Slider = s->GetComponent<engine::Slider>();
    m_CantGetImg = go->FindChild(CANT_GET);
    m_CanGetImg = go->FindChild(CAN_GET);
    m_GotImg = go->FindChild(GOT);
    if (auto* b = go->FindChild(BUTTON)) {
        m_Btn = b->GetComponent<engine::Button>();
        if (auto* l = b->FindChild("Label")) m_ProgressLabel = l->GetComponent<engine::TextBase>();
        if (auto* d = b->FindChild(RED_DOT)) m_RedDot = d->GetComponent<RedDot>();
    }
    if (m_Btn) m_Click = m_Btn->onClick.AddListener([this] { Click(); });
    // Puts the cell in a definite state before its first refresh: one image on, the dot off.
    SetItemState(ItemState::CantGet);
}

void SOAHireMissionSliderItem::Click() {
    if (m_Callback) m_Callback();
}

// The upper end is also what UpdateGot judges the count against: a cell from 5 to 10 is reached at
// 10.
void SOAHireMissionSliderItem::InitProgress(int minProgress, int maxProgress) {
    if (m_Slider) {
        m_Slider->SetMinValue(static_cast<float>(minProgress));
        m_Slider->SetMaxValue(static_cast<float>(maxProgress));
    }
    if (m_ProgressLabel) m_ProgressLabel->SetText(std::to_string(maxProgress));
}

// Set without notifying, so moving the bar from code does not fire the slider's change listeners.
void SOAHireMissionSliderItem::UpdateSlider(int progress) {
    if (m_Slider) m_Slider->SetValueWithoutNotify(static_cast<float>(progress));
}

// Judges by the value now on the slider, so UpdateSlider has to run first, as it does in
// RefreshItem; the other way round the cell would show the state of the previous count. Without a
// slider the state stays as it was.
void SOAHireMissionSliderItem::UpdateGot(bool got) {
    if (!m_Slider) return;
    SetItemState(soamission::CellState(m_Slider->Value(), m_Slider->MaxValue(), got));
}

void SOAHireMissionSliderItem::SetItemState(ItemState state) {
    m_ItemState = state;
    if (m_CantGetImg) m_CantGetImg->SetActive(state == ItemState::CantGet);
    if (m_CanGetImg) m_CanGetImg->SetActive(state == ItemState::CanGet);
    if (m_GotImg) m_GotImg->SetActive(state == ItemState::Got);
    if (m_RedDot) m_RedDot->SetIsShow(state == ItemState::CanGet);
}

// ---- the row

SOAHireMissionItem* SOAHireMissionItem::Create(engine::GameObject* parent, int index, int cellCount) {
    engine::GameObject* row = engine::GameObject::CreateUI("SOAHireMissionItem" + std::to_string(index), parent);
    row->GetRectTransform()->SetSizeDelta({1400, 180});
    // Rows step down by 200: index 0 sits at 200, index 1 at 0 and index 2 at -200.
    row->GetRectTransform()->SetAnchoredPosition({0, 200.0f - 200.0f * static_cast<float>(index)});
    MakeLabel(TITLE_LABEL, row, "")->GetRectTransform()->SetAnchoredPosition({-600, 60});
    MakeLabel(DESCRIPTION_LABEL, row, "")->GetRectTransform()->SetAnchoredPosition({-300, 60});
    MakeLabel(PROGRESS_LABEL, row, "")->GetRectTransform()->SetAnchoredPosition({0, 60});
    engine::GameObject* sliders = engine::GameObject::CreateUI(SLIDERS, row);
    sliders->GetRectTransform()->SetAnchoredPosition({-300, -20});
    // Laid out from the highest threshold down: the last cell is threshold 0.
    for (int j = 0; j < cellCount; ++j) {
        // With three cells, j = 0 makes Cell2 at x = 400, then come Cell1 at 200 and Cell0 at 0.
        SOAHireMissionSliderItem* cell = SOAHireMissionSliderItem::Create(sliders, "Cell" + std::to_string(cellCount - 1 - j));
        cell->GetRectTransform()->SetAnchoredPosition({200.0f * static_cast<float>(cellCount - 1 - j), 0});
    }
    engine::GameObject* reward = engine::GameObject::CreateUI(REWARD_ITEM, row);
    reward->GetRectTransform()->SetAnchoredPosition({450, 0});
    RewardItem::Create(reward);
    engine::Button* button = MakeButton(GET_BUTTON, row, "");
    button->GetRectTransform()->SetSizeDelta({200, 80});
    button->GetRectTransform()->SetAnchoredPosition({600, 0});
    MakeSOAMissionDot(button->GetGameObject());
    return row->AddComponent<SOAHireMissionItem>();
}

void SOAHireMissionItem::Awake() {
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) -> engine::TextBase* {
        engine::GameObject* t = go->FindChild(name);
        return t ? t->GetComponent<engine::TextBase>() : nullptr;
    };
    m_TitleLabel = text(TITLE_LABEL);
    m_DescriptionLabel = text(DESCRIPTION_LABEL);
    m_ProgressLabel = text(PROGRESS_LABEL);
    m_SlidersRoot = go->FindChild(SLIDERS);
    // RewardItem::Create put its own object under the holder, so the path goes through the holder
    // to that child.
    if (auto* r = go->Find(std::string(REWARD_ITEM) + "/" + RewardItem::ADDRESS)) m_RewardItem = r->GetComponent<RewardItem>();
    if (auto* b = go->FindChild(GET_BUTTON)) {
        m_GetButton = b->GetComponent<engine::Button>();
        if (auto* l = b->FindChild("Label")) m_GetButtonLabel = l->GetComponent<engine::TextBase>();
        if (auto* d = b->FindChild(RED_DOT)) m_RedDot = d->GetComponent<RedDot>();
    }
    if (engine::GameObject* root = m_SlidersRoot.Get()) {
        for (engine::GameObject* child : root->Children())
            if (auto* cell = child->GetComponent<SOAHireMissionSliderItem>()) m_SliderItems.push_back(cell);
        // From here on index i is the cell of m_MissionConfigs[i]. SetData and RefreshItem pair
        // the two by index alone, so a change to the creation order in Create needs a matching
        // change here.
        std::reverse(m_SliderItems.begin(), m_SliderItems.end());
    }
    if (m_GetButton) m_Click = m_GetButton->onClick.AddListener([this] { OnGetButton(); });
}

// Takes the rows of a single mission: the type is read from the first and used for the texts and
// the ids. They need to be in rising order, since each bar starts at the threshold before it. An
// empty list leaves the type and the cells as they were.
void SOAHireMissionItem::SetData(ConfigRows missionConfigs) {
    m_MissionConfigs = std::move(missionConfigs);
    if (m_MissionConfigs.empty()) return;
    m_MissionType = m_MissionConfigs.front()->type;
    if (m_TitleLabel)
        m_TitleLabel->SetText(StringExtensions::Translate("开服活动任务标题-" + EnumName(m_MissionType)));
    // Stops at the shorter of the two lists, so a cell without a row, or a row without a cell, is
    // passed over.
    const std::size_t cells = std::min(m_SliderItems.size(), m_MissionConfigs.size());
    for (std::size_t i = 0; i < cells; ++i) {
        const int threshold = m_MissionConfigs[i]->progress;
        // Thresholds 5 and 10 give one bar from 0 to 5 and one from 5 to 10.
        const int previous = i == 0 ? 0 : m_MissionConfigs[i - 1]->progress;
        m_SliderItems[i]->InitProgress(previous, threshold);
        // The threshold is captured by value, as the loop's variable is gone by the time of a
        // click.
        m_SliderItems[i]->SetCallback([this, threshold] { SetShowingProgress(threshold); });
    }
    SetDefaultShowingProgress();
}

// Each cell is handed the mission's full count, not its own share of it. The row ends on the
// default threshold again, so one the player picked by a click is not kept across a refresh.
void SOAHireMissionItem::RefreshItem() {
    const int count = SOAHireProjectPage::GetProgress(m_MissionType);
    if (m_ProgressLabel) m_ProgressLabel->SetText(std::to_string(count));
    const SOAData* data = SOAHireProjectPage::soaData();
    const std::size_t cells = std::min(m_SliderItems.size(), m_MissionConfigs.size());
    for (std::size_t i = 0; i < cells; ++i) {
        m_SliderItems[i]->UpdateSlider(count);
        m_SliderItems[i]->UpdateGot(data && soamission::Holds(data->hireMissionReceivedIds, m_MissionConfigs[i]->CalculateID()));
    }
    SetDefaultShowingProgress();
}

void SOAHireMissionItem::SetDefaultShowingProgress() {
    const SOAData* data = SOAHireProjectPage::soaData();
    // Stands in for the claimed ids when there is no event data, which makes every threshold count
    // as unclaimed.
    static const std::vector<int> none;
    SetShowingProgress(soamission::DefaultShowingProgress(m_MissionConfigs, SOAHireProjectPage::GetProgress(m_MissionType),
                                                          data ? data->hireMissionReceivedIds : none));
}

// Sets the text, the reward and the status of one threshold together. OnGetButton later claims
// m_ShowingProgress on the strength of m_Status, so the two must not change apart.
void SOAHireMissionItem::SetShowingProgress(int progress) {
    m_ShowingProgress = progress;
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(
            StringExtensions::TranslateFormat("开服活动任务内容-" + EnumName(m_MissionType), progress));
    const SOAHireMissionConfig* row = soamission::RowAt(m_MissionConfigs, progress);
    if (m_RewardItem) m_RewardItem->SetReward(row ? std::optional<Reward>(row->reward) : std::nullopt);
    const SOAData* data = SOAHireProjectPage::soaData();
    static const std::vector<int> none;
    const int id = soamission::ThresholdId(static_cast<int>(m_MissionType), progress);
    SetStatus(soamission::StatusOf(SOAHireProjectPage::GetProgress(m_MissionType), progress, id,
                                   data ? data->hireMissionReceivedIds : none));
}

// The status is stored even when the event has ended; the end only overrides the look, with the
// button off and the dot hidden. An unreached threshold keeps the button live, because a click
// then leads to the mission.
void SOAHireMissionItem::SetStatus(Status status) {
    m_Status = status;
    auto style = [this](const char* label, bool interactable, bool dot) {
        if (m_GetButtonLabel) m_GetButtonLabel->SetText(StringExtensions::Translate(label));
        if (m_GetButton) m_GetButton->SetInteractable(interactable);
        if (m_RedDot) m_RedDot->SetIsShow(dot);
    };
    if (SOAEntry::isCompletelyEnded()) return style("已结束", false, false);
    switch (status) {
    case Status::Received: return style("已领取", false, false);
    case Status::Reached: return style("领取", true, true);
    case Status::Unreached: return style("去完成", true, false);
    }
}

void SOAHireMissionItem::OnGetButton() {
    // Asked again at the click, as the event may have ended since the button was last styled.
    if (SOAEntry::isCompletelyEnded()) {
        HintMessagePanel::Error(StringExtensions::Translate("活动已结束"));
        return;
    }
    switch (m_Status) {
    case Status::Unreached: return GoToMission(m_MissionType);
    case Status::Reached: return ClaimAsync(m_MissionType, m_ShowingProgress).Forget();
    case Status::Received: return;
    }
}

void SOAHireMissionItem::GoToMission(SOAHireMissionType missionType) {
    HideSOAPanel();
    // 特殊部队 leads to hiring; the other types, which CountMembers counts by rarity alone, lead to
    // promotion.
    const bool hire = missionType == SOAHireMissionType::特殊部队;
    MainViewPanel::ScrollToBuilding(hire ? MainMap::HIRE : MainMap::MEMBER_PROMOTION, true, SOA_HIRE_SCROLL_SECONDS);
    MainViewPanel::SwitchToPage(std::string(hire ? "HirePanel" : "CharacterPromotionPanel"));
}

// Works on copies of the type and the threshold, so a row that shows another threshold meanwhile
// does not change what is claimed.
engine::Task<void> SOAHireMissionItem::ClaimAsync(SOAHireMissionType missionType, int progress) {
    const SOAData* before = SOAHireProjectPage::soaData();
    if (!before) co_return;
    const int id = soamission::ThresholdId(static_cast<int>(missionType), progress);
    if (soamission::Holds(before->hireMissionReceivedIds, id)) {
        HintMessagePanel::Info(StringExtensions::Translate("奖励已领取"));
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>(
        "activity", SOAHireFinishParams{.missionType = static_cast<int>(missionType), .progress = progress}, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    auto popup = ShowSOARewardsUntilClosedAsync(reply.data.rewards);
    co_await popup;
    // The data is fetched anew, since GameData::current may have changed during the two waits. The
    // id must go in once only: the final reward compares the length of this list with the number
    // of config rows, so a duplicate would pass for a further claimed threshold.
    if (SOAData* data = SOAHireProjectPage::soaData(); data && !soamission::Holds(data->hireMissionReceivedIds, id))
        data->hireMissionReceivedIds.push_back(id);
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    // Comes last, so that the redraw finds the new id and the applied rewards.
    RefreshSOAHirePage();
}

}  // namespace game
