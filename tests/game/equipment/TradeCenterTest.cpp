// The trade centre: the order of orders, the refresh button and its costs, orders done while the
// panel was closed, the countdown, the slots of given pieces, and submit and claim.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen/Display.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/equipment/EquipmentTradeItem.hpp"
#include "game/equipment/EquipmentTradePanel.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace {

using game::EquipmentTradeItemData;
using game::EquipmentTradeStatus;
using TradeOrderPtr = std::shared_ptr<EquipmentTradeItemData>;

// Each test writes orders straight into the stored trade data, opens the trade centre through
// OpenTrade and reads the cells the panel built from them. TradeOrder makes an order with fixed
// demand and reward, and AnswerOrders scripts the one command that refreshing and claiming send.
// Status changes are made on the stored orders themselves, so tests check the order as well as its
// cell. Finish times are set relative to the game clock, before the panel opens.
TradeOrderPtr TradeOrder(const std::string& uuid, EquipmentTradeStatus status, int rarity, const std::string& name = "订单") {
    auto order = std::make_shared<EquipmentTradeItemData>();
    order->uuid = uuid;
    order->name = name;
    order->rarity = rarity;
    order->status = status;
    order->finishMinutes = 10;
    // The fields follow the order of the reply JSON: specified, rarity, rank, count. An order
    // therefore asks for two pieces of rarity 1 and names no particular piece, which gives its
    // cell two slots.
    order->demand = {false, 1, -1, 2};
    auto reward = std::make_shared<game::MaterialData>();
    reward->id = 408001;
    reward->count = 5;
    order->reward = reward;
    return order;
}

class TradeCenterTestWorld : public equipmenttest::EquipmentWorld {
protected:
    // Progress and the daily flag are set before LoadCurrent and before any panel opens. Several
    // tests count tradeCenter calls from zero, so opening the panel must not send one of its own.
    void SetUp() override {
        EquipmentWorld::SetUp();
        game::RegisterTradeCenterContent();
        game::RegisterEquipmentSelectorContent();
        game::GameData::current->topChapter = 3;
        game::GameData::current->topLevel = 10;
        trade().dailyRefresh = true;
        game::GameData::LoadCurrent(game::GameData::current);
    }
    // Returns a reference into the current data, so what a test assigns here is what the panel
    // reads.
    static game::EquipmentTradeData& trade() { return game::GameData::current->equipmentTradeData; }
    // The centre is kept in a member because some tests look at its red dot. The result is null if
    // the centre did not open, so callers assert on it before using it.
    game::EquipmentTradePanel* OpenTrade() {
        centre = Open<game::TradeCenterPanel>();
        RunFor(0.5);
        if (!centre) return nullptr;
        TapOk(engine::Display::PathOf(centre->m_EquipmentTradeButton->GetGameObject()));
        RunFor(0.5);
        return centre->equipmentTradePanel();
    }
    // Cells are looked up by uuid because the panel sorts the orders, so their position says
    // nothing about the order in which a test stored them.
    static game::EquipmentTradeItem* Cell(game::EquipmentTradePanel* panel, const std::string& uuid) {
        for (game::EquipmentTradeItem* cell : panel->equipmentTradeItems())
            if (cell->data()->uuid == uuid) return cell;
        return nullptr;
    }
    static engine::text::DateTime Now() { return game::TimeManager::GameClockNow(); }
    // The text is captured by value, since the handler runs long after this function's argument is
    // gone.
    void AnswerOrders(const std::string& orders) {
        Answer("warehouse", "tradeCenter", [orders](const backend::CallContext&) { return Ok(orders); });
    }

    game::TradeCenterPanel* centre = nullptr;
};

TEST_F(TradeCenterTestWorld, OrdersSortDoneThenPendingThenInProgressTheRarerFirstThenNamesDescending) {
    // The done orders come first by rarity (d2 with 3, d1 with 1), then the pending ones (p2 with
    // 4). p3 and p1 tie at 2, so name B goes before A. g1 is last in spite of rarity 5, as status
    // outranks rarity.
    std::vector<TradeOrderPtr> orders = {TradeOrder("p1", EquipmentTradeStatus::待处理, 2, "A"),
                                 TradeOrder("g1", EquipmentTradeStatus::进行中, 5, "Z"),
                                 TradeOrder("d1", EquipmentTradeStatus::已完成, 1, "A"),
                                 TradeOrder("p2", EquipmentTradeStatus::待处理, 4, "A"),
                                 TradeOrder("p3", EquipmentTradeStatus::待处理, 2, "B"),
                                 TradeOrder("d2", EquipmentTradeStatus::已完成, 3, "A")};
    // An order in progress whose time has passed turns to done when the panel opens. The hour
    // ahead keeps g1 in its group.
    orders[1]->finishTime = Now() + engine::text::TimeSpan(1, 0, 0);
    trade().datas = orders;
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    std::vector<std::string> shown;
    for (game::EquipmentTradeItem* cell : panel->equipmentTradeItems()) shown.push_back(cell->data()->uuid);
    EXPECT_EQ(shown, (std::vector<std::string>{"d2", "d1", "p2", "p3", "p1", "g1"}));
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(trade().datas[i]->uuid, shown[i]) << "sorted in place";
}

TEST_F(TradeCenterTestWorld, TheRefreshButtonShowsTheFreeTermThenTheRemainingCount) {
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    struct Case {
        int refreshCount, badges;
        std::string label;
        bool interactable, badge, red;
    };
    // With no refresh used, the free one is shown; after that the label shows 10 less the number
    // used, so 1 gives 9. A refresh costs 50 badges, hence the pair 50 and 49. At the limit the
    // label turns red but the button stays active while badges suffice; the refusal comes on the
    // click.
    const Case cases[] = {
        {0, 0, Tr("免费次数") + "：1", true, false, false},
        {1, 50, Tr("剩余次数") + "：9", true, true, false},
        {1, 49, Tr("剩余次数") + "：9", false, true, false},
        {10, 500, Tr("剩余次数") + "：0", true, true, true},
    };
    for (const Case& c : cases) {
        trade().refreshCount = c.refreshCount;
        game::DataBridge::snowFoxBadge.SetValue(c.badges);
        panel->RefreshUI(false);
        EXPECT_EQ(panel->m_RefreshCountLabel->GetText(), c.label) << c.refreshCount;
        EXPECT_EQ(panel->m_RefreshButton->IsInteractable(), c.interactable) << c.refreshCount << "/" << c.badges;
        EXPECT_EQ(panel->m_RefreshBadgeIcon->ActiveSelf(), c.badge) << c.refreshCount;
        EXPECT_EQ(panel->m_RefreshCountLabel->GetColor() == (engine::Color{1, 0, 0, 1}), c.red) << c.refreshCount;
    }
}

TEST_F(TradeCenterTestWorld, TheFirstManualRefreshIsFreeLaterOnesCostFiftyAndTheTenthIsTheLast) {
    AnswerOrders(R"([{"uuid":"n1","name":"武器订单","rarity":2,"finishMinutes":10,
        "demand":{"specified":false,"rarity":1,"rank":-1,"count":2},"reward":{"$type":"MaterialData","id":408001,"count":5}}])");
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    game::DataBridge::snowFoxBadge.SetValue(120);
    // Starting from 120, the first refresh costs nothing and the next two cost 50 each, which
    // leaves 120, 70 and 20.
    for (int expected : {120, 70, 20}) {
        const std::size_t calls = Calls("tradeCenter").size();
        RunFor(0.5);  // past the repeat guard
        Finish(panel->RefreshTradeItems(false));
        ASSERT_EQ(Calls("tradeCenter").size(), calls + 1);
        // The request says isFree false even for the first manual refresh, which costs no badges,
        // so the flag must not be read as the price.
        EXPECT_NE(Calls("tradeCenter").back().find(R"("isFree":false)"), std::string::npos);
        EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), expected);
    }
    EXPECT_EQ(trade().refreshCount, 3);
    ASSERT_EQ(panel->equipmentTradeItems().size(), 1u);
    // The counter is set to the limit directly instead of refreshing seven more times. Only 20
    // badges are left, too few for a refresh, yet the hint is about the limit, so the limit is
    // checked first.
    trade().refreshCount = 10;
    Finish(panel->RefreshTradeItems(false));
    EXPECT_EQ(Calls("tradeCenter").size(), 3u) << "no request at the limit";
    EXPECT_TRUE(Until([] { return HintShown(Tr("今日刷新次数已达上限")); }));
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 20);
}

TEST_F(TradeCenterTestWorld, AnOrderWhoseTimePassedWhileClosedShowsAsDone) {
    TradeOrderPtr order = TradeOrder("late", EquipmentTradeStatus::进行中, 3);
    order->finishTime = Now() - engine::text::TimeSpan(0, 0, 1);
    trade().datas = {order};
    // The red dot is asked for before any panel exists, so it has to be worked out from the finish
    // time and not from a cell's countdown.
    EXPECT_TRUE(game::TradeCenterPanel::CheckRedDot());
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(centre->m_EquipmentTradeRedDot->IsShow());
    game::EquipmentTradeItem* cell = Cell(panel, "late");
    ASSERT_TRUE(cell);
    // The stored order is changed, not just the way its cell looks. The cell then offers the
    // reward and hides the button that fills slots.
    EXPECT_EQ(order->status, EquipmentTradeStatus::已完成);
    EXPECT_TRUE(cell->m_RedDot->IsShow());
    EXPECT_TRUE(cell->m_Completed->ActiveSelf());
    EXPECT_EQ(cell->m_StatusLabel->GetText(), Tr("交易完成"));
    EXPECT_EQ(cell->m_SubmitLabel->GetText(), Tr("领取奖励"));
    EXPECT_FALSE(cell->m_AutoAddButton->GetGameObject()->ActiveSelf());
}

TEST_F(TradeCenterTestWorld, TheCountdownShowsMinutesAndSecondsAndEndsDoneWithoutARequest) {
    struct Case {
        int seconds, minutes, rest;
    };
    // Minutes are not turned into hours: 3700 seconds are 61 × 60 + 40. Values under ten get a
    // leading zero, so 75 seconds read as 01 and 15.
    for (const Case& c : {Case{75, 1, 15}, Case{3700, 61, 40}})
        EXPECT_EQ(game::EquipmentTradeItem::InProgressText(c.seconds),
                  Tr("交易进行中") + "：" + (c.minutes < 10 ? "0" : "") + std::to_string(c.minutes) + Tr("分") +
                      (c.rest < 10 ? "0" : "") + std::to_string(c.rest) + Tr("秒"));
    TradeOrderPtr order = TradeOrder("run", EquipmentTradeStatus::进行中, 3);
    order->finishTime = Now() + engine::text::TimeSpan(0, 0, 3);
    trade().datas = {order};
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    game::EquipmentTradeItem* cell = Cell(panel, "run");
    ASSERT_TRUE(cell && cell->countdownRunning());
    EXPECT_FALSE(cell->m_SubmitButton->IsInteractable());
    EXPECT_EQ(cell->m_SubmitLabel->GetText(), Tr("已提交"));
    // Opening the panel has already used up part of the three seconds, so the remaining time is
    // read from the cell and not assumed.
    const int left = cell->currentRemainTime();
    EXPECT_EQ(cell->m_StatusLabel->GetText(), game::EquipmentTradeItem::InProgressText(left));
    // Slightly more than a second, so that exactly one tick has passed and the check does not sit
    // on its edge.
    RunFor(1.05);
    EXPECT_EQ(cell->currentRemainTime(), left - 1);
    EXPECT_EQ(cell->m_StatusLabel->GetText(), game::EquipmentTradeItem::InProgressText(left - 1));
    // Three more seconds outlast whatever was left. The order turns to done on the client alone,
    // which is why no call may be recorded.
    RunFor(3);
    EXPECT_EQ(order->status, EquipmentTradeStatus::已完成);
    EXPECT_FALSE(cell->countdownRunning());
    EXPECT_TRUE(cell->m_RedDot->IsShow());
    EXPECT_TRUE(Calls("tradeCenter").empty());
}

TEST_F(TradeCenterTestWorld, GivenPiecesShowFaintUntilPlacedAndTakeOnlyTheirId) {
    TradeOrderPtr order = TradeOrder("given", EquipmentTradeStatus::待处理, 4);
    // This order names its piece: one slot, rarity 2, rank 1, with the wanted weapon listed in
    // demandEquipments.
    order->demand = {true, 2, 1, 1};
    auto wanted = std::make_shared<game::WeaponData>();
    wanted->id = 100002;
    wanted->rarity = 2;
    wanted->AutoFill();
    order->demandEquipments = std::vector<std::shared_ptr<game::EquipmentDataBase>>{wanted};
    trade().datas = {order};
    // Both weapons have rarity 2 and differ in id, so a refusal of the first one must come from
    // the id.
    auto other = AddWeapon("other", 2, false, 100001);
    auto match = AddWeapon("match", 2, false, 100002);
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    game::EquipmentTradeItem* cell = Cell(panel, "given");
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->equipmentTradeGrids().size(), 1u);
    game::EquipmentTradeGrid* grid = cell->equipmentTradeGrids()[0];
    EXPECT_TRUE(grid->m_IconRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(grid->m_IconCanvasGroup->Alpha(), game::EquipmentTradeGrid::GIVEN_PIECE_ALPHA);
    EXPECT_TRUE(grid->m_IconAdd->ActiveSelf());

    TapOk(engine::Display::PathOf(grid->GetGameObject()));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentSelector>(); }));
    RunFor(0.5);
    auto* selector = game::UIManager::FindPanel<game::EquipmentSelector>();
    ASSERT_EQ(selector->equipmentTradeGrid(), grid);
    // The unsuitable weapon is handed to the selector directly, without looking for it in the
    // list. The hint and the empty slot show that the condition is checked at the moment of
    // selecting.
    selector->SetData(other);
    selector->Select(false, false);
    EXPECT_TRUE(Until([] { return HintShown(Tr("该装备不满足贸易条件")); }));
    EXPECT_EQ(grid->data(), nullptr);
    RunFor(1);
    // Filling automatically must pass over the other weapon of equal rarity. The pointer
    // comparison below shows that the owned piece was placed, not the order's sample; the icon
    // then turns fully opaque.
    Finish(cell->AutoAdd());
    RunFor(1);
    EXPECT_EQ(grid->data(), match);
    EXPECT_FLOAT_EQ(grid->m_IconCanvasGroup->Alpha(), 1.0f);
    EXPECT_FALSE(grid->m_IconAdd->ActiveSelf());
}

TEST_F(TradeCenterTestWorld, AnEmptySlotRefusesTheSubmit) {
    trade().datas = {TradeOrder("any", EquipmentTradeStatus::待处理, 2)};
    // One suitable weapon for an order of two pieces, so automatic filling leaves the second slot
    // empty. Submitting must then stop on the client with a hint and without a request.
    AddWeapon("one", 1);
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    game::EquipmentTradeItem* cell = Cell(panel, "any");
    ASSERT_TRUE(cell);
    Finish(cell->AutoAdd());
    RunFor(1);
    EXPECT_NE(cell->equipmentTradeGrids()[0]->data(), nullptr);
    EXPECT_EQ(cell->equipmentTradeGrids()[1]->data(), nullptr) << "one piece for two slots";
    Finish(cell->Submit());
    EXPECT_TRUE(Until([] { return HintShown(Tr("所需材料不足")); }));
    EXPECT_TRUE(Calls("tradeCenter").empty());
}

TEST_F(TradeCenterTestWorld, AClaimRemovesTheOrderAddsTheRewardAndCountsForTheMissions) {
    // The reply is merely a point in time, so the five pieces of 408001 can only come from the
    // reward stored in the order.
    AnswerOrders(R"("2027-01-01T00:00:00+08:00")");
    trade().datas = {TradeOrder("done", EquipmentTradeStatus::已完成, 2), TradeOrder("open", EquipmentTradeStatus::待处理, 1)};
    // Copied before the claim, as the check at the end compares the live counter with this earlier
    // value.
    const int weekly = game::GameData::current->flags.weeklyMissionProgressDict[3];
    game::EquipmentTradePanel* panel = OpenTrade();
    ASSERT_TRUE(panel);
    game::EquipmentTradeItem* cell = Cell(panel, "done");
    ASSERT_TRUE(cell);
    Finish(cell->Submit());
    ASSERT_EQ(Calls("tradeCenter").size(), 1u);
    EXPECT_NE(Calls("tradeCenter")[0].find(R"("operation":"finish","uuid":"done")"), std::string::npos);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(408001), 5);
    // The order that was not claimed stays both in the stored data and on the panel, so the claim
    // removes its own order and no other.
    ASSERT_EQ(trade().datas.size(), 1u);
    EXPECT_EQ(trade().datas[0]->uuid, "open");
    EXPECT_EQ(panel->equipmentTradeItems().size(), 1u);
    EXPECT_TRUE(Until([] { return HintShown(Tr("领取成功")); }));
    EXPECT_EQ(game::GameData::current->flags.weeklyMissionProgressDict[3], weekly + 1) << "the weekly trade mission";
}

}  // namespace
