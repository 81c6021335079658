/*
 * Runs one trade order cell through pending, in progress and done. InitData binds the order, fills
 * a slot per demanded piece and ends in RefreshStatus, which draws the state and starts a
 * one-second countdown when the finish time lies ahead. OnTimer counts down and turns the order to
 * done, while Submit sends the pieces of a pending order or claims the reward of a done one. The
 * order record is shared with the player's trade data, so a status written here is seen there too.
 */
#include "game/equipment/EquipmentTradeItem.hpp"

#include <cmath>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/equipment/EquipmentIdentity.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr engine::Color IN_PROGRESS_FLAG{1.0f, 232.0f / 255.0f, 0.0f, 1.0f};
constexpr engine::Color DONE_FLAG{0.0f, 1.0f, 112.0f / 255.0f, 1.0f};

template <class C>
void FindCellPart(engine::GameObject* root, const char* path, engine::Ref<C>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<C>();
}

void Show(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

struct TradeSubmitParams {
    std::string command = "tradeCenter";
    std::string tradeType = "equipment";
    std::string operation = "submit";
    std::string uuid;
    std::vector<EquipmentIdentity> equipments;
};
// A field added to the struct must be named here too, or code that walks the described members
// will not see it.
BOOST_DESCRIBE_STRUCT(TradeSubmitParams, (), (command, tradeType, operation, uuid, equipments))

struct TradeFinishParams {
    std::string command = "tradeCenter";
    std::string tradeType = "equipment";
    std::string operation = "finish";
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(TradeFinishParams, (), (command, tradeType, operation, uuid))

}  // namespace

void EquipmentTradeItem::Awake() {
    engine::GameObject* root = GetGameObject();
    FindCellPart(root, "TitleLabel", m_TitleLabel);
    FindCellPart(root, "StatusLabel", m_StatusLabel);
    FindCellPart(root, "DemandDetail", m_DemandDetail);
    FindCellPart(root, "StatusFlagLabel", m_StatusFlagLabel);
    FindCellPart(root, "Grids", m_EquipmentTradeGridSpawner);
    FindCellPart(root, "RewardItem", m_RewardItem);
    FindCellPart(root, "AutoAddButton", m_AutoAddButton);
    FindCellPart(root, "SubmitButton", m_SubmitButton);
    FindCellPart(root, "SubmitButton/Label", m_SubmitLabel);
    FindCellPart(root, "RedDot", m_RedDot);
    m_Completed = root->Find("Completed");
    if (m_AutoAddButton) m_Listeners.push_back(m_AutoAddButton->onClick.AddListener([this] { AutoAdd().Forget(); }));
    if (m_SubmitButton) m_Listeners.push_back(m_SubmitButton->onClick.AddListener([this] { Submit().Forget(); }));
}

// Splits the seconds into total minutes and a two-digit rest: 3725 gives 62 and 05. A negative
// count reads as 00 and 00, which happens when OnTimer steps down from 0.
std::string EquipmentTradeItem::InProgressText(int remainSeconds) {
    // Minutes counted in total, so an order of more than an hour does not read as a short one.
    const int seconds = std::max(remainSeconds, 0);
    return Tr("交易进行中") +
           engine::text::Format("：{0:00}{1}{2:00}{3}", seconds / 60, Tr("分"), seconds % 60, Tr("秒"));
}

void EquipmentTradeItem::InitData(std::shared_ptr<EquipmentTradeItemData> data) {
    m_Data = std::move(data);
    if (!m_Data) return;
    const EquipmentTradeItemData& d = *m_Data;
    if (m_TitleLabel) {
        m_TitleLabel->SetText(Tr(d.name));
        m_TitleLabel->SetColor(RarityItem::GetRarityColor(d.rarity));
    }
    if (m_DemandDetail) m_DemandDetail->SetText(Tr(d.name + "需求"));
    if (m_EquipmentTradeGridSpawner) m_EquipmentTradeGridSpawner->Spawn(std::max(d.demand.count, 0), &m_EquipmentTradeGrids);
    for (std::size_t i = 0; i < m_EquipmentTradeGrids.size(); ++i) {
        EquipmentTradeGrid* grid = m_EquipmentTradeGrids[i];
        // Cleared first, so a slot that held a piece for an earlier order does not keep it when
        // this order has no submitted piece at that index.
        grid->SetData(nullptr);
        std::shared_ptr<EquipmentDataBase> given;
        if (d.demandEquipments && i < d.demandEquipments->size()) given = (*d.demandEquipments)[i];
        grid->InitData(d.demand, given);
        // Only a pending order can still take pieces; in the other two states a click shows the
        // piece instead of the selector.
        grid->SetIsBlocked(d.status != EquipmentTradeStatus::待处理);
        if (d.equipments && i < d.equipments->size()) grid->SetData((*d.equipments)[i]);
    }
    if (m_RewardItem) m_RewardItem->SetData(d.reward);
    RefreshStatus();
}

void EquipmentTradeItem::StopTimer() {
    m_TimerAction.Dispose();
    m_TimerRunning = false;
}

void EquipmentTradeItem::MarkDone() {
    if (m_Data) m_Data->status = EquipmentTradeStatus::已完成;
}

void EquipmentTradeItem::RefreshStatus() {
    // Stopped before anything else, so repeated calls never leave two countdowns running.
    StopTimer();
    if (!m_Data) return;
    EquipmentTradeItemData& d = *m_Data;
    if (d.status == EquipmentTradeStatus::进行中) {
        const engine::text::DateTime now = TimeManager::GameClockNow();
        if (d.finishTime && *d.finishTime > now) {
            // The fraction is dropped: 90.7 seconds left starts the count at 90.
            m_CurrentRemainTime = static_cast<int>(std::floor((*d.finishTime - now).TotalSeconds()));
            // The callback holds a bare this, so the timer must not outlive the cell; OnDestroy
            // disposes it through StopTimer.
            m_TimerAction = engine::Timer::Every(engine::TimeKind::Unscaled, SECONDS_PER_TICK,
                                                 [this](std::int64_t tick) { OnTimer(tick); });
            m_TimerRunning = true;
        } else {
            // No finish time, or one that is now or past, counts as done. d refers to the same
            // record, so the drawing below already sees the new status.
            MarkDone();
        }
    }
    if (m_StatusFlagLabel) m_StatusFlagLabel->SetText(Tr(EnumName(d.status)));
    Show(m_StatusFlagLabel.Get(), d.status != EquipmentTradeStatus::待处理);
    const bool done = d.status == EquipmentTradeStatus::已完成;
    switch (d.status) {
        case EquipmentTradeStatus::进行中:
            if (m_StatusLabel) m_StatusLabel->SetText(InProgressText(m_CurrentRemainTime));
            if (m_SubmitLabel) m_SubmitLabel->SetText(Tr("已提交"));
            if (m_StatusFlagLabel) m_StatusFlagLabel->SetColor(IN_PROGRESS_FLAG);
            break;
        case EquipmentTradeStatus::待处理:
            if (m_StatusLabel)
                m_StatusLabel->SetText(Tr("所需时间") + engine::text::Format("：{0}{1}", d.finishMinutes, Tr("分钟")));
            if (m_SubmitLabel) m_SubmitLabel->SetText(Tr("提交"));
            break;
        case EquipmentTradeStatus::已完成:
            if (m_StatusLabel) m_StatusLabel->SetText(Tr("交易完成"));
            if (m_SubmitLabel) m_SubmitLabel->SetText(Tr("领取奖励"));
            if (m_StatusFlagLabel) m_StatusFlagLabel->SetColor(DONE_FLAG);
            break;
    }
    Show(m_AutoAddButton.Get(), d.status == EquipmentTradeStatus::待处理);
    Show(m_SubmitButton.Get(), true);
    // One button serves two states: it submits a pending order and claims a done one. In progress
    // it stays visible but cannot be pressed.
    if (m_SubmitButton) m_SubmitButton->SetInteractable(d.status != EquipmentTradeStatus::进行中);
    if (m_Completed) m_Completed->SetActive(done);
    if (m_RedDot) m_RedDot->SetIsShow(done);
}

void EquipmentTradeItem::OnTimer(std::int64_t) {
    --m_CurrentRemainTime;
    if (m_StatusLabel) m_StatusLabel->SetText(InProgressText(m_CurrentRemainTime));
    if (m_CurrentRemainTime > 0) return;
    // Marked done before the redraw, because RefreshStatus compares the clock again. After 90
    // ticks of a 90.7 second wait the finish time can still be ahead, and an order left in
    // progress would start a new countdown at 0.
    MarkDone();
    StopTimer();
    RefreshStatus();
}

void EquipmentTradeItem::LayOutTradePanel() {
    if (auto* centre = UIManager::FindPanel<TradeCenterPanel>()) centre->RefreshEquipmentTrade(false);
}

engine::Task<void> EquipmentTradeItem::AutoAdd() {
    auto show = UIManager::ShowAsync<EquipmentSelector>(true);
    EquipmentSelector* selector = co_await show;
    if (!selector) co_return;
    // Each slot in turn becomes the selector's target before Select runs, so the order of the two
    // calls matters.
    for (EquipmentTradeGrid* grid : m_EquipmentTradeGrids) {
        selector->SetEquipmentTradeGrid(grid);
        selector->Select(false, true);
    }
}

engine::Task<void> EquipmentTradeItem::Submit() {
    if (!m_Data) co_return;
    // Holding the order itself keeps the answer tied to it, even if the cell is given another
    // order during the wait.
    const std::shared_ptr<EquipmentTradeItemData> order = m_Data;
    switch (order->status) {
        case EquipmentTradeStatus::待处理: {
            TradeSubmitParams params;
            params.uuid = order->uuid;
            std::vector<std::shared_ptr<EquipmentDataBase>> pieces;
            for (EquipmentTradeGrid* grid : m_EquipmentTradeGrids) {
                // One empty slot ends the submit before a request is sent, with nothing changed.
                if (!grid->data()) {
                    HintMessagePanel::Error(Tr("所需材料不足"));
                    co_return;
                }
                // The list is taken before the wait, so the pieces removed later are those that
                // were sent, whatever the slots hold by then.
                pieces.push_back(grid->data());
                params.equipments.push_back({grid->data()->id, grid->data()->uuid});
            }
            auto call = TcbUtil::CallFunctionAsync<engine::text::DateTime>("warehouse", params, true, true);
            JsonResponse<engine::text::DateTime> reply = co_await call;
            if (!reply.succeed()) {
                HintMessagePanel::Error(Tr(reply.msg.value_or("")));
                co_return;
            }
            order->finishTime = reply.data;
            order->status = EquipmentTradeStatus::进行中;
            // Makes one null place per demanded piece, so a count of 3 gives three places to fill.
            // An existing list keeps its size, hence the index test below.
            if (!order->equipments) order->equipments.emplace(static_cast<std::size_t>(std::max(order->demand.count, 0)));
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (i < order->equipments->size()) (*order->equipments)[i] = pieces[i];
                DataBridge::RemoveItem(pieces[i], 1, true);
            }
            LayOutTradePanel();
            co_return;
        }
        case EquipmentTradeStatus::已完成: {
            TradeFinishParams params;
            params.uuid = order->uuid;
            auto call = TcbUtil::CallFunctionAsync<engine::text::DateTime>("warehouse", params, true, true);
            JsonResponse<engine::text::DateTime> reply = co_await call;
            if (!reply.succeed()) {
                HintMessagePanel::Error(Tr(reply.msg.value_or("")));
                co_return;
            }
            if (order->reward) DataBridge::AddItem(order->reward, true);
            // Matches by pointer, so a list replaced during the wait loses nothing. The local
            // order keeps the record alive after it leaves the list.
            if (GameData::current) std::erase(GameData::current->equipmentTradeData.datas, order);
            if (m_RedDot) m_RedDot->SetIsShow(false);
            HintMessagePanel::Info(Tr("领取成功"));
            MissionManager::ModifyMission(MissionType::完成几次装备订单, {1});
            LayOutTradePanel();
            co_return;
        }
        case EquipmentTradeStatus::进行中: LayOutTradePanel(); co_return;
    }
}

}  // namespace game
