// The server-opening server missions: the own progress, the top-progress snapshot, the rows' two
// bars, claims opened by the top progress, the ranking buttons and the end of the activity.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/events/bosses/SOALeaderboardPanel.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/soa/SOAServerMissionItem.hpp"
#include "game/events/soa/SOAServerRewardPage.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/soa/SOAHireWorld.hpp"

namespace {

using game::SOAMissionItemState;
using game::SOAServerMissionType;
using game::SOAServerRewardPage;

// Tests missions whose claims are opened by the server's top progress, while the player's own
// progress only fills a bar of its own. Opening the page fetches the top values into
// serverTopProgressDict, and the rows take their states from that snapshot. Replies for the fetch,
// the server's opening time and the clock must therefore be set before OpenServerPage. Claimed
// thresholds go to serverMissionReceivedIds.
class SOAServerMissionsTest : public soatest::SOAMissionWorldTest {
protected:
    game::GameData& Data() { return *game::GameData::current; }
    // Opens the panel first, then switches to the page, and settles after each so that the fetch
    // is answered before a test reads the rows. A missing panel is passed on as null, which the
    // tests stop on.
    SOAServerRewardPage* OpenServerPage() {
        game::SOAPanel* panel = OpenPanel();
        if (!panel) return nullptr;
        panel->ShowPage<SOAServerRewardPage>();
        EXPECT_TRUE(Settle());
        return panel->GetPage<SOAServerRewardPage>();
    }
    // The index is the mission type's number; row 3 is 时空穿越.
    static game::SOAServerMissionItem* Row(SOAServerRewardPage* page, int i) { return page->missionItems().at(i).Get(); }
};

TEST_F(SOAServerMissionsTest, TheOwnProgressOfEachType) {
    Data().topChapter = 7;
    Data().spaceTimeLevel = 13;
    // Damage counts in whole millions, rounded down: 2'999'999 gives 2. The largest 64-bit value
    // would still give far more millions than an int can hold, so the result stops at 2147483647.
    const struct {
        std::uint64_t damage;
        int millions;
    } damages[] = {{0, 0}, {2'999'999, 2}, {3'000'000, 3}, {std::numeric_limits<std::uint64_t>::max(), 2147483647}};
    for (const auto& d : damages) {
        Data().statData.maxSTSDamage = d.damage;
        EXPECT_EQ(SOAServerRewardPage::GetSelfProgress(SOAServerMissionType::全力一击), d.millions) << d.damage;
    }
    // A missing entry and an empty list both give 0. Otherwise the result is one less than the
    // stage: {5, 2} gives 4, and {1} means nothing cleared yet.
    const struct {
        bool present;
        std::vector<int> stages;
        int cleared;
    } zones[] = {{false, {}, 0}, {true, {}, 0}, {true, {5, 2}, 4}, {true, {1}, 0}};
    for (const auto& z : zones) {
        // Emptied for each case so that the first one truly has no entry, not one left from
        // before.
        Data().flags.edgeZoneProgressDict.clear();
        if (z.present) Data().flags.edgeZoneProgressDict[game::EdgeZoneType::极寒区域] = z.stages;
        EXPECT_EQ(SOAServerRewardPage::GetSelfProgress(SOAServerMissionType::冰冻三尺), z.cleared);
    }
    EXPECT_EQ(SOAServerRewardPage::GetSelfProgress(SOAServerMissionType::深度探测), 7);
    EXPECT_EQ(SOAServerRewardPage::GetSelfProgress(SOAServerMissionType::时空穿越), 13);
}

TEST_F(SOAServerMissionsTest, APlayerFarBelowAThresholdClaimsItOnceTheTopHasReachedIt) {
    Data().topChapter = 1;
    // The top of 12 passes both thresholds of type 0, 5 and 10, while the player stands at 1. For
    // type 3 the top of 3 is short of 20, so that row stays closed.
    Reply("fetchTopProgress", Ok(R"({"0":12,"1":0,"2":0,"3":3})"));
    SOAServerRewardPage* page = OpenServerPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Soa().serverTopProgressDict.at(SOAServerMissionType::深度探测), 12);
    game::SOAServerMissionItem* row = Row(page, 0);
    EXPECT_EQ(row->progressLabel()->GetText(), "1");
    ASSERT_EQ(row->sliderItems().size(), 2u);
    for (auto* cell : row->sliderItems()) {
        // The own value of 1 can lie below the range of a later cell, whose bar then rests at its
        // minimum. The server's bar is full in both cells because 12 is above each threshold.
        EXPECT_EQ(cell->sliderSelf()->Value(), std::max(1.0f, cell->sliderSelf()->MinValue())) << "clamped to the cell's range";
        EXPECT_EQ(cell->sliderServer()->Value(), cell->sliderServer()->MaxValue());
        EXPECT_EQ(cell->itemState(), SOAMissionItemState::CanGet);
    }
    EXPECT_EQ(row->showingProgress(), 5);
    EXPECT_TRUE(SOAServerRewardPage::CheckRedDot());
    EXPECT_EQ(Row(page, 3)->getButtonLabel()->GetText(), "去完成");
    Reply("finishServerMission", Granted(30));
    Step(20);  // past the backend client's repeat window of the fetch
    row->OnGetButton();
    ASSERT_TRUE(CloseRewards());
    EXPECT_EQ(SoaCalls("finishServerMission"),
              std::vector<std::string>{R"({"command":"soa","operation":"finishServerMission","missionType":0,"progress":5})"});
    // Type 0 with threshold 5 gives id 10005. The row then moves on to 10, which the top has also
    // reached, so its button still offers a claim.
    EXPECT_EQ(Soa().serverMissionReceivedIds, std::vector<int>{10005});
    EXPECT_EQ(row->sliderItems().at(0)->itemState(), SOAMissionItemState::Got);
    EXPECT_EQ(row->showingProgress(), 10);
    EXPECT_EQ(row->getButtonLabel()->GetText(), "领取");
}

TEST_F(SOAServerMissionsTest, ARefusedClaimShowsItsTextAndChangesNothing) {
    // The top of 25 is above the threshold of 20, so the page lets the claim out and the refusal
    // comes from the backend.
    Reply("fetchTopProgress", Ok(R"({"0":0,"1":0,"2":0,"3":25})"));
    SOAServerRewardPage* page = OpenServerPage();
    ASSERT_NE(page, nullptr);
    Reply("finishServerMission", Refused("任务进度不足"));
    Step(20);  // past the backend client's repeat window of the fetch
    Row(page, 3)->OnGetButton();
    ASSERT_TRUE(Until([] { return HintShown("任务进度不足"); }));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Soa().serverMissionReceivedIds.empty());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::RewardPanel>());
    EXPECT_EQ(Row(page, 3)->getButtonLabel()->GetText(), "领取");
    // Comes last because it closes the panel. The top of 0 is short of the threshold, so no second
    // claim is sent.
    Row(page, 0)->OnGetButton();
    EXPECT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::SOAPanel>(); })) << "an unreached row leads away";
    EXPECT_EQ(SoaCalls("finishServerMission").size(), 1u);
}

TEST_F(SOAServerMissionsTest, AFailedFetchToastsAndKeepsTheSnapshotWhileTheRowsRefresh) {
    // An older snapshot that just meets the threshold of 4. The refused fetch must neither empty
    // it nor add types to it, and the rows are still drawn from it.
    Soa().serverTopProgressDict = {{SOAServerMissionType::冰冻三尺, 4}};
    Reply("fetchTopProgress", Refused("排行数据暂不可用"));
    SOAServerRewardPage* page = OpenServerPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(HintShown("排行数据暂不可用"));
    EXPECT_EQ(Soa().serverTopProgressDict.size(), 1u);
    game::SOAServerMissionItem* row = Row(page, 2);
    EXPECT_EQ(row->getButtonLabel()->GetText(), "领取");
    EXPECT_EQ(row->sliderItems().at(0)->itemState(), SOAMissionItemState::CanGet);
}

TEST_F(SOAServerMissionsTest, OnALegacyServerTheRankingButtonsAreHidden) {
    game::ServerConfig config;
    // One day before the activity's start makes the server a legacy one. This replaces the opening
    // time set by the fixture and must happen before the page opens.
    config.openingTime = (start - eventtest::EVENT_DAY).ToTimePoint();
    game::ServerConfig::LoadCurrent(config);
    ASSERT_TRUE(game::SOAEntry::isLegacyServer());
    SOAServerRewardPage* page = OpenServerPage();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Row(page, i)->rankingButton()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(Row(page, i)->rankingRedDot()->IsShow());
        EXPECT_FALSE(game::SOAServerMissionItem::CheckLeaderBoardRedDot(Row(page, i)->missionType()));
    }
    EXPECT_FALSE(SOAServerRewardPage::CheckRankingRedDot());
}

TEST_F(SOAServerMissionsTest, OnANewServerTheRankingButtonOpensTheBoardOfItsType) {
    // The fixture opens the server exactly at the activity's start, and that instant already
    // counts as new.
    ASSERT_FALSE(game::SOAEntry::isLegacyServer());
    SOAServerRewardPage* page = OpenServerPage();
    ASSERT_NE(page, nullptr);
    game::SOAServerMissionItem* row = Row(page, 3);
    EXPECT_TRUE(row->rankingButton()->GetGameObject()->ActiveSelf());
    row->ShowLeaderboardPanel();
    auto* board = game::UIManager::FindPanel<game::SOAPanel>()->FindSubPanel<game::SOALeaderboardPanel>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isShow());
    EXPECT_EQ(static_cast<int>(board->missionType()), 3);
}

TEST_F(SOAServerMissionsTest, AfterTheCompleteEndThePageDotIsOffAndEveryCellCantGet) {
    // Each top value passes all thresholds of its type, so the end of the activity is the only
    // reason for closed rows.
    Reply("fetchTopProgress", Ok(R"({"0":12,"1":5,"2":9,"3":30})"));
    SetNow(end + eventtest::EVENT_DAY + eventtest::TimeSpan(0, 0, 0, 1));
    SOAServerRewardPage* page = OpenServerPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(SOAServerRewardPage::CheckRedDot());
    // This check looks at progress alone and stays on; CheckRedDot also takes the end into
    // account.
    EXPECT_TRUE(SOAServerRewardPage::CheckProgressRedDot());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Row(page, i)->getButtonLabel()->GetText(), "已结束");
        EXPECT_FALSE(Row(page, i)->getButton()->IsInteractable());
        // Unlike the hire project's cells, these close with the activity.
        for (auto* cell : Row(page, i)->sliderItems()) EXPECT_EQ(cell->itemState(), SOAMissionItemState::CantGet);
    }
}

}  // namespace
