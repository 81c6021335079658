/*
 * Deals, sorts and lists the player's trade orders, and sets what a refresh costs. OnShow asks for
 * the daily deal once, otherwise it redraws the stored orders; a manual refresh goes from the
 * button through the confirmation panel to RefreshTradeItems(false). After a successful answer the
 * new list replaces the one in GameData, the badges and the count are settled, and RefreshUI hands
 * one order to each cell. Both panels draw their button through UpdateRefreshButtonStatus, so they
 * follow the same rules.
 */
#include "game/equipment/EquipmentTradePanel.hpp"

#include <algorithm>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/EquipmentTradeItem.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/equipment/WorkshopPageManufacture.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using Orders = std::vector<std::shared_ptr<EquipmentTradeItemData>>;

template <class C>
void FindTradePart(engine::GameObject* root, const char* path, engine::Ref<C>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<C>();
}

struct TradeRefreshParams {
    std::string command = "tradeCenter";
    std::string tradeType = "equipment";
    std::string operation = "refresh";
    bool isFree = false;
    int manufactureLevel = 1;
};
BOOST_DESCRIBE_STRUCT(TradeRefreshParams, (), (command, tradeType, operation, isFree, manufactureLevel))

EquipmentTradeData* TradeData() { return GameData::current ? &GameData::current->equipmentTradeData : nullptr; }

// The finish moment itself counts as passed, which agrees with EquipmentTradeItem::RefreshStatus,
// where only a later time keeps the countdown.
bool TimePassed(const EquipmentTradeItemData& order, const engine::text::DateTime& now) {
    return order.status == EquipmentTradeStatus::进行中 && order.finishTime && *order.finishTime <= now;
}

}  // namespace

// ---- rules ----

bool EquipmentTradePanel::CheckRedDot() {
    const EquipmentTradeData* trade = TradeData();
    if (!trade) return false;
    const engine::text::DateTime now = TimeManager::GameClockNow();
    // An order can still be stored as in progress after its time has run out, until a cell or
    // RefreshUI marks it done, so the clock is asked too.
    return std::any_of(trade->datas.begin(), trade->datas.end(), [&now](const auto& order) {
        return order && (order->status == EquipmentTradeStatus::已完成 || TimePassed(*order, now));
    });
}

void EquipmentTradePanel::UpdateRefreshButtonStatus(engine::Button* button, engine::Text* countLabel,
                                                    engine::GameObject* badgeIcon) {
    const EquipmentTradeData* trade = TradeData();
    // refreshCount holds free and paid refreshes together, so the free ones use up
    // MAX_REFRESH_COUNT as well. If 2 were free and 5 allowed, r = 1 would show 1 free left and r
    // = 3 would show 2 left at a price.
    const int r = trade ? trade->refreshCount : 0;
    if (r < FREE_REFRESH_COUNT) {
        if (button) button->SetInteractable(true);
        if (countLabel) {
            countLabel->SetText(Tr("免费次数") + engine::text::Format("：{0}", FREE_REFRESH_COUNT - r));
            countLabel->SetColor(engine::Color::White());
        }
        if (badgeIcon) badgeIcon->SetActive(false);
        return;
    }
    // Only the badge balance decides this; at the daily limit RefreshTradeItems turns the request
    // down with a hint.
    if (button) button->SetInteractable(DataBridge::snowFoxBadge.Value() >= REFRESH_BADGE_COST);
    if (countLabel) {
        countLabel->SetText(Tr("剩余次数") + engine::text::Format("：{0}", MAX_REFRESH_COUNT - r));
        countLabel->SetColor(r >= MAX_REFRESH_COUNT ? engine::Color{1, 0, 0, 1} : engine::Color::White());
    }
    if (badgeIcon) badgeIcon->SetActive(true);
}

std::vector<std::shared_ptr<EquipmentDataBase>> EquipmentTradePanel::selectedEquipments() const {
    std::vector<std::shared_ptr<EquipmentDataBase>> placed;
    // Submitted orders show their pieces in the same slots, so the result holds those as well as
    // pieces placed but not yet sent.
    for (const EquipmentTradeGrid* grid : GetGameObject()->GetComponentsInChildren<EquipmentTradeGrid>(true))
        if (grid->data()) placed.push_back(grid->data());
    return placed;
}

// ---- life cycle ----

void EquipmentTradePanel::OnInit() {
    m_EquipmentTradeData = TradeData();
    engine::GameObject* root = GetGameObject();
    FindTradePart(root, "Window/Orders", m_ItemSpawner);
    FindTradePart(root, "Window/RefreshButton", m_RefreshButton);
    FindTradePart(root, "Window/RefreshButton/CountLabel", m_RefreshCountLabel);
    m_RefreshBadgeIcon = root->Find("Window/RefreshButton/BadgeIcon");
    if (m_RefreshButton) m_Listeners.push_back(m_RefreshButton->onClick.AddListener([this] { OnRefreshBtnmClick(); }));
    engine::Ref<engine::Button> close;
    FindTradePart(root, "Window/CloseButton", close);
    if (close) m_Listeners.push_back(close->onClick.AddListener([this] { Hide(); }));
}

void EquipmentTradePanel::OnShow() {
    m_EquipmentTradeData = TradeData();
    if (!m_EquipmentTradeData) return;
    if (!m_EquipmentTradeData->dailyRefresh) {
        // Set before the answer: a failed deal is not asked for again today.
        m_EquipmentTradeData->dailyRefresh = true;
        RefreshTradeItems(true).Forget();
        return;
    }
    RefreshUI(true);
}

void EquipmentTradePanel::OnRefreshBtnmClick() {
    if (auto* centre = UIManager::FindPanel<TradeCenterPanel>()) centre->ShowSubPanel<EquipmentTradeRefreshHintPanel>();
}

// ---- orders ----

void EquipmentTradePanel::ClearCells() {
    if (m_ItemSpawner) m_ItemSpawner->Spawn(0, &m_EquipmentTradeItems);
}

engine::Task<void> EquipmentTradePanel::RefreshTradeItems(bool isFree) {
    EquipmentTradeData* trade = TradeData();
    if (!trade) co_return;
    // Kept from before the wait, so the charge below follows the same count as the checks here.
    const int r = trade->refreshCount;
    if (!isFree) {
        if (r >= MAX_REFRESH_COUNT) {
            HintMessagePanel::Info(Tr("今日刷新次数已达上限"));
            co_return;
        }
        if (r >= FREE_REFRESH_COUNT && !DataBridge::CheckSnowFoxBadge(REFRESH_BADGE_COST)) co_return;
    }
    ClearCells();
    TradeRefreshParams params;
    params.isFree = isFree;
    params.manufactureLevel = WorkshopPageManufacture::manufactureLevel();
    auto call = TcbUtil::CallFunctionAsync<Orders>("warehouse", params, true, true);
    JsonResponse<Orders> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(StringExtensions::Translate(reply.msg.value_or("")));
        co_return;
    }
    // Fetched again, as GameData::current may have been replaced or emptied during the wait and
    // the old pointer would then be stale.
    trade = TradeData();
    if (!trade) co_return;
    trade->datas = reply.data;
    if (!isFree) {
        // Badges are spent and the count raised only once the new orders are in; the free daily
        // deal does neither.
        if (r >= FREE_REFRESH_COUNT) DataBridge::UseSnowFoxBadge(REFRESH_BADGE_COST);
        ++trade->refreshCount;
    }
    RefreshUI(true);
}

void EquipmentTradePanel::RefreshUI(bool sort) {
    UpdateRefreshButtonStatus(m_RefreshButton.Get(), m_RefreshCountLabel.Get(), m_RefreshBadgeIcon.Get());
    EquipmentTradeData* trade = TradeData();
    if (!trade) return;
    const engine::text::DateTime now = TimeManager::GameClockNow();
    // Runs before the sort, since status is the first sort key: an order whose time has passed
    // moves up among the done ones.
    for (const auto& order : trade->datas)
        if (order && TimePassed(*order, now)) order->status = EquipmentTradeStatus::已完成;
    // Empty entries must go before the comparison, which dereferences both sides.
    std::erase(trade->datas, nullptr);
    // The sort is stable, so orders that compare equal keep their places; with sort false the
    // stored order stands.
    if (sort)
        std::stable_sort(trade->datas.begin(), trade->datas.end(),
                         [](const auto& x, const auto& y) { return x->CompareTo(*y) < 0; });
    if (!m_ItemSpawner) return;
    m_ItemSpawner->Spawn(static_cast<int>(trade->datas.size()), &m_EquipmentTradeItems);
    // Cell i takes order i, which relies on Spawn leaving as many cells in the list as there are
    // orders. The sibling index makes the screen follow the same order.
    for (std::size_t i = 0; i < m_EquipmentTradeItems.size(); ++i) {
        m_EquipmentTradeItems[i]->GetGameObject()->SetSiblingIndex(static_cast<int>(i));
        m_EquipmentTradeItems[i]->InitData(trade->datas[i]);
    }
}

// ---- refresh confirmation ----

void EquipmentTradeRefreshHintPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    FindTradePart(root, "Window/RefreshButton", m_RefreshButton);
    FindTradePart(root, "Window/RefreshButton/CountLabel", m_RefreshCountLabel);
    m_RefreshBadgeIcon = root->Find("Window/RefreshButton/BadgeIcon");
    if (m_RefreshButton) m_Listeners.push_back(m_RefreshButton->onClick.AddListener([this] { OnRefreshBtnClick(); }));
    engine::Ref<engine::Button> cancel;
    FindTradePart(root, "Window/CancelButton", cancel);
    if (cancel) m_Listeners.push_back(cancel->onClick.AddListener([this] { Hide(); }));
}

void EquipmentTradeRefreshHintPanel::OnShow() {
    EquipmentTradePanel::UpdateRefreshButtonStatus(m_RefreshButton.Get(), m_RefreshCountLabel.Get(),
                                                   m_RefreshBadgeIcon.Get());
}

void EquipmentTradeRefreshHintPanel::OnRefreshBtnClick() {
    // With no centre or trade panel nothing is requested, yet the hint still closes. The request
    // runs on the trade panel and is not awaited, so Hide does not depend on the answer.
    if (TradeCenterPanel* centre = parentPanel())
        if (EquipmentTradePanel* trade = centre->equipmentTradePanel()) trade->RefreshTradeItems(false).Forget();
    Hide();
}

}  // namespace game
