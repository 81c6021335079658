// The TA02 bonfire page: the fire's stage and countdown, wood and its refusals, the invaders wood
// brings, the batch add, the nightly stage reward and the boss button, against answers of the test's own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/bosses/TA02BossBatchAddPanel.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using eventtest::DateTime;
using eventtest::TimeSpan;
using game::TA02BossPage;

// 2026-12-22 18:00 at UTC+8: the day window.
const DateTime BONFIRE_DAY = DateTime::FromDate(2026, 12, 22, 18, 0, 0, 0, 480);

// Runs the bonfire page of the second timed activity against a backend whose answers the tests
// choose. A test opens the page through the entry button, sets the remaining burning time and the
// wood in the warehouse, then calls the page's operations and looks at the record, the labels, the
// hints and the calls sent. The fire is stored only as its finish time, so stage, countdown and
// room for more wood all follow from that time and the test clock. One wood burns 600 seconds and
// a full fire lasts 86400. OpenPage has to come before the helpers that use the panel.
class BossBonfireTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        // Comes first because it creates the Configs folder the tables below are written to, and
        // because its general answer for timedActivity02 has to give way to the one set here.
        EventWorldTest::SetUp();
        WriteTable("MaterialData", R"([{"id": 409021, "name": "冰块", "rarity": 3}, {"id": 409022, "name": "木柴", "rarity": 3}])");
        WriteTable("TA02BossFireRewardConfig", R"([{"level": 1, "reward": {"rewardType": 4, "itemId": 409021, "count": 20}},
            {"level": 2, "reward": {"rewardType": 4, "itemId": 409021, "count": 50}},
            {"level": 3, "reward": {"rewardType": 4, "itemId": 409021, "count": 100}}])");
        // The start, the end and fuelReply are read when a call arrives, so a test can change them
        // between two calls. Mission reports fall through to the last return and are accepted
        // here, whatever RefuseReports was told.
        Answer("activity", "timedActivity02", [this](const backend::CallContext& c) {
            if (c.params.find("\"fetchDuration\"") != std::string::npos)
                return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                          end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
            // The same answer comes back whatever count was sent, which lets a test have fewer
            // woods accepted than it offered.
            if (c.params.find("\"addFuel\"") != std::string::npos) return fuelReply;
            // The amount is fixed and does not depend on the stage claimed. It equals the level 2
            // row of the table above.
            if (c.params.find("\"receiveBonfireReward\"") != std::string::npos)
                return Ok(R"([{"$type": "MaterialData", "id": 409021, "count": 50}])");
            return Ok("\"\"");
        });
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        game::RegisterPanelContent<game::MailPanel>();
        game::GameData::current->flags.skipNoviceGuide = true;
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    // Looks the record up at each call, so it follows GameData::current if that is replaced.
    game::TimedActivity02Data& ta02() { return game::GameData::current->TA02Data; }
    // The bonfire tab of the event's panel, shown.
    TA02BossPage* OpenPage(const DateTime& now = BONFIRE_DAY) {
        // The entry buttons exist only after this, and the clock is set to the given time before
        // the panel opens.
        LoadEntries(now);
        entries->FindChild("TimedActivity02Entry")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow("TimedActivity02Panel"); }));
        panel = game::UIManager::FindPanel<game::TimedActivity02Panel>();
        panel->GetGameObject()->Find("Window/Pages/Tabs/BossTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
        Step(2);
        // The argument lets inactive children be found too, so getting a page back does not prove
        // that it is visible.
        return panel->GetGameObject()->GetComponentInChildren<TA02BossPage>(true);
    }
    // Counts from the test clock, so the page sees this many seconds remaining. A negative value
    // is a fire that went out that long ago.
    void FireLeft(double seconds) {
        ta02().fireFinishTime = DateTime::FromTimePoint(engine::Clock::UtcNow(), 480) + TimeSpan::FromSeconds(seconds);
    }
    std::string Text(const char* path) const {
        engine::GameObject* go = panel->GetGameObject()->Find(std::string("Window/Pages/TA02BossPage/") + path);
        return go ? go->GetComponent<engine::TextBase>()->GetText() : "<none>";
    }
    std::vector<std::string> FuelCalls() const {
        std::vector<std::string> found;
        // The same command also carries the duration fetch and the mission reports, so the
        // additions have to be picked out.
        for (const std::string& p : Calls("timedActivity02"))
            if (p.find("\"addFuel\"") != std::string::npos) found.push_back(p);
        return found;
    }
    static int Woods() { return game::DataBridge::GetWarehouseItemCountById(TA02BossPage::WOOD_ID); }

    game::TimedActivity02Panel* panel = nullptr;
    std::string fuelReply = Ok(R"({"bossAppeared": false, "addCount": 1})");
};

TEST_F(BossBonfireTest, TheRemainingTimeGivesTheStageTheCountdownAndTheBatchMaximum) {
    const struct {
        double left;
        // The lower bound of a stage belongs to it: 78000 seconds is stage 3 and 77999.9 is
        // already stage 2. Below 30000, and for a fire that is out, the stage is 0.
        int stage;
    } stages[] = {{78000, 3}, {77999.9, 2}, {54000, 2}, {30000, 1}, {29999.9, 0}, {-5, 0}, {86400, 3}};
    for (const auto& c : stages) EXPECT_EQ(TA02BossPage::StageOf(c.left), c.stage) << c.left;
    // The countdown runs to the moment the stage is lost: 80000 - 78000 = 2000 seconds, which is
    // 33 minutes 20. Once the time is below the bound it stays at zero instead of going negative.
    EXPECT_EQ(TA02BossPage::CountdownText(80000, TA02BossPage::STAGE_3_TIME_SECONDS), "00:33:20");
    EXPECT_EQ(TA02BossPage::CountdownText(77000, TA02BossPage::STAGE_3_TIME_SECONDS), "00:00:00");
    EXPECT_EQ(TA02BossPage::CountdownText(86399, 0), "23:59:59");
    const struct {
        double left;
        int woods;
        // The smaller of the wood owned and what still fits, but at least 1. With 40000.5 seconds
        // left, 46399.5 / 600 gives 77 whole woods. A dead fire counts as 0 seconds, so -3600
        // gives 144 and not 150, and no wood at all still gives 1.
        int most;
    } batches[] = {{-3600, 500, 144}, {40000.5, 1000, 77}, {40000.5, 10, 10}, {85000, 0, 1}, {0, 144, 144}};
    for (const auto& c : batches) EXPECT_EQ(TA02BossPage::BatchMaximum(c.left, c.woods), c.most) << c.left << " " << c.woods;
}

TEST_F(BossBonfireTest, ThePageShowsTheFireAndTheCountdownPopUpHidesFiveSecondsAfterTheLastTap) {
    TA02BossPage* page = OpenPage();
    FireLeft(80000);
    // One more than the daily three, to show that the label stops at 3/3.
    ta02().challengeRewardCount = 4;
    page->RefreshPanel();
    EXPECT_EQ(Text("DailyRewardCountText"), "3/3");
    EXPECT_TRUE(panel->GetGameObject()->Find("Window/Pages/TA02BossPage/BatchAddTips")->ActiveSelf());
    auto* fire = panel->GetGameObject()->Find("Window/Pages/TA02BossPage/Bonfire")->GetComponent<engine::ParticleSystem>();
    // The length of the flame follows how full the fire is: 80000 of 86400 seconds gives about
    // 1.67 out of 1.8.
    EXPECT_NEAR(fire->StartLifetime(), 80000.0 / 86400 * 1.8, 1e-3);
    engine::GameObject* stage3 = panel->GetGameObject()->Find("Window/Pages/TA02BossPage/Stage3Button");
    stage3->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(page->isTimeLeftDisplayShown());
    EXPECT_EQ(Text("TimeLeftDisplay/TimeLeftText"), "00:33:20");
    RunFor(3);
    stage3->GetComponent<engine::Button>()->onClick.Invoke();  // a second tap starts the 5 s again
    // Now 7 seconds after the first tap but only 4 after the second. Had the second tap not
    // restarted the time, the display would be gone by now.
    RunFor(4);
    EXPECT_TRUE(page->isTimeLeftDisplayShown());
    RunFor(1.5);
    EXPECT_FALSE(page->isTimeLeftDisplayShown());
}

TEST_F(BossBonfireTest, WoodOnADeadFireBurnsFromNowAndEachRefusalSendsNothing) {
    TA02BossPage* page = OpenPage();
    game::DataBridge::AddItem(TA02BossPage::WOOD_ID, 10, false);
    // More than two days before the page's time. Added to this old finish, 600 seconds would leave
    // the fire out, so the new wood has to count from now.
    ta02().fireFinishTime = DateTime::FromDate(2026, 12, 20, 8, 0, 0, 0, 480);
    Finish(page->AddFual(1));
    EXPECT_NEAR(TA02BossPage::RemainingSeconds(), 600, 1);
    EXPECT_EQ(Woods(), 9);
    EXPECT_TRUE(Until([] { return HintShown("燃料添加成功"); }));

    RunFor(0.3);  // past the repeat guard
    // 85799 + 600 = 86399 still fits into the day. One second more, as in the first refusal below,
    // would reach 86400 and counts as full.
    FireLeft(85799);
    Finish(page->AddFual(1));
    EXPECT_EQ(FuelCalls().size(), 2u) << "one second below 85800 still adds";
    const struct {
        double left;
        int count;
        const char* hint;
    } refusals[] = {{85800, 1, "仲夏之火燃料已满提示"}, {100, 50, "燃料不足"}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.hint);
        FireLeft(c.left);
        const int woods = Woods();
        Finish(page->AddFual(c.count));
        EXPECT_TRUE(HintShown(c.hint));
        EXPECT_EQ(FuelCalls().size(), 2u);
        EXPECT_EQ(Woods(), woods);
    }
    // One minute past the end. There is wood and the fire has room, so only the end of the event
    // can refuse this.
    SetNow(end + TimeSpan(0, 1, 0));
    Finish(page->AddFual(1));
    EXPECT_TRUE(HintShown("活动已结束"));
    EXPECT_EQ(FuelCalls().size(), 2u);
}

TEST_F(BossBonfireTest, AcceptedWoodBringsInvadersAsFarAsTheMapHasSpots) {
    // The main view is opened before the page because the invaders are placed on its map.
    game::MainViewPanel* view = Open<game::MainViewPanel>();
    RunFor(0.5);
    game::MainMap* map = view->mainMap();
    ASSERT_NE(map, nullptr);
    TA02BossPage* page = OpenPage();
    game::DataBridge::AddItem(TA02BossPage::WOOD_ID, 20, false);
    FireLeft(0);
    // 3 of 5 accepted.
    fuelReply = Ok(R"({"bossAppeared": true, "addCount": 3})");
    // Five are offered and three accepted. Everything follows the answer: 20 - 3 = 17 woods left,
    // 3 * 600 = 1800 seconds of fire and three invaders.
    Finish(page->AddFual(5));
    EXPECT_EQ(Woods(), 17);
    EXPECT_NEAR(TA02BossPage::RemainingSeconds(), 1800, 1);
    EXPECT_EQ(ta02().monsterInvadedCount, 3);
    EXPECT_EQ(ta02().monsterAliveCount, 3);
    EXPECT_TRUE(ta02().bossAppeared);
    EXPECT_TRUE(panel->GetGameObject()->Find("Window/Pages/TA02BossPage/BossButton")->ActiveSelf());
    // The mission report is a call of its own, so it is looked for only once nothing is in flight.
    ASSERT_TRUE(Settle());
    const std::vector<std::string> reports = Reports("timedActivity02");
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("\"value\":3"), std::string::npos) << reports.back();
    // 5 more on a map with one spot left.
    fuelReply = Ok(R"({"bossAppeared": false, "addCount": 5})");
    RunFor(0.3);
    Finish(page->AddFual(5));
    // All five new invaders count as invaded, 3 + 5 = 8, but only one finds a spot, so 3 + 1 = 4
    // are alive. The alive count must agree with the monsters on the map.
    EXPECT_EQ(ta02().monsterInvadedCount, 8);
    EXPECT_EQ(ta02().monsterAliveCount, 4);
    EXPECT_EQ(map->aliveMonsters().size(), 4u);
}

TEST_F(BossBonfireTest, TheBatchAddOffersWhatStillFitsAndGoesThroughTheAdd) {
    TA02BossPage* page = OpenPage();
    game::DataBridge::AddItem(TA02BossPage::WOOD_ID, 500, false);
    FireLeft(40000.5);
    // One short of the three daily challenge rewards that open the batch add, so the long press
    // only gives a hint.
    ta02().challengeRewardCount = 2;
    page->OnAddFuelLongPressed();
    EXPECT_TRUE(Until([] { return HintShown("仲夏之火批量添加不可用提示"); }));
    ta02().challengeRewardCount = 3;
    page->OnAddFuelLongPressed();
    Step(2);
    auto* batch = panel->FindSubPanel<game::TA02BossBatchAddPanel>();
    ASSERT_NE(batch, nullptr);
    ASSERT_TRUE(batch->isShow());
    // The fire sets this limit, not the 500 woods.
    EXPECT_EQ(batch->maximum(), 77);
    EXPECT_EQ(batch->value(), 1);
    // The value is at its lower end already and must not reach 0.
    batch->OnMinus();
    EXPECT_EQ(batch->value(), 1);
    batch->OnAdd();
    batch->OnAdd();
    engine::GameObject* label = batch->GetGameObject()->Find(game::TA02BossBatchAddPanel::PROCESS);
    EXPECT_EQ(label->GetComponent<engine::TextBase>()->GetText(), "3/77");
    fuelReply = Ok(R"({"bossAppeared": false, "addCount": 3})");
    batch->OnConfirm();
    // Confirming does not wait for the answer, so the test waits for the call first and then for
    // its result to be taken in.
    ASSERT_TRUE(Until([this] { return FuelCalls().size() == 1; }));
    EXPECT_NE(FuelCalls()[0].find("\"addCount\":3"), std::string::npos);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Woods(), 497);
}

TEST_F(BossBonfireTest, ANightWithAWeakFireSettlesNothingToClaim) {
    TA02BossPage* page = OpenPage(DateTime::FromDate(2026, 12, 22, 23, 30, 0, 0, 480));
    FireLeft(29999);
    // At 29999 seconds the stage is 0, yet the night still counts as settled. The page can then
    // say that there is no reward, with the red dot on, and a claim is turned down without a call.
    TA02BossPage::SettleBonfireReward();
    EXPECT_EQ(ta02().fireRewardStage, 0);
    EXPECT_TRUE(ta02().fireRewardCanReceive);
    page->RefreshFireReward();
    engine::GameObject* reward = panel->GetGameObject()->Find("Window/Pages/TA02BossPage/FireReward");
    EXPECT_TRUE(reward->FindChild("NoRewardTips")->ActiveSelf());
    EXPECT_TRUE(TA02BossPage::CheckRedDot());
    Finish(page->ReceiveBonfireReward());
    EXPECT_TRUE(HintShown("没有可领取的奖励"));
    EXPECT_TRUE(Calls("timedActivity02").size() == 1u) << "only the duration was fetched";
    // A stage past the table shows nothing.
    ta02().fireRewardStage = 4;
    // The table written in SetUp ends at level 3, so stage 4 has no row to show.
    page->RefreshFireReward();
    EXPECT_TRUE(reward->FindChild("NoRewardTips")->ActiveSelf());
}

TEST_F(BossBonfireTest, AStageLeftFromTheNightIsPaidWhenThePageOpensInTheDay) {
    // Set before the page opens, because the opening itself makes the claim; the test never calls
    // it.
    game::GameData::current->TA02Data.fireRewardStage = 2;
    OpenPage(DateTime::FromDate(2026, 12, 23, 10, 0, 0, 0, 480));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow("RewardPanel"); }));
    ASSERT_TRUE(Settle());
    auto* rewards = game::UIManager::FindPanel<game::RewardPanel>();
    EXPECT_EQ(rewards->GetGameObject()->Find("Window/Title")->GetComponent<engine::TextBase>()->GetText(), "昨日篝火结算奖励");
    // The paid stage moves to lastFireRewardStage and the open one returns to 0, which leaves
    // nothing to claim a second time.
    EXPECT_EQ(ta02().fireRewardStage, 0);
    EXPECT_EQ(ta02().lastFireRewardStage, 2);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(TA02BossPage::ICE_BLOCK_ID), 50);
}

}  // namespace
