// The supply screens against scripted answers: trophy slots drawing on one warehouse count, the
// submission, the next day's orders, the warehouse's exchange and restock, and the exchange log.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/supply/RegimentNextOrderPanel.hpp"
#include "game/regiment/supply/RegimentSupplyAllocPanel.hpp"
#include "game/regiment/supply/RegimentSupplyExchangeRecordPanel.hpp"
#include "game/regiment/supply/RegimentSupplyOrderPage.hpp"
#include "game/regiment/supply/RegimentSupplyWarehousePage.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::RegimentPanel;
using game::RegimentSupplyTrophyStatus;

// Order 500102 asks 400001 twice and 400002; order 500108 asks 400003, 400004 and 400005.
constexpr const char* SUPPLY_ORDERS = R"([
  {"index":0,"trophyIds":[400001,400001,400002],"reward":{"rewardType":4,"itemId":500102,"count":1}},
  {"index":1,"trophyIds":[400003,400004,400005],"reward":{"rewardType":4,"itemId":500108,"count":1}},
  {"index":2,"trophyIds":[408002,409015,409016],"reward":{"rewardType":4,"itemId":500001,"count":1}}])";
// The index matches a place in the "stocks" array of the supply answer. Row 0 is the limited one,
// row 1 gives ten pieces for 20 coins, and row 2, at 150, is the one a purse of 100 can't pay for.
constexpr const char* SUPPLY_WAREHOUSE = R"([
  {"index":0,"goods":{"rewardType":4,"itemId":409001,"count":1},"price":100,"limited":true},
  {"index":1,"goods":{"rewardType":4,"itemId":400001,"count":10},"price":20,"limited":false},
  {"index":2,"goods":{"rewardType":4,"itemId":409005,"count":2},"price":150,"limited":false}])";

// Names and rarities for the trophies and goods used above. Item 409025 is the coin that
// submissions pay out and the warehouse takes.
constexpr const char* SUPPLY_MATERIALS = R"([{"id":400001,"name":"能量石","rarity":1,"materialType":2},
  {"id":400002,"name":"金属","rarity":2,"materialType":2},{"id":400003,"name":"晶石","rarity":3,"materialType":2},
  {"id":400004,"name":"布料","rarity":4,"materialType":2},{"id":400005,"name":"芯片","rarity":1,"materialType":2},
  {"id":409001,"name":"招募券","rarity":4,"materialType":2},{"id":409005,"name":"修车工具","rarity":3,"materialType":2},
  {"id":409025,"name":"战团币","rarity":3,"materialType":2}])";
// The rewards of the three orders are props, not materials, so they need a table of their own.
constexpr const char* SUPPLY_PROPS = R"([{"id":500102,"name":"装备材料箱","rarity":2,"propType":2,"useParams":[1]},
  {"id":500108,"name":"物资箱","rarity":3,"propType":2,"useParams":[1]},{"id":500001,"name":"金币袋","rarity":2,"propType":2,"useParams":[1]}])";

// Holds two members, an ordinary one who is the player and a deputy, together with the answers to
// every supply action. The reply strings are plain fields that a test changes before it triggers
// the action.
class RegimentSupplyPagesTest : public testsupport::ScreenWorldTest {
protected:
    // The four tables are written before the panel content is registered and before any test opens
    // a screen. Each stream is a temporary and closes with its statement, so the files are
    // complete by then.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        const std::filesystem::path configs = std::filesystem::path(DataPath()) / "Configs";
        std::filesystem::create_directories(configs);
        engine::Resources::SetBaseFolder(DataPath());
        std::ofstream(configs / "RegimentSupplyOrderConfig.json", std::ios::binary) << SUPPLY_ORDERS;
        std::ofstream(configs / "RegimentSupplyWarehouseConfig.json", std::ios::binary) << SUPPLY_WAREHOUSE;
        std::ofstream(configs / "MaterialData.json", std::ios::binary) << SUPPLY_MATERIALS;
        std::ofstream(configs / "PropData.json", std::ios::binary) << SUPPLY_PROPS;
        game::RegisterRegimentPanelContent();
        game::GameData::current->uid = "u1";
        auto info = std::make_shared<game::RegimentInfo>();
        info->id = "r1";
        // The order matters: members[0] is the player "u1", and tests take members[1] as the
        // deputy when they need the higher role.
        for (const auto& [uid, name, role] : {std::tuple{"u1", "甲", game::Proto::RegimentRole::Member},
                                              std::tuple{"u2", "乙", game::Proto::RegimentRole::DeputyCommander}}) {
            auto m = std::make_shared<game::Proto::RegimentMemberInfo>();
            m->uid = uid;
            m->userInfo.username = name;
            m->role = role;
            info->members.push_back(m);
        }
        RegimentPanel::regimentInfo = info;
        game::GameData::current->regimentData.regimentId = "r1";
        // Nine flags make three slots for each of the three orders, so slots 3 and 4 belong to the
        // second order. Slot 3 was filled by "u2"; slot 4 by "gone", who is in no member entry.
        // The refresh time lies far in the past, so it blocks no refresh by itself.
        supply = R"({"orderIds":[500102,500108,500001],"nextDayOrderIds":[500001,500102,500108],
            "lastRefreshTime":"2000-01-01T00:00:00+00:00","trophySubmitteds":[false,false,false,true,true,false,false,false,false],
            "trophySubmitterIds":["","","","u2","gone","","","",""],"stocks":[0,0],"purchased":false,"exchangeRecords":[]})";
        // Names are matched with both quotes, so "exchange" does not catch "fetchExchangeRecords"
        // or "exchangeRecords". submitReply is returned as it is and must be a whole reply with
        // code and data, while the other strings are wrapped by Ok. An action not listed gets the
        // supply state, which also serves the first fetch.
        Answer("data", "regiment", [this](const backend::CallContext& c) {
            const std::string& p = c.params;
            if (p.find("\"submitOrder\"") != std::string::npos) return submitReply.empty() ? Ok(supply) : submitReply;
            if (p.find("\"exchange\"") != std::string::npos)
                return Ok(R"({"rewards":[{"rewardType":4,"itemId":409001,"count":1}],"itemDatas":[{"$type":"MaterialData","id":409001,"count":1}]})");
            if (p.find("\"fetchExchangeRecords\"") != std::string::npos) return Ok(records);
            if (p.find("\"purchase\"") != std::string::npos) return Ok(purchased);
            if (p.find("\"refreshNextOrder\"") != std::string::npos) return Ok(supply);
            return Ok(supply);
        });
    }
    // Opens the hub, then the allocation panel, and looks the page up with inactive children
    // included. It returns null when a step fails, so callers assert on the result.
    game::RegimentSupplyOrderPage* OrderPage() {
        RegimentPanel* hub = Open<RegimentPanel>();
        EXPECT_NE(hub, nullptr);
        auto* alloc = hub ? hub->ShowSubPanel<game::RegimentSupplyAllocPanel>() : nullptr;
        EXPECT_NE(alloc, nullptr);
        auto* page = alloc ? alloc->GetGameObject()->GetComponentInChildren<game::RegimentSupplyOrderPage>(true) : nullptr;
        // Order ids are zero until the supply answer has been applied, so a non-zero first id
        // marks the data as ready.
        EXPECT_TRUE(Until([] { return RegimentPanel::regimentInfo->supplyInfo.orderIds[0] != 0; }));
        Step(20);  // past the repeat guard of the fetch
        return page;
    }
    // Counts the recorded calls for one action. The quotes around the name keep it from matching a
    // longer name that contains it.
    std::size_t CallsOf(const char* action) const {
        std::size_t n = 0;
        for (const std::string& p : Calls("regiment")) n += p.find(std::string("\"") + action + "\"") != std::string::npos;
        return n;
    }
    bool Hinted(const std::string& text) {
        Step(2);
        return HintShown(text);
    }
    static int Held(int id) { return game::DataBridge::GetWarehouseItemCountById(id); }
    // Slots are numbered 0 to 8 across all orders. The status comes back as an int, which is why
    // the tests cast the enum values.
    static int Status(game::RegimentSupplyOrderPage* page, int slot) { return page->m_TrophyItems[static_cast<std::size_t>(slot)]->status(); }
    // An empty submitReply means that a submission is answered with the supply state. purchased
    // has no default answer, so a test must fill it before restocking.
    std::string supply, submitReply, records = "[]", purchased;
};

// A slot takes 20 pieces, and slots 0 and 1 both ask for 400001. With 40 held both fill; with 39
// the first leaves 19, so the second stays empty and raises the hint. Running 40 first means no
// shortage hint from the other pass can be around when none is expected.
TEST_F(RegimentSupplyPagesTest, TwoSlotsOfOneTrophyDrawOnOneCount) {
    for (int held : {40, 39}) {
        SCOPED_TRACE(held);
        // Both passes share one world, so the holding is cleared to zero before the new amount is
        // added.
        game::DataBridge::RemoveItem(400001, Held(400001), false);
        game::DataBridge::AddItem(400001, held, false);
        game::RegimentSupplyOrderPage* page = OrderPage();
        ASSERT_NE(page, nullptr);
        // Fills made in the first pass would count against the second pass's 39 pieces, so they
        // are dropped and the slots redrawn.
        page->ResetLocalFills();
        page->RefreshSlots();
        page->FillTrophy(0);
        page->FillTrophy(1);
        EXPECT_EQ(Status(page, 0), static_cast<int>(RegimentSupplyTrophyStatus::LocalSubmitted));
        EXPECT_EQ(Status(page, 1), static_cast<int>(held >= 40 ? RegimentSupplyTrophyStatus::LocalSubmitted : RegimentSupplyTrophyStatus::Empty));
        EXPECT_EQ(Hinted("战利品不足"), held < 40);
        // The map counts pieces reserved per item id, not slots: 40 for two slots, 20 for one.
        EXPECT_EQ(page->addedTrophyCounts().at(400001), held >= 40 ? 40 : 20);
    }
}

TEST_F(RegimentSupplyPagesTest, OtherMembersSlotsShowTheirNameAndTakeNoClick) {
    game::RegimentSupplyOrderPage* page = OrderPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Status(page, 3), static_cast<int>(RegimentSupplyTrophyStatus::Submitted));
    EXPECT_EQ(page->m_TrophyItems[3]->m_MemberIDLabel->GetText(), "乙");
    EXPECT_EQ(page->m_TrophyItems[4]->m_MemberIDLabel->GetText(), "");  // no longer listed
    EXPECT_FALSE(page->m_TrophyItems[3]->m_ItemButton->IsInteractable());
    // With 100 pieces of slot 3's own trophy held, a shortage can't be the reason for the refusal.
    // The slot must be left alone because someone else has already filled it.
    game::DataBridge::AddItem(400003, 100, false);
    page->FillTrophy(3);
    EXPECT_EQ(Status(page, 3), static_cast<int>(RegimentSupplyTrophyStatus::Submitted));
    EXPECT_TRUE(page->addedTrophyCounts().empty());
}

TEST_F(RegimentSupplyPagesTest, AutoFillWithNothingHeldSaysSoOnceAndSubmitSendsNothing) {
    game::RegimentSupplyOrderPage* page = OrderPage();
    ASSERT_NE(page, nullptr);
    // Only hints raised after this point are counted. Seven slots are still open and all of them
    // lack trophies, yet the automatic fill has to report the shortage once rather than once a
    // slot.
    const std::size_t before = Hints().size();
    page->AutoFill();
    Step(2);
    std::size_t shortHints = 0;
    for (std::size_t i = before; i < Hints().size(); ++i) shortHints += Hints()[i] == "战利品不足";
    EXPECT_EQ(shortHints, 1u);
    Step(20);
    Finish(page->Submit());
    EXPECT_TRUE(Hinted("未选中战利品"));
    EXPECT_EQ(CallsOf("submitOrder"), 0u);
}

// Three slots at 20 pieces take 60: all 40 of 400001 for slots 0 and 1, and 20 of the 25 of 400002
// for slot 2, leaving 5. Each slot pays 50 coins, which makes 150.
TEST_F(RegimentSupplyPagesTest, ThreeSlotsPayOneHundredFiftyCoinsAndTakeSixtyPieces) {
    game::DataBridge::AddItem(400001, 40, false);
    game::DataBridge::AddItem(400002, 25, false);
    game::RegimentSupplyOrderPage* page = OrderPage();
    ASSERT_NE(page, nullptr);
    page->AutoFill();
    // Two entries for three filled slots, because the two slots of 400001 share one key.
    ASSERT_EQ(page->addedTrophyCounts().size(), 2u);
    const int coins = Held(409025);
    Step(20);
    Finish(page->Submit());
    ASSERT_EQ(CallsOf("submitOrder"), 1u);
    // The flags name just the slots filled here. Slots 3 and 4 are already taken by others in the
    // fetched state and still go out as false.
    EXPECT_NE(Calls("regiment").back().find(R"("trophySubmitteds":[true,true,true,false,false,false,false,false,false])"), std::string::npos);
    EXPECT_NE(Calls("regiment").back().find(R"("orderIds":[500102,500108,500001])"), std::string::npos);
    EXPECT_EQ(Held(400001), 0);
    EXPECT_EQ(Held(400002), 5);
    EXPECT_EQ(Held(409025), coins + 150);
    EXPECT_TRUE(Hinted("获得战团币 ×150"));
    EXPECT_TRUE(page->addedTrophyCounts().empty());
}

TEST_F(RegimentSupplyPagesTest, ARefusalWithOtherOrdersShowsThemAndKeepsTheTrophies) {
    game::DataBridge::AddItem(400001, 20, false);
    game::RegimentSupplyOrderPage* page = OrderPage();
    ASSERT_NE(page, nullptr);
    // A refusal that carries data: code 0 and a message, along with a new set of orders. Refused
    // takes only a message, so the reply is written out whole.
    submitReply = R"({"code":0,"msg":"订单已更新","data":{"orderIds":[500108,500001,500102],"nextDayOrderIds":[0,0,0],
        "trophySubmitteds":[false,false,false,false,false,false,false,false,false],"trophySubmitterIds":["","","","","","","","",""],
        "stocks":[],"purchased":false,"exchangeRecords":[]}})";
    page->FillTrophy(0);
    Step(20);
    Finish(page->Submit());
    EXPECT_TRUE(Hinted("订单已更新"));
    // The 20 pieces put into slot 0 were reserved locally, and a refused submission must not take
    // them from the warehouse.
    EXPECT_EQ(Held(400001), 20);
    EXPECT_EQ(RegimentPanel::regimentInfo->supplyInfo.orderIds, (std::array<int, 3>{500108, 500001, 500102}));
    // The page has to redraw from the new orders: 500108 now comes first, so slot 0 asks for that
    // order's first trophy, 400003, instead of 400001.
    EXPECT_EQ(page->m_RewardItems[0]->itemId(), 500108);
    EXPECT_EQ(page->m_TrophyItems[0]->itemId(), 400003);
}

// Each try changes one condition. A last refresh 4 seconds ago is refused and one 6 seconds ago is
// not; 199 badges are too few, while exactly 200 are enough and leave 0.
TEST_F(RegimentSupplyPagesTest, TheNextDayRefreshChecksRoleTimeAndBadges) {
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    auto* next = hub->ShowSubPanel<game::RegimentNextOrderPanel>();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo->supplyInfo.orderIds[0] != 0; }));
    Step(3);
    EXPECT_FALSE(next->m_RefreshButton->GetGameObject()->ActiveSelf());  // a member sees none
    EXPECT_EQ(next->m_TrophyItems[0]->status(), game::RegimentSupplyTrophyItem::INFO_ONLY);

    // The player now acts as the deputy. The click handler is called directly, so it does not
    // matter that the button was last drawn hidden for an ordinary member.
    RegimentPanel::selfMemberInfo = RegimentPanel::regimentInfo->members[1];
    // A reference into the shared regimentInfo, so the refresh times written through it are the
    // ones the panel reads.
    auto& held = RegimentPanel::regimentInfo->supplyInfo;
    held.lastRefreshTime = engine::Clock::UtcNow() - std::chrono::seconds(4);
    game::DataBridge::snowFoxBadge.SetValue(200);
    if (game::GameData::current) game::GameData::current->snowFoxBadge = 200;
    Step(20);
    Finish(next->OnRefreshButtonClick());
    EXPECT_TRUE(Hinted("订单已被刷新"));
    EXPECT_EQ(CallsOf("refreshNextOrder"), 0u);
    held.lastRefreshTime = engine::Clock::UtcNow() - std::chrono::seconds(6);
    // The time condition is met now, so the badges are what stops this try, and no request may be
    // sent.
    game::DataBridge::snowFoxBadge.SetValue(199);
    Step(20);
    Finish(next->OnRefreshButtonClick());
    EXPECT_TRUE(Hinted("雪狐徽章不足"));
    EXPECT_EQ(CallsOf("refreshNextOrder"), 0u);
    game::DataBridge::snowFoxBadge.SetValue(200);
    held.lastRefreshTime = engine::Clock::UtcNow() - std::chrono::seconds(6);
    Step(20);
    Finish(next->OnRefreshButtonClick());
    EXPECT_EQ(CallsOf("refreshNextOrder"), 1u);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    EXPECT_TRUE(Hinted("订单刷新成功"));
    // Draws the panel again under the deputy's role, which is what makes the button visible.
    next->Refresh();
    EXPECT_TRUE(next->m_RefreshButton->GetGameObject()->ActiveSelf());
}

// Starts with 100 coins, exactly the price of the limited row. An exchange of that row is
// therefore stopped by its stock alone, until the restock raises it.
TEST_F(RegimentSupplyPagesTest, TheWarehouseExchangesWithinStockAndCoins) {
    game::DataBridge::AddItem(409025, 100, false);
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    auto* alloc = hub->ShowSubPanel<game::RegimentSupplyAllocPanel>();
    ASSERT_NE(alloc, nullptr);
    // The order tab is the one in front, so the warehouse page has to be searched for among
    // inactive children too.
    auto* page = alloc->GetGameObject()->GetComponentInChildren<game::RegimentSupplyWarehousePage>(true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Until([] { return RegimentPanel::regimentInfo->supplyInfo.orderIds[0] != 0; }));
    Step(20);  // the order page's fetch is past the repeat guard, as a tap on the tab would be
    alloc->GetGameObject()->Find("Window/Pages/Tabs/WarehouseTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
    ASSERT_TRUE(page->GetGameObject()->ActiveInHierarchy());
    ASSERT_EQ(page->m_WarehouseItems.size(), 3u);
    // A price text shows that a row has received its data; the cells exist before that.
    ASSERT_TRUE(Until([&] { return !page->m_WarehouseItems[0]->m_PriceLabel->GetText().empty(); }));
    Step(20);
    auto* limited = page->m_WarehouseItems[0];
    auto* unlimited = page->m_WarehouseItems[1];
    EXPECT_FALSE(page->m_PurchaseButton->GetGameObject()->ActiveSelf());  // a member sees no restock
    EXPECT_EQ(limited->m_StockLabel->GetText(), "剩余库存 0");
    EXPECT_FALSE(unlimited->m_StockLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(limited->m_ItemCountLabel->GetGameObject()->ActiveSelf());  // a count of 1
    EXPECT_EQ(unlimited->m_ItemCountLabel->GetText(), "10");

    Step(20);

    Finish(limited->Exchange());
    EXPECT_TRUE(Hinted("库存数量不足"));
    EXPECT_EQ(CallsOf("exchange"), 0u);
    Step(20);
    // The price of 20 leaves 80 of the 100 coins. The stock entry is counted down even for an
    // unlimited row, which takes it from 0 to -1.
    Finish(unlimited->Exchange());  // stock 0 does not stop an unlimited row
    ASSERT_EQ(CallsOf("exchange"), 1u);
    EXPECT_EQ(Held(409025), 80);
    EXPECT_EQ(RegimentPanel::regimentInfo->supplyInfo.stocks[1], -1);
    // The price colours follow the new balance without a reload: 80 coins fall short of 150 and of
    // 100 but cover 20.
    EXPECT_EQ(page->m_WarehouseItems[2]->m_PriceLabel->GetColor(), game::RegimentSupplyWarehouseItem::SHORT_COLOR);
    EXPECT_EQ(limited->m_PriceLabel->GetColor(), game::RegimentSupplyWarehouseItem::SHORT_COLOR);
    EXPECT_EQ(unlimited->m_PriceLabel->GetColor(), engine::Color::White());

    // Coins equal to the price send the exchange; a deputy sees "已进货" disabled after the restock.
    RegimentPanel::selfMemberInfo = RegimentPanel::regimentInfo->members[1];
    // The answer replaces the stocks, giving the limited row 5, and sets purchased, which keeps
    // the button visible to a deputy but no longer clickable.
    purchased = R"({"orderIds":[500102,500108,500001],"nextDayOrderIds":[0,0,0],"stocks":[5,0],"purchased":true,"exchangeRecords":[]})";
    Step(20);
    Finish(page->Purchase());
    EXPECT_TRUE(Hinted("进货成功"));
    EXPECT_EQ(limited->m_StockLabel->GetText(), "剩余库存 5");
    EXPECT_TRUE(page->m_PurchaseButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->m_PurchaseButton->IsInteractable());
    EXPECT_EQ(page->m_PurchaseText->GetText(), "已进货");
    // From 80 down to 20, then up to 100, the exact price of the limited row, so the check must
    // accept a balance equal to the price.
    game::DataBridge::RemoveItem(409025, 60, false);
    game::DataBridge::AddItem(409025, 80, false);  // exactly 100
    Step(20);
    Finish(limited->Exchange());
    EXPECT_EQ(CallsOf("exchange"), 2u);
    // The exchange answer carries no stocks, so the step from 5 to 4 is counted on the client.
    EXPECT_EQ(limited->m_StockLabel->GetText(), "剩余库存 4");
    EXPECT_EQ(Held(409025), 0);
}

// The answer lists the records oldest first and the cells must show them the other way round.
// Index 9 is beyond the three warehouse rows and has to give an error text instead of a failed
// lookup.
TEST_F(RegimentSupplyPagesTest, RecordsReadNewestFirstInTheDevicesOffset) {
    // Set before the panel opens, since the times are formatted for this offset. One hour turns
    // 23:30 on the 24th into 00:30 on the 25th, so the date has to move along with the hour.
    engine::Clock::SetLocalOffsetMinutes(60);
    records = R"([{"date":"2026-12-24T10:05:00+00:00","commanderName":"甲","supplyIndex":0},
                  {"date":"2026-12-24T23:30:00+00:00","commanderName":"乙","supplyIndex":1},
                  {"date":"2026-12-25T01:00:00+00:00","commanderName":"丙","supplyIndex":9}])";
    RegimentPanel* hub = Open<RegimentPanel>();
    ASSERT_NE(hub, nullptr);
    auto* panel = hub->ShowSubPanel<game::RegimentSupplyExchangeRecordPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Until([] { return !RegimentPanel::regimentInfo->supplyInfo.exchangeRecords.empty(); }));
    Step(3);
    const auto& cells = panel->m_ScrollRect->cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(panel->m_EmptyHintLabel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cells[0]->m_SupplyLabel->GetText(), "物资数据错误");
    EXPECT_EQ(cells[1]->m_TimeLabel->GetText(), "2026.12.25 00:30");
    EXPECT_EQ(cells[1]->m_CommanderLabel->GetText(), "乙");
    // Row 1 gives ten pieces, so a multiplier follows the coloured name.
    EXPECT_NE(cells[1]->m_SupplyLabel->GetText().find("</color>×10"), std::string::npos);
    const std::string single = cells[2]->m_SupplyLabel->GetText();
    // rfind from position 0 tests the start of the text. Row 0 gives a single piece, so the text
    // has to end with the eight characters of the closing colour tag and show no multiplier.
    EXPECT_EQ(single.rfind("<color=#", 0), 0u);
    EXPECT_EQ(single.substr(single.size() - 8), "</color>");
    // The stored list is reordered as well, not just the cells drawn from it.
    EXPECT_EQ(RegimentPanel::regimentInfo->supplyInfo.exchangeRecords.front().commanderName, "丙");
    // The offset belongs to the global clock, so it is put back to zero for the tests that follow.
    engine::Clock::SetLocalOffsetMinutes(0);
}

}  // namespace
