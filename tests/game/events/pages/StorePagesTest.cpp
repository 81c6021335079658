// The store pages in their panels against the local backend: the goods cells' limits and
// purchases, the shortage check, refusals, the dates, the packages, the centre's offered goods and
// reward response, the SOA package page and the goods toggle of TA03.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

// The number as the labels write it, wrapped in the highlight colour, for building expected texts.
std::string PagesGold(int n) { return game::StringExtensions::Colorful(std::to_string(n), game::ColorDefine::SKILL_COLOR); }

// Puts a scripted backend behind the store pages. SetUp writes the tables and one handler for two
// commands, ReplyToPurchases changes what a purchase gets back, and Purchases reads the sent
// requests, so a test can check both what the page shows and what it sent.
class StorePagesTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("MaterialData", R"([{"id": 409018, "name": "助战积分", "rarity": 3}, {"id": 409001, "name": "招募券", "rarity": 4},
            {"id": 409037, "name": "迷雾之瓶", "rarity": 3}, {"id": 409042, "name": "活动券", "rarity": 3}])");
        // Row 0 can be bought three times at 100, row 1 has limitCount 0 and so no limit. The
        // tests rely on these prices when they work out the currency left.
        WriteTable("TA01StoreConfig", R"([{"index": 0, "goods": {"rewardType": 4, "itemId": 409001, "count": 1}, "price": 100, "limitCount": 3},
            {"index": 1, "goods": {"rewardType": 4, "itemId": 409001, "count": 2}, "price": 50, "limitCount": 0}])");
        // The second package names a product that the price table below doesn't hold, which gives
        // the case of a package without a price text.
        WriteTable("TA01PackageConfig", R"([{"index": 0, "name": "每日助战礼包", "purchaseId": "p6", "goods": [{"rewardType": 0, "count": 100},
            {"rewardType": 4, "itemId": 409001, "count": 2}], "price": 6, "limitCount": 3, "isDaily": true},
            {"index": 1, "name": "助战补给", "purchaseId": "none", "goods": [], "price": 30, "limitCount": 0}])");
        WriteTable("ProductPriceConfig", R"([{"productId": "p6", "priceText": "¥6"}])");
        for (const char* command : {"timedActivity01", "center"})
            Answer("activity", command, [this](const backend::CallContext& c) {
                // The same command carries several operations. A duration request gets the event's
                // dates, read from start and end at the time of the call, so a test may change
                // them before it opens the panel. Whatever else arrives gets the purchase reply.
                if (c.params.find("\"fetchDuration\"") != std::string::npos)
                    return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                              end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
                // The handler and the test body share the reply, so both take the lock. The
                // returned copy is made before the lock is released.
                std::lock_guard lock(m_BuyMutex);
                return m_BuyReply;
            });
    }
    void ReplyToPurchases(std::string reply) {
        std::lock_guard lock(m_BuyMutex);
        m_BuyReply = std::move(reply);
    }
    std::vector<std::string> Purchases(const std::string& command) const {
        std::vector<std::string> out;
        // The log of a command also holds its duration requests, so only those naming the purchase
        // operation are kept.
        for (const std::string& p : Calls(command))
            if (p.find("\"buyStoreItem\"") != std::string::npos) out.push_back(p);
        return out;
    }
    // The TA01 panel opened from its entry on the store tab; its page once its cells are made.
    game::TA01StorePage* OpenTA01Store(const eventtest::DateTime& now = eventtest::EVENT_START + eventtest::EVENT_DAY) {
        // Records and currency that the cells should show at once must be set before this helper
        // is called, since it returns only after the cells are made.
        LoadEntries(now);
        entries->FindChild("TimedActivity01Entry")->GetComponent<engine::Button>()->onClick.Invoke();
        // ASSERT can't be used in a function that returns a value, so failures are recorded with
        // EXPECT and the caller has to check the result for null.
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow("TimedActivity01Panel"); }));
        auto* panel = game::UIManager::FindPanel<game::TimedActivity01Panel>();
        if (!panel) return nullptr;
        panel->GetGameObject()->Find("Window/Pages/Tabs/StoreTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
        engine::GameObject* go = panel->GetGameObject()->Find("Window/Pages/TA01StorePage");
        auto* page = go ? go->GetComponent<game::TA01StorePage>() : nullptr;
        // The cells appear some time after the page does. Waiting for both lists to hold two lets
        // the tests index storeItems and packageItems directly; the null test covers a page that
        // wasn't found.
        EXPECT_TRUE(Until([page] { return page && page->storeItems().size() == 2 && page->packageItems().size() == 2; }));
        return page;
    }
    static engine::GameObject* Child(engine::Component* cell, const char* name) { return cell->GetGameObject()->FindChild(name); }
    static std::string Text(engine::Component* cell, const char* name) {
        engine::GameObject* go = Child(cell, name);
        // A missing or inactive label gives "(hidden)", which keeps it apart from a visible label
        // with empty text, as a package without a price has.
        return go && go->ActiveSelf() ? go->GetComponent<engine::TextBase>()->GetText() : "(hidden)";
    }
    static bool Buyable(engine::Component* cell) {
        return Child(cell, "BuyButton")->GetComponent<engine::Button>()->Interactable();
    }
    static bool SoldOut(engine::Component* cell) { return Child(cell, "SoldOutFlag")->ActiveSelf(); }
    // The toast of `text`, shown at `level`.
    static bool Toast(const std::string& text, game::HintLevel level) {
        auto* panel = game::UIManager::FindPanel<game::HintMessagePanel>();
        if (!panel) return false;
        // Inactive toasts are passed over, so an old message can't match. The first active toast
        // with this text decides, and its colour must be that of the level: the right words at the
        // wrong level return false.
        for (const auto& item : panel->MsgItems())
            if (item && item->GetGameObject()->ActiveSelf() && item->contentLabel && item->contentLabel->GetText() == text)
                return item->contentLabel->GetColor() == panel->GetTextColorByHintLevel(level);
        return false;
    }
    // Past the cloud client's repeat guard of 200 ms.
    static void Later() { engine::Clock::Advance(1); }
    // Looks up the current record at each call. Indexing with [] would insert a missing key as 0,
    // so the tests use contains or at where the absence of a key matters.
    static std::map<int, int>& TA01Counts() { return game::GameData::current->TA01Data.storeBoughtCountDict; }
    static constexpr const char* ONE_TICKET = R"([{"$type": "MaterialData", "id": 409001, "count": 1}])";

private:
    std::mutex m_BuyMutex;
    // Unless a test sets another reply, a purchase is accepted with an empty item list. Read and
    // written only under the mutex.
    std::string m_BuyReply = Ok("[]");
};

TEST_F(StorePagesTest, ALimitedRowCountsDownToSoldOutAndAnUnlimitedOneNeverSellsOut) {
    game::DataBridge::AddItem(game::TimedActivity01Panel::HELP_POINT, 300, false);
    // Two of the three allowed are already bought, so one purchase takes row 0 to its limit.
    TA01Counts()[0] = 2;
    game::TA01StorePage* page = OpenTA01Store();
    ASSERT_NE(page, nullptr);
    game::TA01StoreItem* limited = page->storeItems()[0];
    game::TA01StoreItem* free = page->storeItems()[1];
    EXPECT_EQ(Text(limited, "LimitCountLabel"), "限购" + PagesGold(1) + "次");
    EXPECT_EQ(Text(limited, "PointLabel"), "100");
    EXPECT_TRUE(Buyable(limited));
    EXPECT_EQ(Text(free, "LimitCountLabel"), "(hidden)");
    EXPECT_EQ(free->boughtCount(), 0);
    // Drawing a row that was never bought must not add a zero entry to the record.
    EXPECT_FALSE(TA01Counts().contains(1));

    ReplyToPurchases(Ok(ONE_TICKET));
    Child(limited, "BuyButton")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    // The count reaches the limit of 3: the flag appears, the button goes off and the limit label
    // is hidden. The price of 100 leaves 200 of the 300 points.
    EXPECT_EQ(TA01Counts()[0], 3);
    EXPECT_TRUE(SoldOut(limited));
    EXPECT_FALSE(Buyable(limited));
    EXPECT_EQ(Text(limited, "LimitCountLabel"), "(hidden)");
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::TimedActivity01Panel::HELP_POINT), 200);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409001), 1);
    EXPECT_TRUE(Toast("获得 " + game::StringExtensions::Colorful("招募券", game::RarityItem::GetRarityColor(4)) + " ×1",
                      game::HintLevel::Info));
    ASSERT_EQ(Purchases("timedActivity01").size(), 1u);
    // The index sent is the row's own, and the request names neither price nor amount.
    EXPECT_NE(Purchases("timedActivity01")[0].find(R"("command":"timedActivity01","operation":"buyStoreItem","index":0)"),
              std::string::npos);
    // A sold-out row sends nothing more.
    Later();
    // Calls Buy directly, because the button is already off and a click would not show whether Buy
    // itself checks the limit. The clock was moved on first so that the repeat guard isn't what
    // stops the call.
    Finish(limited->Buy());
    EXPECT_EQ(Purchases("timedActivity01").size(), 1u);

    Later();
    Child(free, "BuyButton")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    // The unlimited row is counted as well, here under a new key, but the count never closes it.
    // Its price of 50 takes the points from 200 to 150.
    EXPECT_EQ(TA01Counts().at(1), 1);
    EXPECT_TRUE(Buyable(free));
    EXPECT_FALSE(SoldOut(free));
    EXPECT_EQ(Text(free, "LimitCountLabel"), "(hidden)");
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::TimedActivity01Panel::HELP_POINT), 150);
}

TEST_F(StorePagesTest, TheCurrencyMustReachThePriceAndARefusalChangesNothing) {
    game::TA01StorePage* page = OpenTA01Store();
    ASSERT_NE(page, nullptr);
    game::TA01StoreItem* cell = page->storeItems()[0];
    const int id = game::TimedActivity01Panel::HELP_POINT;

    // One point short of the price of 100: the check must fail in the client, with an error toast
    // and no request.
    game::DataBridge::AddItem(id, 99, false);
    Finish(cell->Buy());
    EXPECT_TRUE(Toast("助战积分数量不足", game::HintLevel::Error));
    EXPECT_TRUE(Purchases("timedActivity01").empty());

    game::DataBridge::AddItem(id, 1, false);  // exactly the price
    // With exactly 100 the request does go out, so the refusal is the backend's. Its message is
    // shown, and the points, the count and the label for three purchases must stay as they were.
    ReplyToPurchases(Refused("已达购买上限"));
    Finish(cell->Buy());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Purchases("timedActivity01").size(), 1u);
    EXPECT_TRUE(Toast("已达购买上限", game::HintLevel::Error));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(id), 100);
    EXPECT_FALSE(TA01Counts().contains(0));
    EXPECT_EQ(Text(cell, "LimitCountLabel"), "限购" + PagesGold(3) + "次");

    // Accepted without an item record: counted, and nothing shown, taken or added.
    ReplyToPurchases(Ok("[]"));
    // The refused attempt was just sent, so the clock has to move past the guard before the next
    // one.
    Later();
    Finish(cell->Buy());
    EXPECT_EQ(TA01Counts().at(0), 1);
    EXPECT_EQ(Text(cell, "LimitCountLabel"), "限购" + PagesGold(2) + "次");
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(id), 100);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409001), 0);
}

// One cell of class Cell bound to a row of price 10 without a limit, under the normal layer.
template <class Cell, class Config>
Cell* StoreCellOf(Config row) {
    // The price must be above zero: the shortage test gives the player no currency, and only a
    // price that can't be met reaches the toast.
    row.price = 10;
    Cell* cell = Cell::Create(game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    cell->SetConfig(std::make_shared<Config>(std::move(row)));
    return cell;
}

TEST_F(StorePagesTest, EachStoreToastsItsOwnShortageWithoutACall) {
    // The centre's cell needs more than a default row. It offers one of several goods by a choice
    // looked up at index - 1, so the row gets index 1 and a single goods entry.
    game::ActivityCenterStoreConfig center;
    center.index = 1;
    center.goods.resize(1);
    // Must be set before the cells below are built. Choice 0 for position 1 picks the row's only
    // entry; without it the cell would offer nothing and canBuy would be false.
    game::ActivityCenterPanel::storeIndexs = {0};
    const struct {
        game::EventStoreItemBase* cell;
        const char* message;
        int currency;
    } cases[] = {
        {StoreCellOf<game::TA01StoreItem>(game::TA01StoreConfig{}), "助战积分数量不足", 409018},
        {StoreCellOf<game::TA02StoreItem>(game::TA02StoreConfig{}), "永冻冰块数量不足", 409021},
        {StoreCellOf<game::TA03StoreItem>(game::TA03StoreConfig{}), "迷雾罗盘数量不足", 409037},
        {StoreCellOf<game::TA04StoreItem>(game::TA04StoreConfig{}), "道具数量不足", 409039},
        {StoreCellOf<game::ActivityCenterStoreItem>(center), "道具数量不足", 409042},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.cell->member().currencyId, c.currency);
        // Proves that neither the limit nor missing goods is the obstacle, so the toast that
        // follows can only be about the currency.
        ASSERT_TRUE(c.cell->canBuy());
        // Moves the clock between the purchases so that the guard can't swallow a later cell's
        // attempt.
        Later();
        Finish(c.cell->Buy());
        EXPECT_TRUE(Toast(c.message, game::HintLevel::Error));
    }
    for (const char* command : {"timedActivity01", "timedActivity02", "ta03", "ta04", "center"}) EXPECT_TRUE(Purchases(command).empty());
}

TEST_F(StorePagesTest, TheStoreDatesEndOnTheDayAfterTheEvent) {
    // The last argument is the offset in minutes: 480 is UTC+8, the same as the "+08:00" written
    // into the reply.
    start = engine::text::DateTime::FromDate(2027, 1, 25, 0, 0, 0, 0, 480);
    end = engine::text::DateTime::FromDate(2027, 1, 31, 23, 59, 59, 0, 480);
    Answer("activity", "timedActivity01", [this](const backend::CallContext&) {
        return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                  end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
    });
    game::TA01StorePage* page = OpenTA01Store(start + eventtest::EVENT_DAY);
    ASSERT_NE(page, nullptr);
    // The event ends on 31 January at 23:59:59 and the label names the day after, which here also
    // crosses into the next month.
    EXPECT_EQ(page->GetGameObject()->FindChild("TimeLabel")->GetComponent<engine::TextBase>()->GetText(), "1月25日-2月1日");
}

TEST_F(StorePagesTest, PackagesShowTheirPriceTextsAndLimits) {
    // One of three bought, so the daily label must say two are left.
    game::GameData::current->TA01Data.packageBoughtCountDict[0] = 1;
    game::TA01StorePage* page = OpenTA01Store();
    ASSERT_NE(page, nullptr);
    game::TA01PackageItem* daily = page->packageItems()[0];
    game::TA01PackageItem* open = page->packageItems()[1];
    EXPECT_EQ(Text(daily, "TitleLabel"), "每日助战礼包");
    EXPECT_EQ(Text(daily, "PriceLabel"), "¥6");
    EXPECT_EQ(Text(daily, "LimitCountLabel"), "每日限购" + PagesGold(2) + "次");
    EXPECT_EQ(daily->rewardItems().size(), 2u);
    EXPECT_TRUE(Buyable(daily));
    EXPECT_EQ(Text(open, "PriceLabel"), "");  // a product without a price text
    EXPECT_EQ(Text(open, "LimitCountLabel"), "(hidden)");
    // Neither the empty price text nor the empty goods list closes a package; only the limit does,
    // and this one has none.
    EXPECT_TRUE(Buyable(open));
    // Changes the record behind the cell's back. The cell follows only when Refresh reads the
    // count again, now 3 of 3.
    game::GameData::current->TA01Data.packageBoughtCountDict[0] = 3;
    daily->Refresh();
    EXPECT_TRUE(SoldOut(daily));
    EXPECT_FALSE(Buyable(daily));
    EXPECT_EQ(Text(daily, "LimitCountLabel"), "(hidden)");
}

TEST_F(StorePagesTest, TheCentreOffersThePeriodsChoiceAndShowsItsRewardResponse) {
    // Row 1 lists three alternatives of which the player is offered one; the third is 50 of the
    // badge currency. Its limit of 2 leaves one purchase after the first.
    WriteTable("ActivityCenterStoreConfig", R"([{"index": 1, "goods": [{"rewardType": 4, "itemId": 409001, "count": 1},
        {"rewardType": 4, "itemId": 409037, "count": 1}, {"rewardType": 1, "count": 50}], "price": 10, "limitCount": 2},
        {"index": 2, "goods": [{"rewardType": 4, "itemId": 409001, "count": 1}], "price": 10, "limitCount": 0},
        {"index": 3, "goods": [{"rewardType": 4, "itemId": 409001, "count": 1}], "price": 10, "limitCount": 0}])");
    // Position index - 1 holds the choice for a row. Row 1 reads choice 2 and offers its third
    // goods. Row 2 reads choice 4 but has a single entry, and row 3 has no position in the list.
    game::ActivityCenterPanel::storeIndexs = {2, 4};  // row 2's choice is past its goods, row 3 has none
    game::DataBridge::AddItem(game::ActivityCenterStorePage::ACTIVITY_TICKET, 15, false);
    const int badges = game::DataBridge::snowFoxBadge.Value();
    // Builds the page alone under the normal layer, without opening the centre's panel, so the
    // choices set above are the ones in use.
    engine::GameObject* go = engine::GameObject::CreateUI(
        "ActivityCenterStorePage", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    auto* page = go->AddComponent<game::ActivityCenterStorePage>();
    ASSERT_TRUE(Until([page] { return page->storeItems().size() == 3; }));
    game::ActivityCenterStoreItem* offered = page->storeItems()[0];
    // Reads the reward that the cell's own reward item holds; it is empty when the row offers
    // nothing.
    auto shown = [](engine::Component* cell) { return Child(cell, game::RewardItem::ADDRESS)->GetComponent<game::RewardItem>()->reward(); };
    ASSERT_TRUE(shown(offered).has_value());
    EXPECT_EQ(shown(offered)->rewardType, game::RewardType::雪狐徽章);
    // A row without an offer can't be bought, yet it isn't marked as sold out either: the two
    // states are separate.
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(shown(page->storeItems()[i]).has_value());
        EXPECT_FALSE(page->storeItems()[i]->canBuy());
        EXPECT_FALSE(Buyable(page->storeItems()[i]));
        EXPECT_FALSE(SoldOut(page->storeItems()[i]));
    }

    // The centre answers with an object of rewards and item data, not the plain item array that
    // the TA01 store gets.
    ReplyToPurchases(Ok(R"({"rewards": [{"rewardType": 1, "itemId": 0, "rarity": 0, "count": 50}], "itemDatas": []})"));
    Finish(offered->Buy());
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow("RewardPanel"); }));
    ASSERT_TRUE(Settle());
    auto* rewards = game::UIManager::FindPanel<game::RewardPanel>();
    // The panel being shown doesn't mean its cells exist yet, so the test waits before it reads
    // the first one.
    ASSERT_TRUE(Until([rewards] { return rewards->cells().size() == 1; }));
    EXPECT_EQ(rewards->cells()[0]->reward()->count, 50);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges + 50);
    // Fifteen tickets less the price of ten. The five left are too few for a second purchase,
    // which the end of the test uses.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::ActivityCenterStorePage::ACTIVITY_TICKET), 5);
    EXPECT_EQ(game::GameData::current->activityCenterData.storeBoughtCountDict.at(1), 1);
    EXPECT_EQ(Text(offered, "LimitCountLabel"), "限购" + PagesGold(1) + "次");
    ASSERT_EQ(Purchases("center").size(), 1u);
    // The index sent is the row's index 1, not the cell's position 0 in the list.
    EXPECT_NE(Purchases("center")[0].find(R"("command":"center","operation":"buyStoreItem","index":1)"), std::string::npos);
    // Five tickets left, ten the price.
    Later();
    // One purchase is still allowed by the limit, so the missing tickets alone stop this one.
    Finish(offered->Buy());
    EXPECT_TRUE(Toast("道具数量不足", game::HintLevel::Error));
    EXPECT_EQ(Purchases("center").size(), 1u);
}

TEST_F(StorePagesTest, TheSOAPageAndTheTravelPagesShowTheirPackages) {
    // Uses the product priced in SetUp, which is where the ¥6 checked below comes from.
    WriteTable("SOAPackageConfig", R"([{"index": 0, "name": "开服礼包", "purchaseId": "p6", "goods": [], "limitCount": 5}])");
    // Both goods are vehicles given without a rarity. Car 2 is in the car table and car 9 is not.
    WriteTable("TA03PackageConfig", R"([{"index": 0, "name": "远行礼包", "purchaseId": "p6",
        "goods": [{"rewardType": 8, "itemId": 2, "count": 1}, {"rewardType": 8, "itemId": 9, "count": 1}], "limitCount": 1}])");
    WriteTable("TA03StoreConfig", R"([{"index": 0, "goods": {"rewardType": 4, "itemId": 409001, "count": 1}, "price": 5, "limitCount": 0}])");
    WriteTable("CarConfig", R"([{"id": 1, "name": "越野车", "rarity": 4}, {"id": 2, "name": "装甲车", "rarity": 5}])");
    engine::GameObject* layer = game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
    // The tables have to be written before the pages are created, as the pages build their cells
    // from them.
    auto* soa = engine::GameObject::CreateUI("SOAPackageStorePage", layer)->AddComponent<game::SOAPackageStorePage>();
    auto* ta03 = engine::GameObject::CreateUI("TA03StorePage", layer)->AddComponent<game::TA03StorePage>();
    ASSERT_TRUE(Until([&] { return soa->storeItems().size() == 1 && ta03->packageItems().size() == 1; }));
    // This page has its own wording, with a colon and no 次 at the end.
    EXPECT_EQ(Text(soa->storeItems()[0], "LimitCountLabel"), "限购:" + PagesGold(5));
    EXPECT_EQ(Text(soa->storeItems()[0], "PriceLabel"), "¥6");

    const auto& goods = ta03->packageItems()[0]->rewardItems();
    ASSERT_EQ(goods.size(), 2u);
    // The 5 comes from the car table, since the goods row itself states none.
    EXPECT_EQ(goods[0]->reward()->rarity, 5);
    EXPECT_EQ(goods[1]->reward()->rarity, 0);  // no such car
    // The goods toggle shows the goods; the other one the packages.
    ASSERT_NE(ta03->storeToggle(), nullptr);
    EXPECT_TRUE(ta03->storeToggle()->IsOn());
    engine::GameObject* goodsList = ta03->GetGameObject()->FindChild("StoreItems");
    engine::GameObject* packageList = ta03->GetGameObject()->FindChild("PackageItems");
    EXPECT_TRUE(goodsList->ActiveSelf());
    EXPECT_FALSE(packageList->ActiveSelf());
    // Turning one toggle on is enough to swap the lists; the test never turns the other off.
    ta03->GetGameObject()->Find("StoreTabs/PackageToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_FALSE(goodsList->ActiveSelf());
    EXPECT_TRUE(packageList->ActiveSelf());
    ta03->storeToggle()->SetIsOn(true);
    EXPECT_TRUE(goodsList->ActiveSelf());
}

}  // namespace
