// Claims of reached missions: the request, the reward panel and what follows it closing, hidden or
// released; an id already received, a refusal, TA01's pending kills and TA04's event.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "tests/game/events/missions/EventClaimWorld.hpp"

namespace {

using game::TA02MissionItem;
using game::TA02MissionPage;
using Status = game::EventMissionStatus;

// Drives a claim from the cell's button to its effects: the press sends finishMission, an accepted
// reply shows the reward panel, and closing that panel adds the points and the received id. The
// tests stop at each stage to check that nothing is applied early, and then break the chain by
// releasing the event panel, recording the id beforehand or refusing the request. Tables are
// written before LoadEntries, progress after it.
class MissionClaimTest : public claimtest::EventClaimWorldTest {
protected:
    void SetUp() override {
        EventClaimWorldTest::SetUp();
        // Two rows of one type, so that a progress between 10 and 20 gives one reached and one
        // unreached cell.
        WriteTable("TA02MissionConfig", R"([{"type": 0, "progress": 10, "point": 30}, {"type": 0, "progress": 20, "point": 50}])");
        WriteTable("TA01MissionConfig", R"([{"type": 1, "progress": 50, "point": 10}])");
    }
    // Opens the TA02 missions page with a progress of 12, stored under -1 as the mission has no
    // member, and returns the cell of the row of 10; the row of 20 stays unreached. The tab is not
    // switched, so type 0 has to be the one shown on opening. Null if the panel did not open or no
    // such cell exists.
    TA02MissionItem* ReachedTA02Cell(TA02MissionPage** pageOut = nullptr) {
        game::GameData::current->TA02Data.progressDict[game::TA02MissionType::众人拾柴][-1] = 12;
        TA02MissionPage* page = OpenPage<game::TimedActivity02Panel, TA02MissionPage>();
        if (!page) return nullptr;
        Step(2);
        TA02MissionPage::OnMissionStatusChanged.Invoke(game::TA02MissionType::众人拾柴);  // cells read the record afresh
        if (pageOut) *pageOut = page;
        for (TA02MissionItem* cell : page->missionItems())
            if (cell->config()->progress == 10) return cell;
        return nullptr;
    }
    static int Held(int id) { return game::DataBridge::GetWarehouseItemCountById(id); }
};

TEST_F(MissionClaimTest, AClaimPaysItsPointsAfterTheRewardPanelGoesHiddenOrReleased) {
    enum class Close { Hide, Release };
    LoadEntries();
    for (Close close : {Close::Hide, Close::Release}) {
        SCOPED_TRACE(close == Close::Hide ? "hidden" : "released");
        // Forgets the first round's claim, or the mission would still count as received in the
        // second.
        game::GameData::current->TA02Data.rewardReceivedIds.clear();
        TA02MissionPage* page = nullptr;
        TA02MissionItem* cell = ReachedTA02Cell(&page);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->status(), Status::Reached);
        // The item count and the call log both carry over from round to round, so each round
        // measures from its own starting values.
        const int before = Held(game::TimedActivity02Panel::ICE_BLOCK_ID);
        const std::size_t sent = Claims("timedActivity02").size();
        Press(cell->getButton());
        ASSERT_TRUE(Until([] { return ShownRewardPanel() != nullptr; }));
        // Gives a reward applied too early, or a second request, time to show up before the
        // checks.
        Step(5);
        const std::vector<std::string> claims = Claims("timedActivity02");
        ASSERT_EQ(claims.size(), sent + 1);
        // The request names the row by its threshold, 10, not by the recorded progress of 12.
        EXPECT_NE(claims.back().find(R"("command":"timedActivity02","operation":"finishMission","missionType":0,"memberId":-1,"progress":10)"),
                  std::string::npos)
            << claims.back();
        game::RewardPanel* panel = ShownRewardPanel();
        ASSERT_EQ(panel->cells().size(), 1u);
        EXPECT_EQ(panel->cells()[0]->reward()->itemId, game::TimedActivity02Panel::ICE_BLOCK_ID);
        // The reply's list is empty, so the 30 shown equals the row's own point value.
        EXPECT_EQ(panel->cells()[0]->reward()->count, 30);
        EXPECT_EQ(Held(game::TimedActivity02Panel::ICE_BLOCK_ID), before) << "nothing is applied while the panel shows";
        EXPECT_EQ(cell->status(), Status::Reached);
        // Both ways of closing must have the same effect. The panel pointer is not used after
        // this, since a released panel may be gone.
        if (close == Close::Hide) panel->HideSelf();
        else game::UIManager::ReleasePanel(panel);
        ASSERT_TRUE(Until([&] { return cell->status() == Status::Received; }));
        EXPECT_EQ(Held(game::TimedActivity02Panel::ICE_BLOCK_ID), before + 30);
        EXPECT_EQ(ButtonText(cell->getButton()), "已领取");
        // The unreached cell of the row of 20 now stands before it.
        EXPECT_EQ(CellsOnScreen<TA02MissionItem>(page).back(), cell) << "a received cell goes last";
        EXPECT_EQ(game::GameData::current->TA02Data.rewardReceivedIds, std::vector<int>{cell->id()});
        // Takes the event panel off the screen so that the next round opens it afresh.
        game::UIManager::Hide<game::TimedActivity02Panel>();
        Step(30);
    }
}

TEST_F(MissionClaimTest, AClaimIsAppliedWhenTheEventPanelIsReleasedDuringTheRewardPanel) {
    LoadEntries();
    TA02MissionItem* cell = ReachedTA02Cell();
    ASSERT_NE(cell, nullptr);
    // Copied now because the cell belongs to the panel released below and must not be read after
    // that.
    const int id = cell->id();
    const int before = Held(game::TimedActivity02Panel::ICE_BLOCK_ID);
    Press(cell->getButton());
    ASSERT_TRUE(Until([] { return ShownRewardPanel() != nullptr; }));
    // The claim has been accepted but not yet applied. What is left to do when the reward panel
    // closes therefore cannot depend on the cell or its page.
    game::UIManager::ReleasePanel(game::UIManager::FindPanel<game::TimedActivity02Panel>());
    Step(5);
    ShownRewardPanel()->HideSelf();
    ASSERT_TRUE(Until([] { return !game::GameData::current->TA02Data.rewardReceivedIds.empty(); }));
    EXPECT_EQ(game::GameData::current->TA02Data.rewardReceivedIds, std::vector<int>{id});
    EXPECT_EQ(Held(game::TimedActivity02Panel::ICE_BLOCK_ID), before + 30);
}

TEST_F(MissionClaimTest, AnIdAlreadyReceivedToastsAndSendsNothing) {
    LoadEntries();
    TA02MissionItem* cell = ReachedTA02Cell();
    ASSERT_NE(cell, nullptr);
    // Written without raising OnMissionStatusChanged, so the cell is not told. The click has to
    // look the id up in the record instead of relying on the status the cell last read.
    game::GameData::current->TA02Data.rewardReceivedIds = {cell->id()};  // received since the last refresh
    Press(cell->getButton());
    Step(5);
    EXPECT_TRUE(HintShown("奖励已领取"));
    EXPECT_TRUE(Claims("timedActivity02").empty());
    EXPECT_EQ(ShownRewardPanel(), nullptr);
}

TEST_F(MissionClaimTest, ARefusalToastsItsTextAndTheCellStaysReached) {
    LoadEntries();
    // Set before the press, as the reply is read when the request arrives.
    SetClaimReply(Refused("任务未完成"));
    TA02MissionItem* cell = ReachedTA02Cell();
    ASSERT_NE(cell, nullptr);
    const int before = Held(game::TimedActivity02Panel::ICE_BLOCK_ID);
    Press(cell->getButton());
    ASSERT_TRUE(Until([] { return HintShown("任务未完成"); }));
    // Leaves room for an unwanted retry or a late reward panel; the count of 1 below shows that
    // the refused claim was sent once.
    Step(5);
    EXPECT_EQ(Claims("timedActivity02").size(), 1u);
    EXPECT_EQ(cell->status(), Status::Reached);
    EXPECT_EQ(ButtonText(cell->getButton()), "领取");
    // With no id recorded and the button still reading 领取, the player can claim again.
    EXPECT_TRUE(game::GameData::current->TA02Data.rewardReceivedIds.empty());
    EXPECT_EQ(Held(game::TimedActivity02Panel::ICE_BLOCK_ID), before);
    EXPECT_EQ(ShownRewardPanel(), nullptr);
}

TEST_F(MissionClaimTest, ATA01KillsClaimReportsThePendingKillsFirst) {
    LoadEntries();
    game::GameData::current->TA01Data.progressDict[game::TA01MissionType::累计破敌][60008] = 50;
    // These four kills are reported when the page shows, which gives the first modifyMission.
    game::TA01MissionPage::AddPendingKills(60008, 4);
    auto* page = OpenPage<game::TimedActivity01Panel, game::TA01MissionPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settle());  // the page's show flushes the kills once
    // Added after that first report, so the kills are pending again when the claim is made.
    game::TA01MissionPage::AddPendingKills(60008, 2);
    page->controls().tabSwitcher->SwitchTo(1);
    Step(2);
    game::TA01MissionItem* cell = nullptr;
    for (game::TA01MissionItem* it : page->missionItems())
        if (it->memberId() == 60008) cell = it;
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->status(), Status::Reached);
    Press(cell->getButton());
    ASSERT_TRUE(Until([] { return ShownRewardPanel() != nullptr; }));
    // Duration queries are left out, as their number does not matter here; what remains is either
    // a kill report or a claim.
    std::vector<std::string> ops;
    for (const std::string& params : Calls("timedActivity01"))
        if (params.find("\"fetchDuration\"") == std::string::npos)
            ops.push_back(params.find("\"modifyMission\"") != std::string::npos ? "modify" : "finish");
    EXPECT_EQ(ops, (std::vector<std::string>{"modify", "modify", "finish"}));
    // The call before the last is the second report. It carries 2, not 6, because the first four
    // kills were already sent and must not be counted twice.
    EXPECT_NE(Calls("timedActivity01")[Calls("timedActivity01").size() - 2].find(R"("value":2)"), std::string::npos);
}

TEST_F(MissionClaimTest, ATA04ClaimRaisesTheCellsEventWithTheRowsType) {
    WriteTable("TA04MissionConfig", R"([{"type": 1, "progress": 3, "point": 15}])");
    LoadEntries();
    // The key combines type, member and the daily flag, so it must be built with the same false
    // that the row gets by leaving out isDaily.
    game::GameData::current->TA04Data.progressDict[game::TA04MissionConfig::CalculateKey(game::TA04MissionType::资源收集, -1, false)] = 3;
    // Declared before the subscription whose callback refers to it, so it is destroyed after it.
    std::vector<game::TA04MissionType> raised;
    engine::Subscription listener =
        game::TA04MissionItem::OnMissionStatusChanged.AddListener([&](game::TA04MissionType t) { raised.push_back(t); });
    auto* page = OpenPage<game::TA04Panel, game::TA04MissionPage>();
    ASSERT_NE(page, nullptr);
    page->controls().tabSwitcher->SwitchTo(1);
    Step(2);
    ASSERT_EQ(page->missionItems().size(), 1u);
    game::TA04MissionItem* cell = page->missionItems().front();
    Press(cell->getButton());
    ASSERT_TRUE(Until([] { return ShownRewardPanel() != nullptr; }));
    EXPECT_NE(Claims("ta04").back().find(R"("missionType":1,"isDaily":false,"memberIndex":-1,"progress":3)"), std::string::npos)
        << Claims("ta04").back();
    // Neither opening the page nor the accepted claim raises the event; it waits for the reward
    // panel to close.
    EXPECT_TRUE(raised.empty());
    ShownRewardPanel()->HideSelf();
    ASSERT_TRUE(Until([&] { return !raised.empty(); }));
    EXPECT_EQ(raised, std::vector<game::TA04MissionType>{game::TA04MissionType::资源收集});
    EXPECT_EQ(cell->status(), Status::Received);
}

TEST_F(MissionClaimTest, TheTA04PlatformsRewardViewClaimsItsDailyAndAchievementMissions) {
    // One daily row, one achievement row and a row of type 2, which the reward view has to leave
    // out.
    WriteTable("TA04MissionConfig", R"([{"type": 7, "progress": 500, "point": 10, "isDaily": true},
        {"type": 8, "progress": 20, "point": 20}, {"type": 2, "progress": 5, "point": 20}])");
    LoadEntries();
    using game::TA04MissionConfig;
    using game::TA04MissionType;
    auto& ta04 = game::GameData::current->TA04Data;
    // The daily mission's progress is stored under a key made with true, the achievement's under
    // one made with false.
    ta04.progressDict[TA04MissionConfig::CalculateKey(TA04MissionType::最高积分, -1, true)] = 500;
    ta04.progressDict[TA04MissionConfig::CalculateKey(TA04MissionType::最高连击, -1, false)] = 20;
    auto* panel = Open<game::TA04TravelPlatformPanel>();
    ASSERT_NE(panel, nullptr);
    Step(2);
    panel->ShowReward();
    RunFor(0.3);
    ASSERT_EQ(panel->dailyItems().size(), 1u);
    ASSERT_EQ(panel->achievementItems().size(), 1u) << "最高积分 and 最高连击 only";
    const struct {
        game::TA04MissionItem* cell;
        const char* sent;
    } cases[] = {{panel->dailyItems()[0].Get(), R"("missionType":7,"isDaily":true,"memberIndex":-1,"progress":500)"},
                 {panel->achievementItems()[0].Get(), R"("missionType":8,"isDaily":false,"memberIndex":-1,"progress":20)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        ASSERT_EQ(c.cell->status(), Status::Reached);
        // Also holds in the second round, when the daily mission is received and the achievement
        // alone keeps the dot on. It goes out after both are claimed.
        EXPECT_TRUE(game::TA04TravelPlatformPanel::CheckRewardRedDot());
        Press(c.cell->getButton());
        ASSERT_TRUE(Until([] { return ShownRewardPanel() != nullptr; }));
        EXPECT_NE(Claims("ta04").back().find(c.sent), std::string::npos) << Claims("ta04").back();
        ShownRewardPanel()->HideSelf();
        ASSERT_TRUE(Until([&] { return c.cell->status() == Status::Received; }));
        EXPECT_EQ(ButtonText(c.cell->getButton()), "已领取");
    }
    EXPECT_FALSE(game::TA04TravelPlatformPanel::CheckRewardRedDot());
}

}  // namespace
