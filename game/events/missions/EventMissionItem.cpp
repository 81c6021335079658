/*
 * Shows one event mission as a cell and pays its reward through one button. A refresh compares the
 * counter with the threshold and the claimed ids, and the resulting status decides the button's
 * label, the red dot and the cell's place among its siblings. A click then either leads the player
 * to the mission or runs the claim, which must finish even when the cell is destroyed halfway. For
 * that the claim copies what it needs before it waits and reaches the cell afterwards only through
 * a checked reference.
 */
#include "game/events/missions/EventMissionItem.hpp"

#include <algorithm>
#include <utility>

#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

namespace {

// A null list holds no id, so a mission without a record counts as not yet claimed.
bool HoldsId(const std::vector<int>* ids, int id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

}  // namespace

// The list has its one entry from the start, because the claim reads and writes its front without
// a check. The count stays 0 until a claim succeeds.
EventMissionItem::EventMissionItem(int pointItemId) {
    Reward reward;
    reward.rewardType = RewardType::物品;
    reward.itemId = pointItemId;
    reward.count = 0;
    m_Rewards.push_back(reward);
}

// Every child is optional: a part the layout lacks leaves its reference empty, and the later
// methods test it before use.
void EventMissionItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* t = go->FindChild(TITLE_LABEL)) m_TitleLabel = t->GetComponent<engine::Text>();
    if (auto* t = go->FindChild(REWARD_COUNT_LABEL)) m_RewardCountLabel = t->GetComponent<engine::Text>();
    if (auto* b = go->FindChild(GET_BUTTON)) {
        m_GetButton = b->GetComponent<engine::Button>();
        if (auto* l = b->FindChild("Label")) m_GetButtonLabel = l->GetComponent<engine::Text>();
        if (auto* d = b->FindChild(RED_DOT)) m_RedDot = d->GetComponent<RedDot>();
    }
    if (auto* s = go->FindChild(PROGRESS_BAR)) {
        m_ProgressBar = s->GetComponent<engine::Slider>();
        if (auto* l = s->FindChild(PROGRESS_LABEL)) m_ProgressLabel = l->GetComponent<engine::Text>();
    }
    if (m_GetButton) m_Click = m_GetButton->onClick.AddListener([this] { OnGetButtonClick(); });
}

// Sets only the fixed parts; the counter, status and button wait for Refresh. Moving to the end
// makes cells initialised one after another stand in that order.
void EventMissionItem::InitCell(const std::string& title, int point, int progress, int id, int memberId) {
    m_Id = id;
    m_MemberId = memberId;
    if (m_TitleLabel) m_TitleLabel->SetText(title);
    if (m_RewardCountLabel) m_RewardCountLabel->SetText(engine::text::Format("×{0}", point));
    if (m_ProgressBar) {
        m_ProgressBar->SetMinValue(0);
        m_ProgressBar->SetMaxValue(static_cast<float>(progress));
    }
    GetGameObject()->SetAsLastSibling();
}

// The threshold is tested before the claimed ids. With a threshold of 5, a counter of 4 gives
// Unreached even if the id is held; 5 gives Reached, or Received once it is. The label shows the
// counter uncapped, such as 7/5.
void EventMissionItem::Refresh() {
    const int p = CurrentProgress();
    const int threshold = Threshold();
    if (m_ProgressBar) m_ProgressBar->SetValueWithoutNotify(static_cast<float>(p));
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", p, threshold));
    if (p < threshold) SetStatus(Status::Unreached);
    else SetStatus(HoldsId(ReceivedIds()(), m_Id) ? Status::Received : Status::Reached);
}

// Reached cells move to the front and received ones to the end, while unreached ones keep their
// place. Each reached cell goes before the earlier ones, so refreshing A, B, C, all reached,
// leaves C, B, A.
void EventMissionItem::SetStatus(Status status) {
    m_Status = status;
    auto show = [this](const char* label, bool interactable, bool dot) {
        if (m_GetButtonLabel) m_GetButtonLabel->SetText(Tr(label));
        if (m_GetButton) m_GetButton->SetInteractable(interactable);
        if (m_RedDot) m_RedDot->SetIsShow(dot);
    };
    // An ended event overrides every status and leaves the order alone.
    if (!IsRunning()) return show("已结束", false, false);
    switch (status) {
    case Status::Unreached: return show("去完成", true, false);
    case Status::Reached:
        show("领取", true, true);
        GetGameObject()->SetAsFirstSibling();
        return;
    case Status::Received:
        show("已领取", false, false);
        GetGameObject()->SetAsLastSibling();
        return;
    }
}

void EventMissionItem::OnGetButtonClick() { OnGetButtonClickAsync().Forget(); }

UIPanelBase* EventMissionItem::EventPanel() const { return GetComponentInParent<UIPanelBase>(); }

engine::Task<void> EventMissionItem::OnGetButtonClickAsync() {
    // Asked again at the click, since the event may have ended after the button was last drawn.
    if (!IsRunning()) {
        HintMessagePanel::Error(Tr("活动已结束"));
        co_return;
    }
    switch (m_Status) {
    case Status::Unreached: {
        auto lead = RunMissionLeadAsync(Lead(), EventPanel());
        co_await lead;
        break;
    }
    case Status::Reached: {
        auto claim = ClaimAsync();
        co_await engine::Unbind();  // the claim outlives the cell; nothing below touches it
        co_await claim;
        break;
    }
    case Status::Received: break;
    }
}

engine::Task<void> EventMissionItem::BeforeClaimAsync() { co_return; }

engine::Task<void> EventMissionItem::ClaimAsync() {
    {
        engine::Ref<EventMissionItem> cell(this);
        engine::Task<void> before = BeforeClaimAsync();
        co_await before;
        if (!cell) co_return;  // the cell went while its reports were answered
    }
    // A local reader, called anew at each use, so the list can still be fetched after the cell is
    // gone.
    const ReceivedIdsReader received = ReceivedIds();
    if (HoldsId(received(), m_Id)) {
        HintMessagePanel::Info(Tr("奖励已领取"));
        co_return;
    }
    // What the claim applies, taken now: once the backend has recorded it, the id and the points
    // are applied even when the cell goes away before the reward panel closes.
    engine::Ref<EventMissionItem> self(this);
    const int id = m_Id;
    const int point = Point();
    const int item = m_Rewards.front().itemId;
    std::function<void()> after = AfterClaim();
    std::vector<Reward> rewards = m_Rewards;
    rewards.front().count = point;
    // Called while the cell is known to be alive; after the unbinding, members are reached only
    // through `self`.
    engine::Task<ClaimResponse> send = SendClaim();
    co_await engine::Unbind();
    const ClaimResponse reply = co_await send;
    // A refused claim changes neither the ids nor the points, so the button still offers it.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (self) self->m_Rewards = rewards;
    auto shown = ShowRewardsUntilClosedAsync(rewards);
    co_await shown;
    // The record of GameData::current now, which may have been replaced during the wait.
    if (std::vector<int>* ids = received()) ids->push_back(id);
    DataBridge::AddItem(item, point, true);
    // Must follow the new id: only then does the refresh find it and turn the cell to Received.
    if (self) self->Refresh();
    if (after) after();
}

// Child names come from the constants Awake searches by, so both stay in step. The cell component
// is not added here; it needs these children in place when its Awake runs.
engine::GameObject* BuildEventMissionItemTree(engine::GameObject* parent, const std::string& name) {
    using engine::GameObject;
    GameObject* cell = GameObject::CreateUI(name, parent);
    cell->GetRectTransform()->SetSizeDelta({1100, 110});
    MakeLabel(EventMissionItem::TITLE_LABEL, cell, "")->GetRectTransform()->SetAnchoredPosition({-300, 25});
    GameObject* bar = GameObject::CreateUI(EventMissionItem::PROGRESS_BAR, cell);
    bar->GetRectTransform()->SetSizeDelta({500, 20});
    bar->GetRectTransform()->SetAnchoredPosition({-300, -25});
    bar->AddComponent<engine::Slider>()->SetInteractable(false);
    MakeLabel(EventMissionItem::PROGRESS_LABEL, bar, "")->GetRectTransform()->SetAnchoredPosition({300, 0});
    MakeLabel(EventMissionItem::REWARD_COUNT_LABEL, cell, "")->GetRectTransform()->SetAnchoredPosition({200, 0});
    engine::Button* button = MakeButton(EventMissionItem::GET_BUTTON, cell, "");
    button->GetRectTransform()->SetSizeDelta({200, 80});
    button->GetRectTransform()->SetAnchoredPosition({420, 0});
    // The RedDot sits on the holder and is given the mark below it as the object to show, so the
    // holder is what Awake finds by name.
    GameObject* holder = GameObject::CreateUI(EventMissionItem::RED_DOT, button->GetGameObject());
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    return cell;
}

}  // namespace game
