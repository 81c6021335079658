// The welfare panel's tabs and dots, and the daily reel: its stop cell, the claim in both editions,
// a refused claim and the BT edition's recovery timer.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/shop/welfare/WelfarePageDaily.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "tests/game/shop/welfare/WelfareWorld.hpp"

namespace {

namespace json = boost::json;
using game::WelfarePageDaily;

// Runs the welfare panel against scripted replies instead of a live backend, so a claim can be
// granted or refused at will and the calls counted. The draw distance is fixed at 20, which makes
// the stop cell follow from the start position alone. Tests set the player's flags and counters
// directly, open the panel or its daily page and press the claim button through its task. TearDown
// sets the global edition flag back, because the BT test turns it on.
class WelfareDailyTest : public welfaretest::WelfareWorld {
protected:
    void SetUp() override {
        WelfareWorld::SetUp();
        WelfarePageDaily::drawDistance = [] { return 20; };
        Answer("activity", "cma", [](const backend::CallContext&) { return Ok(R"("")"); });
    }
    void TearDown() override {
        game::GlobalDefine::isBTServer = false;
        WelfareWorld::TearDown();
    }
    // Claims answered with `reply`.
    void AnswerClaims(std::string reply) {
        // The reply is captured by value, since the handler is kept and runs after this function
        // has returned.
        Answer("data", "receiveDailyWelfare", [reply](const backend::CallContext&) { return reply; });
        Answer("data", "ce", [](const backend::CallContext&) { return Ok(R"("")"); });
    }
    game::WelfarePanel* OpenWelfare() {
        auto* panel = Open<game::WelfarePanel>();
        RunFor(0.2);
        return panel;
    }
    WelfarePageDaily* OpenDaily() {
        game::WelfarePanel* panel = OpenWelfare();
        if (!panel) return nullptr;
        panel->ShowPage<WelfarePageDaily>();
        RunFor(0.2);
        return panel->dailyPage();
    }
    // Closes the reward popup of a claim.
    void ClosePopup() {
        // Closing matters beyond tidiness: the reward is added to the player's holdings when the
        // popup goes.
        game::RewardPanel* popup = nullptr;
        ASSERT_TRUE(Until([&] { return game::UIManager::IsPanelShow(popup) && popup; }));
        popup->HideSelf();
        RunFor(0.5);
    }
    static int ClaimsUsed() { return game::GameData::current->cheatEngineData.dailyWelfareReceivedCount; }
};

// The seven-day tab shows while fewer than seven gifts are taken, and on the day of the seventh.
// The sign-in tab takes over once that day is past and the login days have reached 8. Its dot
// shows while the login days exceed the gifts, 8 against 7.
TEST_F(WelfareDailyTest, ThePanelShowsTheTabsTheLoginDaysAndGiftsCallFor) {
    auto data = Player();
    struct Case {
        int gifts;
        bool checked;
        int loginDays;
        bool sevenDays, signIn, signInDot;
    } cases[] = {
        {3, false, 5, true, false, false},
        {7, true, 7, true, false, false},    // the last gift came today
        {7, false, 7, false, false, false},  // gone after the daily reset
        {7, false, 8, false, true, true},    // claims lag behind the login days
        {8, false, 8, false, true, false},
    };
    game::WelfarePanel* panel = OpenWelfare();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        // Each row sets all three values, so a row does not inherit anything from the one before
        // it.
        data->flags.welfare7DaysIndex = c.gifts;
        data->flags.welfare7DaysChecked = c.checked;
        data->statData.totalLoginDays = c.loginDays;
        panel->RefreshCurrentPage();
        EXPECT_EQ(panel->m_SevenDayObject->ActiveSelf(), c.sevenDays) << c.gifts << "/" << c.loginDays;
        EXPECT_EQ(panel->m_SignInObject->ActiveSelf(), c.signIn) << c.gifts << "/" << c.loginDays;
        // The dot belongs to the sign-in tab, so it is compared only while that tab is shown.
        if (c.signIn) {
            EXPECT_EQ(panel->m_SignInRedDot->ActiveSelf(), c.signInDot) << c.gifts << "/" << c.loginDays;
        }
        EXPECT_FALSE(panel->m_WatchAdObject->ActiveSelf());
        EXPECT_TRUE(panel->m_CommanderMissionObject->ActiveSelf());
    }
    // One second past 15 days is enough for the commander missions to end; their tab was still
    // shown in the rows above.
    At(std::chrono::hours(24 * 15) + std::chrono::seconds(1));
    panel->RefreshCurrentPage();
    EXPECT_FALSE(panel->m_CommanderMissionObject->ActiveSelf());
    EXPECT_FALSE(panel->m_WatchAdObject->ActiveSelf());
    RunFor(0.2);
    EXPECT_EQ(panel->currentPage(), panel->dailyPage());  // the mission page went with its tab
}

// The position is rounded down, not towards zero, and the remainder is brought into 0 to rows - 1.
// So 22.99 gives 22 and cell 0, -0.5 gives -1 and cell 10, and -12.5 gives -13 + 22 = 9. With no
// rows the result is 0, which avoids a division by zero.
TEST_F(WelfareDailyTest, TheReelStopsOnItsWholePartModuloTheRowsEvenBelowZero) {
    struct Case {
        float position;
        int rows, index;
    } cases[] = {{23.0f, 11, 1}, {22.99f, 11, 0}, {10.5f, 11, 10}, {0.0f, 11, 0},
                 {-0.5f, 11, 10}, {-11.0f, 11, 0}, {-12.5f, 11, 9}, {5.0f, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(game::DailyWelfareScrollView::IndexAt(c.position, c.rows), c.index) << c.position << " " << c.rows;
}

TEST_F(WelfareDailyTest, AClaimSpinsTwentyCellsFromThreeAndTakesCellOneUntilTheDailyReset) {
    auto data = Player();
    AnswerClaims(Ok(R"([])"));
    WelfarePageDaily* page = OpenDaily();
    ASSERT_NE(page, nullptr);
    // The stop cell depends on this count, so the test ends here if the row table has another
    // length.
    ASSERT_EQ(page->m_ScrollView->rowCount(), 11);
    EXPECT_TRUE(page->m_RedDot->ActiveSelf());
    page->m_ScrollView->SetPosition(3.0f);
    Finish(page->OnGetBtnClickAsync(), 10);
    // 3 + 20 = 23, and 23 - 2 * 11 = 1 is the cell sent to the service below. The position itself
    // keeps counting up and is not wrapped.
    EXPECT_FLOAT_EQ(page->m_ScrollView->position(), 23.0f);
    ASSERT_EQ(Calls("receiveDailyWelfare").size(), 1u);
    EXPECT_EQ(json::parse(Calls("receiveDailyWelfare")[0]).at("index").as_int64(), 1);
    EXPECT_EQ(page->lastWelfareIndex(), 1);
    EXPECT_TRUE(data->flags.dailyWelfareReceived);
    EXPECT_EQ(page->m_GetBtnLabel->GetText(), game::Tr("已领取"));
    EXPECT_FALSE(page->m_GetBtn->IsInteractable());
    EXPECT_FALSE(page->m_RedDot->ActiveSelf());
    // The blocker is already released while the reward popup is open; otherwise the popup could
    // not be closed.
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    // The reward (row 1: 20 badges) comes in when the popup goes.
    game::RewardPanel* popup = nullptr;
    ASSERT_TRUE(Until([&] { return game::UIManager::IsPanelShow(popup) && popup; }));
    popup->HideSelf();
    RunFor(0.5);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 20);
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("领取成功")); }));
    // A second press: a hint, no call.
    Finish(page->OnGetBtnClickAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("无奖励可领取")); }));
    EXPECT_EQ(Calls("receiveDailyWelfare").size(), 1u);
    data->flags.dailyWelfareReceived = false;  // the daily reset
    // Changing the flag does not redraw the page, so it has to be refreshed before the button is
    // read.
    page->Refresh();
    EXPECT_TRUE(page->m_GetBtn->IsInteractable());
    EXPECT_EQ(page->m_GetBtnLabel->GetText(), game::Tr("领取奖励"));
}

// The reel spins before the answer is known, so a refusal finds it already stopped on a cell. The
// test checks that the claim still leaves the page usable: no blocker, the flag unset and the
// button ready for another press.
TEST_F(WelfareDailyTest, ARefusedClaimIsAnInfoHintReleasesTheBlockerAndCountsNothing) {
    auto data = Player();
    AnswerClaims(Refused("今日已领取"));
    WelfarePageDaily* page = OpenDaily();
    ASSERT_NE(page, nullptr);
    Finish(page->OnGetBtnClickAsync(), 10);
    // The hint joins a fixed translated prefix with the service's own message, which is not
    // translated.
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("每日福利领取失败：") + "今日已领取"); }));
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_FALSE(data->flags.dailyWelfareReceived);
    EXPECT_TRUE(page->m_GetBtn->IsInteractable());
    EXPECT_FLOAT_EQ(page->m_ScrollView->position(), 20.0f);  // stays where it stopped
}

TEST_F(WelfareDailyTest, TheBTEditionHasSixClaimsThatComeBackEveryTenMinutes) {
    game::GlobalDefine::isBTServer = true;
    auto data = Player();
    AnswerClaims(Ok(R"([])"));
    // Set before the page opens, because the label is drawn from it: 6 used of 6 leaves 0.
    data->cheatEngineData.dailyWelfareReceivedCount = 6;
    WelfarePageDaily* page = OpenDaily();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_CanReceiveCountLabel->GetText(), game::Tr("可领取次数") + "：0/6");
    // The button stays pressable with no claims left, unlike in the other edition; the press is
    // answered by a hint and sends nothing.
    EXPECT_TRUE(page->m_GetBtn->IsInteractable());
    Finish(page->OnGetBtnClickAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("每日奖励恢复中提示-BT")); }));
    EXPECT_TRUE(Calls("receiveDailyWelfare").empty());

    // From none in use: the claim starts the timer; a later claim does not restart it.
    data->cheatEngineData.dailyWelfareReceivedCount = 0;
    Finish(page->OnGetBtnClickAsync(), 10);
    ASSERT_EQ(ClaimsUsed(), 1);
    EXPECT_TRUE(WelfarePageDaily::recoverTimerRunning());
    ClosePopup();
    // Steps of one second keep these long stretches of game time cheap to run.
    RunFor(4 * 60, 1.0f);
    Finish(page->OnGetBtnClickAsync(), 10);
    ASSERT_EQ(ClaimsUsed(), 2);
    ClosePopup();
    // Together with the four minutes before, this stops 15 s short of ten. The margin covers the
    // time that the spins and popups have used, so the first claim must not have come back yet.
    RunFor(6 * 60 - 15, 1.0f);
    EXPECT_EQ(ClaimsUsed(), 2);
    RunFor(14, 1.0f);  // ten minutes after the first claim
    // Had the second claim restarted the timer, nothing would come back until about fourteen
    // minutes after the first.
    ASSERT_TRUE(Until([] { return ClaimsUsed() == 1; }));
    EXPECT_EQ(Calls("ce").size(), 1u);
    // The timer goes on for the claim still in use and brings it back after another ten minutes,
    // then stops at 0.
    RunFor(10 * 60, 1.0f);
    ASSERT_TRUE(Until([] { return ClaimsUsed() == 0; }));
    EXPECT_FALSE(WelfarePageDaily::recoverTimerRunning());
    // With no claims in use a further ten minutes must pass without a call, so the count stays at
    // the two recoveries.
    RunFor(10 * 60, 1.0f);
    EXPECT_EQ(Calls("ce").size(), 2u);
}

}  // namespace
