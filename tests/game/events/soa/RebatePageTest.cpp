// The server-opening rebates: the halves of the seven days and their countdown, the tier keys, the
// row states by amount and claim, the centring of the lists, and the claims inside their windows.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/soa/SOARebatePage.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using eventtest::DateTime;
using eventtest::TimeSpan;
using RebateType = game::SOARebateConfig::RebateType;

// Runs the rebate page against a small tier table and a scripted backend while the test moves the
// clock. The fixture writes the table and the reply first; each page test then loads the entries,
// opens the panel and works on the views found below the page. Amounts and claimed keys live in
// the current GameData, so a test that changes them there calls Refresh before it reads the rows
// again. The static stage checks follow the clock at once. Claims are judged by the requests
// recorded for "soa" and by the keys added to receivedRebates.
constexpr const char* REBATE_ROWS = R"([
  {"type": 0, "level": 1, "totalRecharge": 6, "rewards": [{"rewardType": 1, "count": 60}]},
  {"type": 0, "level": 3, "totalRecharge": 98, "rewards": [{"rewardType": 1, "count": 980}]},
  {"type": 1, "level": 1, "totalRecharge": 30, "rewards": [{"rewardType": 1, "count": 300}]},
  {"type": 1, "level": 2, "totalRecharge": 98, "rewards": [{"rewardType": 1, "count": 980}]},
  {"type": 1, "level": 3, "totalRecharge": 328, "rewards": [{"rewardType": 1, "count": 3280}]},
  {"type": 2, "level": 5, "totalRecharge": 1000, "rewards": [{"rewardType": 1, "count": 10000}]}])";

class RebatePageTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("SOARebateConfig", REBATE_ROWS);
        // The duration query gets the activity's start and end as UTC+8 times. Every other
        // operation, a claim included, succeeds with an empty list, so a claim can run to its end
        // without a reply of its own.
        Answer("activity", "soa", [this](const backend::CallContext& c) {
            if (c.params.find("\"fetchDuration\"") != std::string::npos)
                return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                          end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
            return Ok("[]");
        });
    }
    static std::string Tr(const char* key) { return game::StringExtensions::Translate(key); }
    // The activity starts on 20 December (UTC+8).
    static DateTime Day(int days, int seconds = 0) { return eventtest::EVENT_START + TimeSpan(days, 0, 0, seconds); }
    // The page is asked for only after the panel has had its steps; the second pair of steps lets
    // the page build its rows before a test reads them.
    game::SOARebatePage* ShowPage() {
        auto* panel = Open<game::SOAPanel>();
        Step(2);  // the tab bar settles on its first tab
        auto* page = dynamic_cast<game::SOARebatePage*>(panel->ShowPage<game::SOARebatePage>());
        Step(2);
        return page;
    }
    template <class View>
    static View* ViewOf(game::SOARebatePage* page) {
        return page->GetGameObject()->GetComponentInChildren<View>(true);
    }
    static std::string Label(game::SOARebateItem* item) { return item->m_GetButtonLabel->GetText(); }
    // The count runs over the whole test and is never reset, so an unchanged number after a press
    // means that the press sent nothing.
    int RebateCalls() const { return static_cast<int>(RebateClaims().size()); }
    // The claims among the page's calls, whose other calls may be answered later.
    std::vector<std::string> RebateClaims() const {
        std::vector<std::string> claims;
        for (const std::string& p : Calls("soa"))
            if (p.find("receiveRebate") != std::string::npos) claims.push_back(p);
        return claims;
    }
};

TEST_F(RebatePageTest, HalvesAndTheirCountdownFollowTheActivitysStart) {
    // Each half includes its first instant and excludes its end: day 3 belongs to the second half,
    // day 7 to neither. The countdown runs to the end of the current half and drops seconds, so
    // one second before day 3 reads 0 00 00. At day 4, 18:53, the time left until day 7 is 2 days,
    // 5 hours and 7 minutes. After the end the current stage stays on the second half although no
    // half is running.
    const struct {
        DateTime now;
        bool stage1, stage2, inProgress;
        RebateType stage;
        const char* countdown;  // days, hours and minutes left; none after the seven days
    } cases[] = {
        {Day(0), true, false, true, RebateType::上半场, "3 00 00"},
        {Day(3, -1), true, false, true, RebateType::上半场, "0 00 00"},
        {Day(3), false, true, true, RebateType::下半场, "4 00 00"},
        {Day(4) + TimeSpan(0, 18, 53, 0), false, true, true, RebateType::下半场, "2 05 07"},
        {Day(7), false, false, false, RebateType::下半场, nullptr},
    };
    // Cuts by fixed positions: "2 05 07" gives "2", "05" and "07". The days must be one digit, the
    // hours and minutes two digits each.
    const auto countdown = [](std::string dhm) {
        return dhm.substr(0, 1) + Tr("天") + dhm.substr(2, 2) + Tr("时") + dhm.substr(5, 2) + Tr("分");
    };
    LoadEntries(Day(1));
    game::SOARebatePage* page = ShowPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToString("yyyy-MM-dd HH:mm:ss"));
        SetNow(c.now);
        EXPECT_EQ(game::SOARebatePage::isBTRechargeStage1(), c.stage1);
        EXPECT_EQ(game::SOARebatePage::isBTRechargeStage2(), c.stage2);
        EXPECT_EQ(game::SOARebatePage::isInProgress(), c.inProgress);
        EXPECT_EQ(game::SOARebateConfig::GetCurrentRebateStage(), c.stage);
        // The label is redrawn by hand because the clock jumps while the same page stays open.
        page->UpdateTimer();
        EXPECT_EQ(dynamic_cast<engine::Text*>(page->timeLabel())->GetText(),
                  c.countdown ? countdown(c.countdown) : Tr("活动已结束"));
    }
    EXPECT_EQ(game::SOARebatePage::FormatCountdown(TimeSpan(2, 5, 7, 0)), countdown("2 05 07"));
    // The panel's own countdown row is hidden while the page shows.
    auto* panel = game::UIManager::FindPanel<game::SOAPanel>();
    EXPECT_FALSE(panel->timeLabel()->GetGameObject()->Parent()->ActiveSelf());
}

TEST_F(RebatePageTest, KeysSeparateTheTypesOfOneLevel) {
    // The key is the type's number times 100 plus the level: level 3 gives 3 for type 0 and 103
    // for type 1, and type 2 with level 5 gives 205. Claims are stored under these keys, so equal
    // levels of two types must not meet.
    const struct {
        RebateType type;
        int level, key;
    } cases[] = {{RebateType::每日, 3, 3}, {RebateType::上半场, 3, 103}, {RebateType::下半场, 5, 205}};
    for (const auto& c : cases) {
        game::SOARebateConfig row;
        row.type = c.type;
        row.level = c.level;
        EXPECT_EQ(row.GetKey(), c.key);
    }
}

TEST_F(RebatePageTest, RowsReadTheirAmountAgainstTheTierAndTheClaims) {
    LoadEntries(Day(1));
    auto& soa = game::GameData::current->SOAData;
    game::SOARebatePage* page = ShowPage();
    auto* total = ViewOf<game::SOARebateTotalPage>(page);
    auto* daily = ViewOf<game::SOARebateDailyPage>(page);
    ASSERT_EQ(total->rebateItems().size(), 3u);  // the first half's rows
    ASSERT_EQ(daily->rebateItems().size(), 2u);
    // No total recorded counts as 0.
    for (auto* item : total->rebateItems()) EXPECT_EQ(Label(item), Tr("未达标"));
    // -1 stands for no scrolling: with an amount of 0 no tier lies below it.
    EXPECT_EQ(total->scrolledIndex(), -1);

    // The tiers are 30, 98 and 328. With 98 recorded and key 101 claimed, the first row is done,
    // the second is reached by equality and the third is still short.
    soa.totalRechargeDict[RebateType::上半场] = 98;
    soa.receivedRebates = {101};
    total->Refresh();
    game::SOARebateItem* reached = total->rebateItems()[1];
    EXPECT_EQ(Label(total->rebateItems()[0]), Tr("已领取"));
    EXPECT_EQ(Label(reached), Tr("领取奖励"));
    EXPECT_TRUE(reached->canReceive());
    EXPECT_TRUE(reached->m_GetButton->Interactable());
    EXPECT_TRUE(reached->m_RedDot->IsShow());
    EXPECT_EQ(reached->m_ProgressLabel->GetText(), "98/98");
    EXPECT_EQ(Label(total->rebateItems()[2]), Tr("未达标"));
    EXPECT_FALSE(total->rebateItems()[2]->m_GetButton->Interactable());
    EXPECT_EQ(total->scrolledIndex(), 0);  // only 30 lies strictly below 98

    // One below the tier closes the row again. The pointer taken before is read after this
    // Refresh, so the test counts on Refresh updating the existing rows.
    soa.totalRechargeDict[RebateType::上半场] = 97;
    total->Refresh();
    EXPECT_EQ(Label(reached), Tr("未达标"));
    EXPECT_FALSE(reached->m_RedDot->IsShow());

    // The index is that of the last tier strictly below the amount: 30 finds none, 31 passes the
    // tier of 30, and 329 passes 328 at index 2.
    const struct {
        int amount, scrolled;
    } scrolls[] = {{30, -1}, {31, 0}, {329, 2}};
    for (const auto& s : scrolls) {
        soa.totalRechargeDict[RebateType::上半场] = s.amount;
        total->Refresh();
        EXPECT_EQ(total->scrolledIndex(), s.scrolled) << s.amount;
    }
    // The daily rows take their amount from statData, not from totalRechargeDict, which the total
    // rows read.
    game::GameData::current->statData.dailyRecharge = 6;
    daily->Refresh();
    EXPECT_EQ(daily->scrolledIndex(), -1);  // equal to the lowest: no scroll
    EXPECT_EQ(Label(daily->rebateItems()[0]), Tr("领取奖励"));
}

TEST_F(RebatePageTest, ClaimsAreSentOnlyInsideTheirTiersWindow) {
    LoadEntries(Day(1));
    auto& soa = game::GameData::current->SOAData;
    soa.totalRechargeDict[RebateType::上半场] = 400;
    soa.totalRechargeDict[RebateType::下半场] = 1000;
    game::GameData::current->statData.dailyRecharge = 98;
    game::SOARebatePage* page = ShowPage();
    auto* first = ViewOf<game::SOARebateTotalPage>(page)->rebateItems()[2];  // 上半场 3
    auto* daily = ViewOf<game::SOARebateDailyPage>(page)->rebateItems()[1];  // 每日 3

    // The row was built in the first half and its amount of 400 covers the tier of 328, so the
    // clock at the moment of the press is the one thing that stops this claim.
    SetNow(Day(3));
    Finish(first->OnGetButtonClick());
    EXPECT_TRUE(HintShown(Tr("不在活动时间内")));
    EXPECT_EQ(RebateCalls(), 0);

    SetNow(Day(2));
    Finish(first->OnGetButtonClick());
    EXPECT_EQ(RebateCalls(), 1);
    EXPECT_NE(RebateClaims().back().find(R"("operation":"receiveRebate","type":1,"level":3)"), std::string::npos);
    ASSERT_EQ(soa.receivedRebates.size(), 1u);
    // Type 1 and level 3 give key 103. The label below changes without a Refresh from the test, so
    // the claim updates its own row.
    EXPECT_EQ(soa.receivedRebates[0], 103);
    EXPECT_EQ(Label(first), Tr("已领取"));

    // Daily tiers close with the seven days, not with a half: day 7 sends nothing, while day 6, in
    // the second half, goes through.
    SetNow(Day(7));
    Finish(daily->OnGetButtonClick());
    EXPECT_EQ(RebateCalls(), 1);
    RunFor(0.3);  // a player's presses are further apart than the client's repeat guard
    SetNow(Day(6));
    Finish(daily->OnGetButtonClick());
    EXPECT_EQ(RebateCalls(), 2);
    EXPECT_EQ(soa.receivedRebates.back(), 3);
}

TEST_F(RebatePageTest, TheTotalViewMadeInTheSecondHalfHoldsItsRows) {
    // The page is first built at day 3, so its total view must pick the one row of type 2 instead
    // of the three rows of the first half.
    LoadEntries(Day(3));
    game::SOARebatePage* page = ShowPage();
    auto* total = ViewOf<game::SOARebateTotalPage>(page);
    ASSERT_EQ(total->rebateItems().size(), 1u);
    EXPECT_EQ(total->rebateItems()[0]->config()->GetKey(), 205);
    EXPECT_EQ(total->rebateItems()[0]->m_TitleLabel->GetText(), Tr("返利档位") + "5");
}

}  // namespace
