// The recharge rebates and the first-recharge gifts: tiers reached, claimed and refused against the
// local entry service, today's item and badge tiers, the plain gift's second click, and the "BT"
// daily gifts opening one calendar day after another at UTC+8.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/recharge/FirstRechargeGiftPanel.hpp"
#include "game/shop/recharge/RechargeRebatePanel.hpp"
#include "tests/game/shop/mall/MallWorld.hpp"

namespace {

using game::FirstRechargeGiftItem;
using game::FirstRechargeGiftPanelBT;
using game::RechargeBadgeRebatePage;
using game::RechargeCumulativePage;
using game::RechargeItemRebatePage;

// Covers the three rebate pages and both first-recharge gifts on the mall fixture. Amounts and
// flags are written to `data` before the panel opens, and ServeCurrent then copies them to the
// service, so a claim is judged there on its own state. Tests either tap and wait for the claim's
// effect, or change an amount and refresh the rows by hand. The daily gifts also depend on the
// clock, which the client and the service share.
class RechargeRebateTest : public malltest::MallWorld {
protected:
    game::RechargeRebatePanel* OpenRebates() {
        auto* panel = Open<game::RechargeRebatePanel>();
        RunFor(0.3);
        return panel;
    }
    // The same panel object must come back, so page and row pointers taken before the close can
    // still be used after it.
    void Reopen(game::RechargeRebatePanel* panel) {
        panel->HideSelf();
        RunFor(0.5);
        ASSERT_EQ(OpenRebates(), panel);
    }
};

TEST_F(RechargeRebateTest, ATierTheTotalEqualsIsClaimedOnceAndStaysClaimed) {
    data->statData.totalRecharge = 30;  // tier 2 exactly; tier 1 too
    ServeCurrent();
    EXPECT_TRUE(game::RechargeRebatePanel::CheckRedDot());
    auto* panel = OpenRebates();
    ASSERT_NE(panel, nullptr);
    auto* page = panel->GetPage<RechargeCumulativePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rebateItems().size(), 4u);
    game::RechargeRebateItem* tier1 = page->rebateItems()[0];
    game::RechargeRebateItem* tier2 = page->rebateItems()[1];
    EXPECT_EQ(tier2->m_TitleLabel->GetText(), "返利档位2");
    EXPECT_EQ(tier2->m_ProgressLabel->GetText(), "30/30");
    EXPECT_TRUE(tier2->canReceive());
    EXPECT_EQ(tier2->m_GetButtonLabel->GetText(), "领取奖励");
    EXPECT_FALSE(page->rebateItems()[2]->canReceive());
    EXPECT_EQ(page->rebateItems()[2]->m_GetButtonLabel->GetText(), "未达标");
    // The first tier is still unclaimed, so the page scrolls to row 0; once both reached tiers are
    // claimed the target is -1.
    EXPECT_EQ(page->scrollTarget(), 0);
    EXPECT_EQ(page->m_CurrentRechargeLabel->GetText(), "当前充值金额：30");

    // Both claimed: read "已领取" after a reopen; the dot ignores them.
    for (game::RechargeRebateItem* tier : {tier1, tier2}) {
        Tap(tier->m_GetButton->GetGameObject());
        // The tap only starts the claim; the row stops being claimable when it has gone through.
        ASSERT_TRUE(Until([&] { return !tier->canReceive(); }));
        RunFor(0.3);  // past the repeat guard
    }
    EXPECT_FALSE(game::RechargeRebatePanel::CheckRedDot());
    Reopen(panel);
    EXPECT_EQ(tier2->m_GetButtonLabel->GetText(), "已领取");
    EXPECT_FALSE(tier2->m_GetButton->IsInteractable());
    EXPECT_EQ(page->scrollTarget(), -1);
    EXPECT_EQ(boost::json::serialize(Stored().at("flags").at("rebateReceived")), "[1,2]");
    EXPECT_EQ(data->flags.rebateReceived, (std::vector<int>{1, 2}));
}

TEST_F(RechargeRebateTest, AFailedClaimKeepsTheRowClaimable) {
    data->statData.totalRecharge = 6;
    ServeCurrent();
    // The stored total is 5 while the client believes 6, so the row lets the tap through and the
    // refusal comes from the service.
    entry->SetGameData("u1", R"({"statData":{"totalRecharge":5}})");
    auto* panel = OpenRebates();
    ASSERT_NE(panel, nullptr);
    game::RechargeRebateItem* tier1 = panel->GetPage<RechargeCumulativePage>()->rebateItems()[0];
    ASSERT_TRUE(tier1->canReceive());
    Tap(tier1->m_GetButton->GetGameObject());
    ASSERT_TRUE(Until([&] { return HintShown("充值金额未达标"); }));
    // The client must mark nothing before the service accepts: row, button, list and dot all stay
    // as they were, and the player can try again.
    EXPECT_TRUE(tier1->canReceive());
    EXPECT_TRUE(tier1->m_GetButton->IsInteractable());
    EXPECT_TRUE(data->flags.rebateReceived.empty());
    EXPECT_TRUE(game::RechargeRebatePanel::CheckRedDot());
}

TEST_F(RechargeRebateTest, TodaysItemTiersReadReachedAndScrollToTheLastBelow) {
    // Rows at 6, 30 and 68.
    struct Case {
        int daily;
        int target;
        const char* second;
    } cases[] = {{0, -1, "未达标"}, {6, -1, "未达标"}, {30, 0, "已达标"}, {31, 1, "已达标"}, {100, 2, "已达标"}};
    // The target is the last row strictly below today's amount, or -1 if there is none. At 30 only
    // the row at 6 is below, giving index 0; at 31 the row at 30 is too, giving 1.
    for (const Case& c : cases)
        EXPECT_EQ(RechargeItemRebatePage::ScrollTargetOf(RechargeItemRebatePage::rebateConfigs(), c.daily), c.target) << c.daily;
    data->statData.dailyRecharge = 30;
    auto* panel = OpenRebates();
    ASSERT_NE(panel, nullptr);
    // The qualified name picks the base class's ShowPage; index 1 is the item rebates page.
    panel->UIPanelBaseWithExtra::ShowPage(1);
    RunFor(0.2);
    auto* page = panel->GetPage<RechargeItemRebatePage>();
    ASSERT_EQ(page->rebateItems().size(), 3u);
    // Reaching a row and scrolling to it compare differently: 30 of 30 is reached, yet that row is
    // not below the amount and so is not the target.
    EXPECT_EQ(page->rebateItems()[1]->m_StatusLabel->GetText(), "已达标");
    EXPECT_EQ(page->rebateItems()[1]->m_ProgressLabel->GetText(), "30/30");
    EXPECT_EQ(page->rebateItems()[2]->m_StatusLabel->GetText(), "未达标");
    EXPECT_EQ(page->scrollTarget(), 0) << "the row equal to today's amount is not the target";
    EXPECT_EQ(page->m_DailyRechargeLabel->GetText(), "今日充值金额：30");
}

TEST_F(RechargeRebateTest, TheBadgeTierOfTodayIsHighlightedBetweenTheFirstAndLastRows) {
    // Rows at 6, 30 and 98: the last row is never current.
    struct Case {
        // A row is current from its own amount up to just under the next one: 29 is still row 0,
        // while 30 and 97 are row 1. From 98 on no row is, which gives -1.
        int daily;
        int current;
    } cases[] = {{5, -1}, {6, 0}, {29, 0}, {30, 1}, {97, 1}, {98, -1}, {500, -1}};
    data->statData.dailyRecharge = 0;
    auto* panel = OpenRebates();
    ASSERT_NE(panel, nullptr);
    panel->UIPanelBaseWithExtra::ShowPage(2);
    RunFor(0.2);
    auto* page = panel->GetPage<RechargeBadgeRebatePage>();
    ASSERT_EQ(page->rebateItems().size(), 3u);
    EXPECT_EQ(page->rebateItems()[0]->m_Progressbar->MinValue(), 0);
    // Each bar starts at the amount of the row before, 0 for the first, and each row knows the
    // next amount, with -1 for none: the middle row runs from 6 and has 98 next.
    EXPECT_EQ(page->rebateItems()[1]->m_Progressbar->MinValue(), 6);
    EXPECT_EQ(page->rebateItems()[1]->m_NextRecharge, 98);
    EXPECT_EQ(page->rebateItems()[2]->m_NextRecharge, -1);
    for (const Case& c : cases) {
        data->statData.dailyRecharge = c.daily;
        int current = -1, count = 0;
        for (std::size_t i = 0; i < page->rebateItems().size(); ++i) {
            // The amount changes under an open page, so every row is refreshed before it is asked.
            page->rebateItems()[i]->RefreshStatus();
            if (page->rebateItems()[i]->isCurrent()) {
                current = static_cast<int>(i);
                ++count;
            }
        }
        EXPECT_EQ(current, c.current) << c.daily;
        EXPECT_LE(count, 1);
    }
}

// Holds both kinds of first-recharge gift. Tests of the daily gifts set the edition flag
// themselves, before ServeCurrent passes it on.
class FirstRechargeTest : public malltest::MallWorld {
protected:
    // The first recharge recorded at 2026-03-10 09:00 UTC (17:00 at UTC+8).
    void Recharged(int total) {
        data->statData.totalRecharge = total;
        data->flags.firstRechargeTimeBT = malltest::MallTestDay() + std::chrono::hours(9);
        // One hour after the recharge is 18:00 at UTC+8, the same calendar day, so only day 1 is
        // open.
        engine::Clock::SetUtcNow(malltest::MallTestDay() + std::chrono::hours(10));
    }
    // Refreshes each item before reading its marker, so a clock moved since the last look is taken
    // into account. Days come back in item order.
    static std::vector<int> Claimable(FirstRechargeGiftPanelBT* panel) {
        std::vector<int> days;
        for (FirstRechargeGiftItem* item : panel->items()) {
            item->RefreshItem();
            if (item->m_ReceivableTips->ActiveSelf()) days.push_back(item->config()->day);
        }
        return days;
    }
    void ClaimDay(FirstRechargeGiftItem* item) {
        // Counted from the calls made so far, so the helper works for a second day as well.
        const std::size_t before = CallsOf("treasure", "firstRechargeBT");
        Tap(item->GetGameObject());
        ASSERT_TRUE(Until([&] { return CallsOf("treasure", "firstRechargeBT") == before + 1; }));
        CloseRewardPopup();
    }
};

TEST_F(FirstRechargeTest, APlainGiftIsClaimedOnceAndASecondClickOnlyTells) {
    // The plain gift is set up by this flag alone; no total or recharge time is given.
    data->flags.firstRecharge = true;
    ServeCurrent();
    auto* panel = Open<game::FirstRechargeGiftPanel>();
    ASSERT_NE(panel, nullptr);
    RunFor(0.3);
    EXPECT_EQ(panel->goldItemCountLabel->GetText(), "一小袋金币×5");
    EXPECT_EQ(panel->materialItemLabel->GetText(), "4星角色自选箱1号×1");
    EXPECT_EQ(panel->getBtnText->GetText(), "领取奖励");
    EXPECT_TRUE(panel->getRedot->ActiveSelf());
    Tap(panel->getBtn->GetGameObject());
    ASSERT_TRUE(Until([&] { return data->flags.firstRechargeGiftReceived; }));
    CloseRewardPopup();
    EXPECT_TRUE(Stored().at("flags").at("firstRechargeGiftReceived").as_bool());
    // A successful claim closes the panel by itself, so it is opened again for the second click.
    EXPECT_FALSE(panel->IsShow());

    ASSERT_EQ(Open<game::FirstRechargeGiftPanel>(), panel);
    RunFor(0.3);
    EXPECT_FALSE(panel->getRedot->ActiveSelf());
    // The second click ends in a hint: the panel stays open, and the call count below is still the
    // one from the first claim.
    panel->OnGetBtnClick();
    RunFor(0.2);
    EXPECT_TRUE(HintShown("首充礼包已领取"));
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(CallsOf("treasure", "firstRecharge"), 1u);
}

TEST_F(FirstRechargeTest, DailyGiftsOpenOneCalendarDayAfterAnother) {
    game::GlobalDefine::isBTServer = true;
    Recharged(10);
    ServeCurrent();
    auto* panel = Open<FirstRechargeGiftPanelBT>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items().size(), 3u);
    EXPECT_EQ(panel->items()[1]->m_ItemLabel->GetText(), "第2天");
    EXPECT_EQ(Claimable(panel), (std::vector<int>{1}));
    EXPECT_TRUE(FirstRechargeGiftPanelBT::CheckRedDot());
    EXPECT_TRUE(panel->items()[0]->pulse().IsActive());

    // Locked: neither marker, and a click only tells.
    EXPECT_FALSE(panel->items()[1]->m_ReceivedTips->ActiveSelf());
    Tap(panel->items()[1]->GetGameObject());
    RunFor(0.1);
    EXPECT_TRUE(HintShown("该礼包还未解锁"));

    ClaimDay(panel->items()[0]);
    // Day 1 is claimed and day 2 still locked, so nothing is left to light the dot.
    EXPECT_FALSE(FirstRechargeGiftPanelBT::CheckRedDot());
    EXPECT_TRUE(panel->items()[0]->m_ReceivedTips->ActiveSelf());
    EXPECT_FALSE(panel->items()[0]->m_ReceivableTips->ActiveSelf());

    // 16:00 UTC is midnight at UTC+8: day 2 opens, the dot comes back.
    engine::Clock::SetUtcNow(malltest::MallTestDay() + std::chrono::hours(16));
    EXPECT_EQ(Claimable(panel), (std::vector<int>{2}));
    EXPECT_TRUE(FirstRechargeGiftPanelBT::CheckRedDot());
    ClaimDay(panel->items()[1]);
    EXPECT_FALSE(FirstRechargeGiftPanelBT::CheckRedDot());
    EXPECT_EQ(boost::json::serialize(Stored().at("flags").at("receivedFirstRechargeGiftBT")), "[1,2]");
    EXPECT_EQ(data->flags.receivedFirstRechargeGiftBT, (std::vector<int>{1, 2}));
}

TEST_F(FirstRechargeTest, WithATotalOfNineNothingIsClaimable) {
    game::GlobalDefine::isBTServer = true;
    Recharged(9);
    // Moves the clock Recharged set to ten days on, when the three days are long open; only the
    // total, one short of 10, can hold the gifts back.
    engine::Clock::SetUtcNow(malltest::MallTestDay() + std::chrono::hours(24 * 10));
    ServeCurrent();
    auto* panel = Open<FirstRechargeGiftPanelBT>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Claimable(panel).empty());
    EXPECT_FALSE(FirstRechargeGiftPanelBT::CheckRedDot());
    // The hint differs from the one for a locked day, and no call is sent.
    Tap(panel->items()[0]->GetGameObject());
    RunFor(0.1);
    EXPECT_TRUE(HintShown("没有可领取的礼包"));
    EXPECT_EQ(CallsOf("treasure", "firstRechargeBT"), 0u);
}

TEST_F(FirstRechargeTest, UnlockedDaysCountCalendarDaysAtUtcPlusEight) {
    const auto day = malltest::MallTestDay();
    struct Case {
        // Hours after midnight UTC on the test day; the result is the difference in dates at UTC+8
        // plus one. From 9 to 16 is 17:00 to the next midnight, so seven hours give 2 days. From
        // 17 to 39 is 01:00 to 23:00 on one date, so 22 hours still give 1. From 0 to 72 the date
        // moves by three, giving 4.
        std::chrono::hours first, now;
        int days;
    } cases[] = {{std::chrono::hours(9), std::chrono::hours(10), 1},
                 {std::chrono::hours(9), std::chrono::hours(15), 1},
                 {std::chrono::hours(9), std::chrono::hours(16), 2},
                 {std::chrono::hours(17), std::chrono::hours(39), 1},
                 {std::chrono::hours(17), std::chrono::hours(40), 2},
                 {std::chrono::hours(0), std::chrono::hours(24 * 3), 4}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstRechargeGiftPanelBT::UnlockedDays(day + c.first, day + c.now), c.days) << c.first.count() << " " << c.now.count();
}

}  // namespace
