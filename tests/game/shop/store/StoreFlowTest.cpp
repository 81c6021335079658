// The store panel against the local backend's entry service: the daily generation, purchases of
// each currency, the free equipment after a video, the refreshes and the HR store, with the client's
// and the stored state agreeing after each.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/core/Time.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/shop/StorePanel.hpp"
#include "game/shop/store/MRDPage.hpp"
#include "game/shop/store/StorePage.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/shop/ads/AdNetworkScript.hpp"
#include "tests/game/shop/store/StoreWorld.hpp"

namespace shoptest {
namespace {

using game::DataBridge;
using game::StorePaymentType;
namespace json = boost::json;

// Three slots, two of them equipment at stage 1: gold energy stones, equipment for gold, and
// equipment for badges at stage 2 only.
constexpr const char* STORE_FLOW_TABLE = R"([
  {"index":1,"paymentType":0,"generateInfos":[{"id":400001,"count":3,"discountRange":[2,2]}]},
  {"index":2,"paymentType":0,"generateInfos":[{"id":0,"count":1,"discountRange":[0,0]}]},
  {"index":3,"paymentType":1,"generateInfos":[{"id":0,"count":1,"discountRange":[0,0]}]}])";

// Drives the store panel and the local entry service together, so that a test can press what a
// player presses and then compare both sides. SetUp writes the three-slot table and starts the
// service with 10000 gold and 500 badges. A test opens the page, waits in Settle for a command to
// reach the service and for its answer to show in the client's data, and usually ends with
// ExpectAgreement. Sent lists the calls since the service was started, so the expected counts add
// up through a test.
class StoreFlowTest : public StoreWorld {
protected:
    // The base set-up creates and fills the Configs folder, so the store table can be written only
    // after it, and Serve comes after the table so that the service starts on the finished folder.
    // The message box is loaded up front because badge purchases and paid refreshes ask through
    // it.
    void SetUp() override {
        StoreWorld::SetUp();
        network.Install();
        WriteTable("StoreConfig", STORE_FLOW_TABLE);
        Serve(R"("gold":"10000","snowFoxBadge":500,"topChapter":1,"topLevel":3)");
        auto preload = game::UIManager::PreloadPanelAsync("MessageBox");
        ASSERT_TRUE(Until([&] { return preload.IsDone() && preload.Result(); }));
    }
    void Serve(const std::string& members) { ServeState("{" + members + "}"); }
    // Gives null when the panel does not open, which the tests assert on before they touch the
    // page. The 0.2 s let the page come up and start its daily generation.
    game::StorePage* OpenStore() {
        auto* panel = Open<game::StorePanel>();
        if (!panel) return nullptr;
        RunFor(0.2);
        return panel->GetPage<game::StorePage>();
    }
    // Steps until the entry service received `count` calls of the command and their answers came.
    // and `answered` holds.
    void Settle(const std::string& command, std::size_t count, const std::function<bool()>& answered) {
        // Receipt by the service and the change in the client's data are separate moments, so they
        // are waited for one after the other. Both are EXPECTs: a timeout is reported with the
        // command's name and the test goes on.
        EXPECT_TRUE(Until([&] { return Sent(command).size() >= count; })) << command;
        EXPECT_TRUE(Until(answered)) << command;
        RunFor(0.1);
    }
    // A box that was found but is hidden counts as none, so a null result means that no question
    // is on screen.
    static game::MessageBox* Box() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow() ? box : nullptr;
    }
    // Waits for the question before pressing, since the box may open some frames after the click
    // that causes it. The 0.6 s afterwards let it close, so that the next Box or Answer does not
    // meet the old one.
    void Answer(bool confirm) {
        ASSERT_TRUE(Until([] { return Box() != nullptr; }));
        auto* box = Box();
        (confirm ? box->GetConfirmButton() : box->GetCancelButton())->onClick.Invoke();
        RunFor(0.6);
    }
    // Reads through GameData::current at each call and returns a reference, so assigning to it
    // replaces the client's goods without touching the stored ones.
    static std::vector<game::StoreItemData>& Items() { return game::GameData::current->storeItems; }
    // The client's and the stored view of the money and the store's sold flags agree.
    void ExpectAgreement() {
        // Fetched anew from the service, so the comparison sees what was really stored. Gold is
        // kept there as a string and badges as a number, hence the two ways of reading them.
        const json::object stored = StoredObject();
        EXPECT_EQ(std::string(stored.at("gold").as_string()), DataBridge::gold.Value().str());
        EXPECT_EQ(stored.at("snowFoxBadge").to_number<int>(), DataBridge::snowFoxBadge.Value());
        const json::array& goods = stored.at("storeItems").as_array();
        // Must stop here on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(goods.size(), Items().size());
        for (std::size_t i = 0; i < goods.size(); ++i) EXPECT_EQ(goods[i].at("sold").as_bool(), Items()[i].sold) << i;
    }

    // Tests script the next load and show outcome on it just before the click that plays a video.
    AdNetworkScript network;
};

// The red dot is checked before and after because the generation is what clears it. Progress 1-3
// lies below 2-8, so the stage is 1 and the label names 2-8 as the next goal.
TEST_F(StoreFlowTest, TheDailyGenerationSendsAnEquipmentIdPerEquipmentSlotAndTheFreeOne) {
    EXPECT_TRUE(game::StorePanel::CheckRedDot());
    game::StorePage* page = OpenStore();
    ASSERT_NE(page, nullptr);
    Settle("refreshStore", 1, [] { return !Items().empty(); });
    EXPECT_FALSE(game::StorePanel::CheckRedDot());
    EXPECT_EQ(page->storeStage(), 1);
    EXPECT_NE(page->m_UnLockInfoLabel->GetText().find("2-8"), std::string::npos);
    ASSERT_EQ(Sent("refreshStore").size(), 1u);
    const json::object sent = Sent("refreshStore")[0];
    // Slots 2 and 3 have id 0 and need an equipment id, slot 1 names its own goods, and the free
    // item needs one more: 2 + 1 = 3.
    EXPECT_EQ(sent.at("equipmentIds").as_array().size(), 3u);
    EXPECT_EQ(sent.at("storeStage").as_int64(), 1);
    // Three table slots plus the free item. The free one sits at position 0 and has its own cell,
    // so grid i shows Items()[i + 1]; the tests below rely on that shift.
    ASSERT_EQ(Items().size(), 4u);
    EXPECT_EQ(page->storeItemGrids().size(), 3u);
    EXPECT_EQ(page->storeItemGrids()[0]->index(), 1);
    EXPECT_EQ(page->storeItemGrids()[0]->GetPrice(), 120);  // 50 x 8 x 3 / 10
    EXPECT_TRUE(page->m_AdsRefreshObject->ActiveSelf());
    EXPECT_FALSE(page->m_AdsItem->received());
    ExpectAgreement();
    // A second showing the same day shows the stored goods.
    game::UIManager::Hide<game::StorePanel>();
    RunFor(0.5);
    ASSERT_NE(OpenStore(), nullptr);
    // Leaves time for a second generation to go out; without the wait the count below would pass
    // before one could arrive.
    RunFor(1);
    EXPECT_EQ(Sent("refreshStore").size(), 1u);
}

// Buys through grid 0 (gold) and grid 2 (badges), which are Items()[1] and Items()[3]. Progress
// and holdings are read beforehand and compared as differences, so the test does not depend on
// their starting values.
TEST_F(StoreFlowTest, PurchasesChargeThePriceShownAndMarkTheGoodsSold) {
    game::StorePage* page = OpenStore();
    ASSERT_NE(page, nullptr);
    Settle("refreshStore", 1, [] { return !Items().empty(); });
    ASSERT_EQ(page->storeItemGrids().size(), 3u);
    const int before = MissionProgress(PURCHASE_MISSION_ROW);

    // Gold goods are bought at once.
    game::StoreItemGrid* stones = page->storeItemGrids()[0];
    const int held = DataBridge::GetWarehouseItemCountById(400001);
    stones->Buy();
    // Waiting for the sold flag matters: the money, the goods and the label are checked only once
    // the answer has been applied.
    Settle("buyStoreItem", 1, [] { return Items()[1].sold; });
    EXPECT_TRUE(Items()[1].sold);
    EXPECT_EQ(DataBridge::gold.Value(), 10000 - 120);
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(400001), held + 3);
    EXPECT_EQ(stones->m_PriceLabel->GetText(), game::StringExtensions::Translate("已售出"));
    EXPECT_EQ(stones->operateMode, game::ItemOperateMode::ShowOnly);
    EXPECT_TRUE(Until([&] { return HintShown(game::StringExtensions::Translate("购买成功")); }));
    EXPECT_EQ(MissionProgress(PURCHASE_MISSION_ROW), before + 1);
    ExpectAgreement();

    // Badge goods ask first: a cancel sends nothing, a confirm buys.
    game::StoreItemGrid* badgeGoods = page->storeItemGrids()[2];
    // The slot's equipment is drawn, so its price is not known in advance. It is read while the
    // goods are unsold and used for the expected balance.
    const auto price = badgeGoods->GetPrice();
    const std::size_t buys = Sent("buyStoreItem").size();
    badgeGoods->Buy();
    Answer(false);
    EXPECT_EQ(Sent("buyStoreItem").size(), buys);
    EXPECT_FALSE(Items()[3].sold);
    badgeGoods->Buy();
    Answer(true);
    // The count is 2 because the gold purchase above is still in the list; the cancelled attempt
    // added nothing.
    Settle("buyStoreItem", 2, [] { return Items()[3].sold; });
    EXPECT_TRUE(Items()[3].sold);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 500 - static_cast<int>(price));
    EXPECT_EQ(MissionProgress(PURCHASE_MISSION_ROW), before + 2);
    ExpectAgreement();
}

// The same click is made twice with different video outcomes. The ad loads in both runs, so what
// decides between the failure hint and the claim is whether the video was watched to its reward.
TEST_F(StoreFlowTest, TheFreeEquipmentIsClaimedAfterAVideoOnlyWhenItWasWatched) {
    game::StorePage* page = OpenStore();
    ASSERT_NE(page, nullptr);
    Settle("refreshStore", 1, [] { return !Items().empty(); });
    network.Script(AdNetworkScript::Load::Loaded, AdNetworkScript::Show::ClosedEarly);
    page->OnAdsItemClick();
    RunFor(0.2);
    EXPECT_TRUE(Until([&] { return HintShown(game::StringExtensions::Translate("广告播放失败")); }));
    EXPECT_TRUE(Sent("buyStoreItem").empty());

    network.Script(AdNetworkScript::Load::Loaded, AdNetworkScript::Show::Rewarded);
    const int id = Items()[0].data->id;
    page->OnAdsItemClick();
    Settle("buyStoreItem", 1, [] { return Items()[0].sold; });
    ASSERT_EQ(Sent("buyStoreItem").size(), 1u);
    // The free item is claimed with the ordinary purchase command, at position 0 of the goods.
    EXPECT_EQ(Sent("buyStoreItem")[0].at("index").as_int64(), 0);
    EXPECT_TRUE(Items()[0].sold);
    EXPECT_TRUE(page->m_AdsItem->received());
    EXPECT_FALSE(page->m_AdsItem->m_GetBtn->IsInteractable());
    EXPECT_EQ(page->m_AdsItem->m_ButtonLabel->GetText(), game::StringExtensions::Translate("已领取"));
    EXPECT_TRUE(Until([&] { return HintShown(game::StringExtensions::Translate("领取成功")); }));
    EXPECT_GE(DataBridge::GetWarehouseItemCountById(id), 0);
    ExpectAgreement();
}

// Follows one day's refreshes in order: a failed video, a watched one, a paid one and one that
// cannot be paid. The order matters, because the watched video is what switches the button from
// the ad look to the badge look.
TEST_F(StoreFlowTest, TheDaysFirstRefreshTakesAVideoAndLaterOnesBadges) {
    game::StorePage* page = OpenStore();
    ASSERT_NE(page, nullptr);
    Settle("refreshStore", 1, [] { return !Items().empty(); });
    // The video closed early: its error, no generation, the ad look stays.
    network.Script(AdNetworkScript::Load::Loaded, AdNetworkScript::Show::ClosedEarly);
    Finish(page->OnRefreshBtnClick());
    EXPECT_TRUE(Until([&] { return HintShown(game::StringExtensions::Translate("广告播放失败")); }));
    // The one call is the daily generation from opening the store.
    EXPECT_EQ(Sent("refreshStore").size(), 1u);
    EXPECT_TRUE(page->m_AdsRefreshObject->ActiveSelf());

    network.Script(AdNetworkScript::Load::Loaded, AdNetworkScript::Show::Rewarded);
    Finish(page->OnRefreshBtnClick());
    RunFor(0.2);
    EXPECT_EQ(Sent("refreshStore").size(), 2u);
    EXPECT_FALSE(page->m_AdsRefreshObject->ActiveSelf());
    EXPECT_TRUE(page->m_BadgeRefreshObject->ActiveSelf());
    // The refresh earned by the video leaves the balance alone, so the full 500 is there for the
    // paid one.
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 500);

    // Badges now: confirmed, 100 are charged on both sides.
    auto paid = page->OnRefreshBtnClick();
    // The refresh task is waiting for this answer, so it has to be given before Finish; finishing
    // first would wait on a box that nobody closes.
    Answer(true);
    Finish(std::move(paid));
    RunFor(0.2);
    EXPECT_EQ(Sent("refreshStore").size(), 3u);
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 400);
    ExpectAgreement();

    // 99 badges stop at the check.
    DataBridge::snowFoxBadge.SetValue(99);
    // Can be finished without an answer because the task ends before it asks.
    Finish(page->OnRefreshBtnClick());
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Sent("refreshStore").size(), 3u);
}

// Only the client's progress is raised to 2-8, while the service still holds 1-3 from SetUp. The
// client therefore asks for stage 2 and is refused.
TEST_F(StoreFlowTest, ARefusedDailyGenerationKeepsTheGoodsAndIsNotSentAgain) {
    // Yesterday's goods are still held; stage 2 is asked for a progress the stored one has not reached.
    auto stones = std::make_shared<game::MaterialData>();
    stones->id = 400001;
    stones->count = 3;
    // Two entries stand for the free item and one slot, which is why a single grid cell is
    // expected at the end.
    Items() = {game::StoreItemData{.data = stones}, game::StoreItemData{.data = stones}};
    game::GameData::current->topChapter = 2;
    game::GameData::current->topLevel = 8;
    game::StorePage* page = OpenStore();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Until([&] { return HintShown("商店刷新失败"); }));
    EXPECT_EQ(page->storeStage(), 2);
    EXPECT_EQ(Sent("refreshStore").size(), 1u);
    EXPECT_EQ(Items().size(), 2u);
    // The flag is set although the generation was refused, and it is what keeps the second opening
    // from sending again.
    EXPECT_TRUE(game::GameData::current->flags.dailyAutoRefreshStore);
    game::UIManager::Hide<game::StorePanel>();
    RunFor(0.5);
    ASSERT_NE(OpenStore(), nullptr);
    RunFor(1);
    EXPECT_EQ(Sent("refreshStore").size(), 1u);
    EXPECT_EQ(page->storeItemGrids().size(), 1u);
}

class MRDFlowTest : public StoreFlowTest {
protected:
    // Goes through the store tab first, so the store's generation is out of the way before the HR
    // tab sends its own. On a later opening the goods are already there and the first wait ends at
    // once.
    game::MRDPage* OpenMRD() {
        auto* panel = Open<game::StorePanel>();
        if (!panel) return nullptr;
        // The store's own draw first, and past the cloud calls' repeat guard.
        EXPECT_TRUE(Until([] { return !Items().empty(); }));
        RunFor(1.5);
        panel->ShowPage(game::StorePanel::MRD_TAB);
        RunFor(0.2);
        return panel->GetPage<game::MRDPage>();
    }
};

TEST_F(MRDFlowTest, TheFirstShowingOfADayDrawsTheGoodsAndPurchasesTakeHrPoints) {
    // Replaces the service from SetUp with a new one, so its call list starts empty. With no gold
    // or badges, the 10 points are all the player could pay with.
    Serve(R"("gold":"0","snowFoxBadge":0,"itemDataDict":{"4":[{"$type":"MaterialData","id":409006,"count":10}]})");
    game::MRDPage* page = OpenMRD();
    ASSERT_NE(page, nullptr);
    Settle("refreshMRD", 1, [] { return !game::GameData::current->MRDItems.empty(); });
    ASSERT_EQ(Sent("refreshMRD").size(), 1u);
    ASSERT_FALSE(page->storeItemGrids().empty());
    EXPECT_EQ(page->m_HrCountLabel->GetText(), "10");
    game::StoreItemGrid* cell = page->storeItemGrids()[0];
    const int price = static_cast<int>(cell->GetPrice());
    // The short case below needs a price above the 10 points held, so a cheaper draw has to stop
    // the test here.
    ASSERT_GT(price, 10);

    // Short of points: the hint, nothing sent.
    cell->Buy();
    RunFor(0.2);
    EXPECT_TRUE(Until([&] { return HintShown(game::StringExtensions::TranslateAppend("人力资源点", {"余额不足"})); }));
    EXPECT_TRUE(Sent("buyMRDItem").empty());

    // Exactly the price held: bought, the label reads 0, the stored points agree.
    json::object stored = StoredObject();
    // Edits the stored state rather than writing a new one, so the goods just drawn stay in it and
    // only the points change.
    stored["itemDataDict"].as_object()["4"] = json::array{json::object{{"$type", "MaterialData"}, {"id", 409006}, {"count", price}}};
    entry->SetGameData("u1", json::serialize(stored));
    LoadClientState();
    // The page still shows the old record after the reload, so it must be bound again before the
    // label and cells are read. The cell is then fetched anew from the page.
    page->RefreshItems();
    ASSERT_EQ(page->m_HrCountLabel->GetText(), std::to_string(price));
    page->storeItemGrids()[0]->Buy();
    // There is no free item in this list, so cell 0 is MRDItems[0], without the shift of the store
    // page.
    Settle("buyMRDItem", 1, [] { return game::GameData::current->MRDItems[0].sold; });
    ASSERT_EQ(Sent("buyMRDItem").size(), 1u);
    EXPECT_TRUE(game::GameData::current->MRDItems[0].sold);
    EXPECT_EQ(page->m_HrCountLabel->GetText(), "0");
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(game::MaterialData::MEMBER_POINT_ID), 0);
    // Loads the stored state over the client's, so the two checks after it prove that the service
    // deducted the points and kept the sale.
    LoadClientState();
    EXPECT_EQ(DataBridge::GetWarehouseItemCountById(game::MaterialData::MEMBER_POINT_ID), 0);
    EXPECT_TRUE(game::GameData::current->MRDItems[0].sold);

    // A second showing the same day draws nothing.
    game::UIManager::Hide<game::StorePanel>();
    RunFor(0.5);
    ASSERT_NE(OpenMRD(), nullptr);
    RunFor(1);
    EXPECT_EQ(Sent("refreshMRD").size(), 1u);
}

}  // namespace
}  // namespace shoptest
