/*
 * Shows recharge tiers in two scroll lists, total and daily, under a countdown that ticks once a
 * second, and lets the player claim a tier whose amount is reached. The page builds each view's
 * objects and then adds the view component, whose Awake picks its rows and creates one item per
 * tier. Refresh reads the amount from the current game data, restyles the rows and scrolls to the
 * last tier passed. A claim checks its time window, asks the backend and, on success, stores the
 * tier's key in the received list from which the rows take their state.
 */
#include "game/events/soa/SOARebatePage.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIExtensions.hpp"

namespace game {

namespace {

using engine::GameObject;
using RebateType = SOARebateConfig::RebateType;
using RebateRows = std::vector<std::shared_ptr<SOARebateConfig>>;

// A claim sets only type and level; the other two members keep their defaults. The type travels as
// the enum's number, so level 2 of 上半场 gives type 1, level 2.
struct SOARebateParam {
    std::string command = "soa";
    std::string operation = "receiveRebate";
    int type = 0;
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(SOARebateParam, (), (command, operation, type, level))

constexpr float REBATE_ROW_HEIGHT = 120;

engine::text::DateTime RebateStart() { return SOAEntry::duration().startTime; }
// Counts from the start's own time of day, not from midnight: a start at 10:00 on the 1st plus 3
// days is 10:00 on the 4th.
engine::text::DateTime RebateDaysFromStart(int days) { return RebateStart() + engine::text::TimeSpan(days, 0, 0, 0); }

// Copies the pointers, not the tiers, and keeps table order, which the views' row indexes follow.
// Null rows are dropped here.
RebateRows RebateRowsOf(RebateType type) {
    RebateRows rows;
    for (const auto& row : SOARebatePage::rebateConfigs())
        if (row && row->type == type) rows.push_back(row);
    return rows;
}

template <class T>
T* RebateAt(T* component, engine::Vector2 position) {
    component->GetRectTransform()->SetAnchoredPosition(position);
    return component;
}

// A view's amount label and its vertical scroll list, under `view`.
void BuildRebateView(GameObject* view) {
    RebateAt(MakeLabel("AmountLabel", view, ""), {0, 300});
    GameObject* scroll = GameObject::CreateUI("ScrollView", view);
    scroll->GetRectTransform()->SetSizeDelta({700, 560});
    scroll->GetRectTransform()->SetAnchoredPosition({0, -20});
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    rect->SetVertical(true);
    GameObject* content = GameObject::CreateUI("Content", scroll);
    content->AddComponent<engine::VerticalLayoutGroup>();
    rect->SetContent(content->GetRectTransform());
}

}  // namespace

// ---- config and windows

SOARebateConfig::RebateType SOARebateConfig::GetCurrentRebateStage() {
    // After the page's last day the answer stays 下半场, so the total amount keeps reading the second
    // half's sum.
    return EventTime::Now() < RebateDaysFromStart(SOAEntry::BT_RECHARGE_STATE_1_DAYS) ? RebateType::上半场
                                                                                      : RebateType::下半场;
}

bool SOARebatePage::isInProgress() { return EventTime::Now() < RebateDaysFromStart(SOAEntry::BT_RECHARGE_PAGE_DAYS); }

bool SOARebatePage::isBTRechargeStage1() {
    return EventTime::Now() < RebateDaysFromStart(SOAEntry::BT_RECHARGE_STATE_1_DAYS);
}

bool SOARebatePage::isBTRechargeStage2() {
    // One reading of the clock serves both comparisons. With bounds of 3 and 7 days, exactly 3
    // days after the start is already the second half and exactly 7 days after is over.
    const engine::text::DateTime now = EventTime::Now();
    return RebateDaysFromStart(SOAEntry::BT_RECHARGE_STATE_1_DAYS) <= now &&
           now < RebateDaysFromStart(SOAEntry::BT_RECHARGE_PAGE_DAYS);
}

const RebateRows& SOARebatePage::rebateConfigs() { return ConfigLoader::Shared<SOARebateConfig>(); }

std::string SOARebatePage::FormatCountdown(engine::text::TimeSpan left) {
    // Seconds are cut, not rounded: 2 days 5 hours 7 minutes 59 seconds reads 2天05时07分, and the
    // last minute reads 0天00时00分.
    return engine::text::Format("{0}{1}{2:00}{3}{4:00}{5}", left.Days(), Tr("天"), left.Hours(), Tr("时"),
                                left.Minutes(), Tr("分"));
}

// ---- page

void SOARebatePage::OnInit() {
    GameObject* root = GetGameObject();
    GameObject* row = GameObject::CreateUI("RebateTimeRow", root);
    row->GetRectTransform()->SetAnchoredPosition({400, 340});
    MakeLabel("TimeCaption", row, Tr("剩余时间"));
    m_TimeLabel = RebateAt(MakeLabel("TimeLabel", row, ""), {150, 0});
    GameObject* total = GameObject::CreateUI("SOARebateTotalPage", root);
    total->GetRectTransform()->SetAnchoredPosition({-380, -60});
    // The tree has to stand before the component is added, because the view's Awake finds the
    // label and the list by the names given there.
    BuildRebateView(total);
    total->AddComponent<SOARebateTotalPage>();
    GameObject* daily = GameObject::CreateUI("SOARebateDailyPage", root);
    daily->GetRectTransform()->SetAnchoredPosition({380, -60});
    BuildRebateView(daily);
    daily->AddComponent<SOARebateDailyPage>();
}

void SOARebatePage::OnShow() {
    // This page has its own countdown, so the panel's is hidden together with its parent object.
    // OnHide must turn it back on for the other pages.
    if (auto* panel = dynamic_cast<SOAPanel*>(parentPanel()))
        if (engine::TextBase* label = panel->timeLabel()) label->GetGameObject()->Parent()->SetActive(false);
    // Ending the old timer first keeps a repeated showing from leaving two running. Unscaled time
    // keeps the countdown independent of the game's time scale.
    m_Timer.Dispose();
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { UpdateTimer(); });
    UpdateTimer();
}

void SOARebatePage::OnHide() {
    if (auto* panel = dynamic_cast<SOAPanel*>(parentPanel()))
        if (engine::TextBase* label = panel->timeLabel()) label->GetGameObject()->Parent()->SetActive(true);
    m_Timer.Dispose();
}

void SOARebatePage::UpdateTimer() {
    if (!m_TimeLabel) return;
    // Taken before the stage checks read the clock again, so a half that is still open leaves a
    // remainder above zero.
    const engine::text::DateTime now = EventTime::Now();
    if (isBTRechargeStage1())
        m_TimeLabel->SetText(FormatCountdown(RebateDaysFromStart(SOAEntry::BT_RECHARGE_STATE_1_DAYS) - now));
    else if (isBTRechargeStage2())
        m_TimeLabel->SetText(FormatCountdown(RebateDaysFromStart(SOAEntry::BT_RECHARGE_PAGE_DAYS) - now));
    else
        m_TimeLabel->SetText(Tr(SOAEntry::ENDED));
}

// ---- row

SOARebateItem* SOARebateItem::Create(GameObject* parent) {
    GameObject* row = GameObject::CreateUI("SOARebateItem", parent);
    row->GetRectTransform()->SetSizeDelta({680, REBATE_ROW_HEIGHT});
    auto* layout = row->AddComponent<engine::LayoutElement>();
    layout->SetMinHeight(REBATE_ROW_HEIGHT);
    layout->SetPreferredHeight(REBATE_ROW_HEIGHT);
    RebateAt(MakeLabel("TitleLabel", row, ""), {-250, 30});
    RebateAt(MakeLabel("ProgressLabel", row, ""), {-250, -30});
    GameObject* bar = GameObject::CreateUI("Progressbar", row);
    bar->GetRectTransform()->SetSizeDelta({200, 20});
    bar->GetRectTransform()->SetAnchoredPosition({-80, -30});
    bar->AddComponent<engine::Slider>()->SetInteractable(false);
    RebateAt(GameObject::CreateUI("Rewards", row), {0, 20});
    engine::Button* get = RebateAt(MakeButton("GetButton", row, Tr("领取奖励")), {260, 0});
    GameObject* holder = GameObject::CreateUI("RedDot", get->GetGameObject());
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    GameObject* receivable = RebateAt(MakeLabel("ReceiveableMark", row, Tr("可领取"))->GetGameObject(), {160, 40});
    receivable->SetActive(false);
    // Added last, since Awake resolves the children created above by their names.
    return row->AddComponent<SOARebateItem>();
}

void SOARebateItem::Awake() {
    GameObject* root = GetGameObject();
    // The second argument only lets the compiler deduce T; its value is not used. A missing object
    // or component gives null, which the methods below check for.
    auto find = [root]<class T>(const char* path, T*) -> T* {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    m_TitleLabel = find("TitleLabel", static_cast<engine::Text*>(nullptr));
    m_ProgressLabel = find("ProgressLabel", static_cast<engine::Text*>(nullptr));
    m_Progressbar = find("Progressbar", static_cast<engine::Slider*>(nullptr));
    m_GetButton = find("GetButton", static_cast<engine::Button*>(nullptr));
    m_GetButtonLabel = find("GetButton/Label", static_cast<engine::Text*>(nullptr));
    m_RedDot = find("GetButton/RedDot", static_cast<RedDot*>(nullptr));
    m_RewardItemSpawner = root->Find("Rewards");
    if (GameObject* mark = root->Find("ReceiveableMark")) m_ReceiveableItems.push_back(mark);
    if (m_GetButton) m_Click = m_GetButton->onClick.AddListener([this] { OnGetButtonClick().Forget(); });
}

// Prepares what depends on the tier alone; the amount and the button's state come from
// RefreshStatus, which must run afterwards. With a null tier, RefreshStatus and OnGetButtonClick
// do nothing.
void SOARebateItem::SetConfig(std::shared_ptr<SOARebateConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    const std::vector<Reward>& rewards = m_Config->rewards;
    if (m_RewardItemSpawner) {
        // Cells are reused and not removed; a surplus is switched off. After a tier with 3
        // rewards, at x 0, 110 and 220, a tier with 2 hides the third.
        while (m_RewardItems.size() < rewards.size()) {
            RewardItem* item = RewardItem::Create(m_RewardItemSpawner);
            item->GetRectTransform()->SetAnchoredPosition({110.0f * static_cast<float>(m_RewardItems.size()), 0});
            m_RewardItems.push_back(item);
        }
        for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
            m_RewardItems[i]->GetGameObject()->SetActive(i < rewards.size());
            if (i < rewards.size()) m_RewardItems[i]->SetReward(rewards[i]);
        }
    }
    if (m_TitleLabel) m_TitleLabel->SetText(Tr("返利档位") + engine::text::Format("{0}", m_Config->level));
    if (m_Progressbar) {
        m_Progressbar->SetMinValue(0);
        m_Progressbar->SetMaxValue(static_cast<float>(m_Config->totalRecharge));
    }
}

int SOARebateItem::AmountOf(RebateType type) {
    // Daily rows read the daily counter. Both total types read the entry of the half that is
    // current now. A half without an entry counts as 0, as does missing game data.
    if (!GameData::current) return 0;
    if (type == RebateType::每日) return GameData::current->statData.dailyRecharge;
    const auto& dict = GameData::current->SOAData.totalRechargeDict;
    auto it = dict.find(SOARebateConfig::GetCurrentRebateStage());
    return it == dict.end() ? 0 : it->second;
}

// Starts from the unclaimable look and lifts it only in the last branch. For level 1 of 上半场 asking
// 100, an amount of 99 is 未达标; at 100 it is 已领取 if key 101 is in receivedRebates, otherwise
// claimable.
void SOARebateItem::RefreshStatus() {
    if (!m_Config) return;
    const int amount = AmountOf(m_Config->type);
    if (m_ProgressLabel) m_ProgressLabel->SetText(engine::text::Format("{0}/{1}", amount, m_Config->totalRecharge));
    if (m_Progressbar) m_Progressbar->SetValueWithoutNotify(static_cast<float>(amount));
    if (m_RedDot) m_RedDot->SetIsShow(false);
    for (GameObject* go : m_ReceiveableItems) go->SetActive(false);
    m_CanReceive = false;
    const char* label = "领取奖励";
    bool enabled = false;
    if (amount < m_Config->totalRecharge) {
        label = "未达标";
    } else if (GameData::current && std::ranges::count(GameData::current->SOAData.receivedRebates, m_Config->GetKey()) > 0) {
        label = "已领取";
    } else {
        enabled = true;
        m_CanReceive = true;
        if (m_RedDot) m_RedDot->SetIsShow(true);
        for (GameObject* go : m_ReceiveableItems) go->SetActive(true);
    }
    if (m_GetButton) m_GetButton->SetInteractable(enabled);
    if (m_GetButtonLabel) m_GetButtonLabel->SetText(Tr(label));
}

engine::Task<void> SOARebateItem::OnGetButtonClick() {
    if (!m_Config) co_return;
    // Holds the clicked tier through the wait, so the rewards and the key recorded below belong to
    // it even if SetConfig gives the row another one.
    const std::shared_ptr<SOARebateConfig> config = m_Config;
    // A total tier can be claimed only during its own half, a daily tier until the page's days are
    // over. Tested at the click, since the window may have closed while the row was on screen.
    const bool open = config->type == RebateType::上半场   ? SOARebatePage::isBTRechargeStage1()
                      : config->type == RebateType::下半场 ? SOARebatePage::isBTRechargeStage2()
                                                           : SOARebatePage::isInProgress();
    if (!open) {
        HintMessagePanel::Show(Tr("不在活动时间内"), HintLevel::Info);
        co_return;
    }
    // The row can be destroyed during the wait; then only the refresh is skipped, while the claim
    // is still recorded.
    engine::Ref<SOARebateItem> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "activity", SOARebateParam{.type = static_cast<int>(config->type), .level = config->level}, true, true);
    auto reply = co_await call;
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    Reward::ApplyLocal(config->rewards, &reply.data, false);
    // Has to precede RefreshStatus, which finds the key here and turns the button to 已领取. The game
    // data is checked again because it may have gone during the wait.
    if (GameData::current) GameData::current->SOAData.receivedRebates.push_back(config->GetKey());
    if (self) RefreshStatus();
}

// ---- views

int SOARebateListBase::LastRowBelow(const RebateRows& rows, int amount) {
    // For tiers of 100, 200 and 300, an amount of 200 gives 0, 350 gives 2 and 50 gives -1. There
    // is no early exit, so in an unsorted list the last match wins.
    int index = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->totalRecharge < amount) index = static_cast<int>(i);
    return index;
}

// Needs m_Rows set beforehand and is meant to run once: it appends, so another call would double
// the rows. Items follow row order, so an index into Rows() also fits m_RebateItems.
void SOARebateListBase::Fill() {
    GameObject* root = GetGameObject();
    m_AmountLabel = root->Find("AmountLabel") ? root->Find("AmountLabel")->GetComponent<engine::Text>() : nullptr;
    m_ScrollView = root->Find("ScrollView");
    m_RebateItemSpawner = root->Find("ScrollView/Content");
    if (!m_RebateItemSpawner) return;
    for (const auto& row : Rows()) {
        SOARebateItem* item = SOARebateItem::Create(m_RebateItemSpawner);
        item->SetConfig(row);
        m_RebateItems.push_back(item);
    }
}

// OnEnable calls this, so amounts and claims that changed while the view was disabled show when it
// returns.
void SOARebateListBase::Refresh() {
    const int amount = Amount();
    if (m_AmountLabel) m_AmountLabel->SetText(LabelText(amount));
    for (SOARebateItem* item : m_RebateItems) item->RefreshStatus();
    m_ScrolledIndex = LastRowBelow(Rows(), amount);
    if (m_ScrolledIndex < 0 || !m_ScrollView || m_ScrolledIndex >= static_cast<int>(m_RebateItems.size())) return;
    if (auto* rect = m_ScrollView->GetComponent<engine::ScrollRect>())
        UIExtensions::ScrollToCenter(rect, m_RebateItems[static_cast<std::size_t>(m_ScrolledIndex)]->GetRectTransform(),
                                     false);
}

RebateRows SOARebateTotalPage::rebateConfigsState1() { return RebateRowsOf(RebateType::上半场); }

RebateRows SOARebateTotalPage::rebateConfigsState2() { return RebateRowsOf(RebateType::下半场); }

void SOARebateTotalPage::Awake() {
    m_Rows = SOARebatePage::isBTRechargeStage1() ? rebateConfigsState1() : rebateConfigsState2();
    Fill();
}

int SOARebateTotalPage::Amount() const { return SOARebateItem::AmountOf(SOARebateConfig::GetCurrentRebateStage()); }

std::string SOARebateTotalPage::LabelText(int amount) const {
    // Only the caption is translated; the number is appended afterwards, so one text entry serves
    // every amount.
    return Tr("累计充值金额") + engine::text::Format("：{0}", amount);
}

RebateRows SOARebateDailyPage::rebateConfigs() { return RebateRowsOf(RebateType::每日); }

void SOARebateDailyPage::Awake() {
    m_Rows = rebateConfigs();
    Fill();
}

int SOARebateDailyPage::Amount() const { return SOARebateItem::AmountOf(RebateType::每日); }

std::string SOARebateDailyPage::LabelText(int amount) const {
    return Tr("今日充值金额") + engine::text::Format("：{0}", amount);
}

}  // namespace game
