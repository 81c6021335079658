// The store's rules: the stage of a progress and its label, and the price of goods by currency.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/shop/store/StorePage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/shop/store/StoreWorld.hpp"

namespace shoptest {
namespace {

using game::StorePaymentType;

// Checks the store's rules without a running service: StageOf and UnlockInfoText for a progress,
// PriceOf for goods, and a single cell bound to one record after another. Goods builds records
// with hand-set prices, so the expected figures do not depend on the packaged tables. The edition
// flag is a global that the price test changes, so TearDown sets it back to false before the next
// test runs.
class StoreRulesTest : public StoreWorld {
protected:
    void TearDown() override {
        game::GlobalDefine::isBTServer = false;
        StoreWorld::TearDown();
    }
    // The prices are set on the item itself, one field for gold and one for badges; the payment
    // type decides which one counts. Discount is in tenths taken off, so 2 leaves 8/10 of the
    // price.
    static game::StoreItemData Goods(StorePaymentType type, int gold, int badge, int count, int discount) {
        auto item = std::make_shared<game::MaterialData>();
        item->id = 400001;
        item->buyPriceGold = gold;
        item->buyPriceBadge = badge;
        item->count = count;
        return game::StoreItemData{.data = item, .paymentType = type, .discount = discount, .sold = false};
    }
};

TEST_F(StoreRulesTest, TheStageFollowsTheClearedChapterAndLevel) {
    struct Case {
        int chapter, timeline, level, stage;
        std::string next;  // the pair still to clear, none at the last stage
    };
    // The rows sit on the borders: 2-7 is still stage 1 and 2-8 is already stage 2, so reaching
    // the named level is enough. The chapter outranks the level, as 7-9 stays below 8-1. The last
    // row passes 1 + 100 * 1 = 101 as the chapter, which lies beyond 8 and gives the last stage.
    for (const Case& c : {Case{2, 0, 7, 1, "2-8"}, Case{2, 0, 8, 2, "4-3"}, Case{1, 0, 0, 1, "2-8"}, Case{4, 0, 3, 3, "6-1"},
                          Case{7, 0, 9, 4, "8-1"}, Case{8, 0, 1, 5, ""}, Case{1, 1, 1, 5, ""}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level) + " timeline " + std::to_string(c.timeline));
        const int stage = game::StorePage::StageOf(c.chapter + 100 * c.timeline, c.level);
        EXPECT_EQ(stage, c.stage);
        const std::string label = game::StorePage::UnlockInfoText(stage);
        if (c.next.empty()) {
            EXPECT_EQ(label, game::StringExtensions::Translate("商品每日更新"));
        } else {
            EXPECT_NE(label.find(c.next), std::string::npos) << label;
            // Takes the first and last characters as digits, "2-8" giving 2 and 8. This holds
            // while both numbers of a pair have one digit.
            EXPECT_EQ(label, game::StringExtensions::TranslateFormat("通关X-X可引进更高级的商品", c.next.front() - '0',
                                                                     c.next.back() - '0'));
        }
    }
}

TEST_F(StoreRulesTest, PricesFollowTheCurrencyTheDiscountAndTheCount) {
    struct Case {
        StorePaymentType type;
        int gold, badge, count, discount;
        bool bt;
        int price;
    };
    // Gold multiplies price, count and remaining tenths: 1000 * 3 * 8 / 10 = 2400. HR points come
    // to five times the badge price (5 * 5 * 9 / 10 = 22.5, so 22) and 竞技币 to ten times (5 * 10 *
    // 9 / 10 = 45). Halves go to the even neighbour, so 3.5 rises to 4 while 10.5 falls to 10.
    // With the BT flag the badge row costs 500 instead of 10, whereas the HR row keeps its
    // formula: 6 * 2 * 5 = 60.
    for (const Case& c : {Case{StorePaymentType::金币, 1000, 0, 3, 2, false, 2400},
                          Case{StorePaymentType::金币, 1000, 0, 3, 6, false, 1200},
                          Case{StorePaymentType::金币, 1000, 0, 3, 0, false, 3000},
                          Case{StorePaymentType::雪狐徽章, 0, 5, 1, 1, false, 4},    // 4.5, halves to even
                          Case{StorePaymentType::雪狐徽章, 0, 5, 1, 3, false, 4},    // 3.5
                          Case{StorePaymentType::雪狐徽章, 0, 15, 1, 3, false, 10},  // 10.5
                          Case{StorePaymentType::雪狐徽章, 0, 15, 1, 3, true, 500},
                          Case{StorePaymentType::人力资源点, 0, 5, 1, 1, false, 22},  // 22.5
                          Case{StorePaymentType::人力资源点, 0, 6, 2, 0, true, 60},
                          Case{StorePaymentType::竞技币, 0, 5, 1, 1, false, 45},
                          Case{StorePaymentType::竞技币, 0, 5, 3, 0, false, 150}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " discount " + std::to_string(c.discount));
        // Set for each row, because PriceOf takes no edition argument and a value left by the
        // previous row would change the result.
        game::GlobalDefine::isBTServer = c.bt;
        EXPECT_EQ(game::StoreItemGrid::PriceOf(Goods(c.type, c.gold, c.badge, c.count, c.discount)), c.price);
    }
    // A record without goods costs nothing instead of failing.
    EXPECT_EQ(game::StoreItemGrid::PriceOf(game::StoreItemData{}), 0);
}

// One cell is bound four times in a row, as cells are reused: each InitData has to undo the look
// left by the one before.
TEST_F(StoreRulesTest, ACellShowsItsPriceCurrencyAndDiscountUntilSold) {
    auto* cell = game::ItemCellBase::Make<game::StoreItemGrid>(engine::GameObject::CreateUI("Goods"), "Cell");
    cell->InitData(2, Goods(StorePaymentType::金币, 1000, 0, 3, 2));
    EXPECT_EQ(cell->index(), 2);
    EXPECT_EQ(cell->m_PriceLabel->GetText(), "2400");
    EXPECT_EQ(cell->m_DiscountLabel->GetText(), "-20%!");
    EXPECT_TRUE(cell->m_DiscountLabel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cell->m_CurrencyIcon->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cell->m_BuyBtn->IsInteractable());
    EXPECT_EQ(cell->operateMode, game::ItemOperateMode::Store);
    // The price, label and button are ready when InitData returns; the icon's sprite is checked
    // after a short run because it arrives later.
    RunFor(0.2);
    EXPECT_EQ(cell->m_CurrencyIcon->Sprite(), "Icon_金币");

    game::StoreItemData sold = Goods(StorePaymentType::雪狐徽章, 0, 5, 1, 0);
    sold.sold = true;
    cell->InitData(3, sold);
    EXPECT_EQ(cell->m_PriceLabel->GetText(), game::StringExtensions::Translate("已售出"));
    EXPECT_FALSE(cell->m_DiscountLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cell->m_CurrencyIcon->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cell->m_BuyBtn->IsInteractable());
    EXPECT_FALSE(cell->m_IconBtn->IsInteractable());
    EXPECT_EQ(cell->operateMode, game::ItemOperateMode::ShowOnly);
    // Unsold goods bound again are for sale again.
    cell->InitData(3, Goods(StorePaymentType::雪狐徽章, 0, 5, 1, 0));
    EXPECT_EQ(cell->operateMode, game::ItemOperateMode::Store);
    // An empty record hides the whole cell, so a slot without goods takes no place on screen.
    cell->InitData(4, game::StoreItemData{});
    EXPECT_FALSE(cell->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace shoptest
