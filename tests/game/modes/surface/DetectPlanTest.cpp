// The detect plan's client: the run record, the claims of reward rows with the crystals, the runs and
// mop-ups of the entries, and the quit dialog's crystal claim.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/app/LoadingPanel.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/surface/DetectPlanItem.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/modes/surface/DetectPlanQuitPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::DetectPlanData;
using game::DetectPlanPanel;
using game::DrivingGameManager;
using game::Reward;
using game::RewardType;

// Gold rows in these tests pass 0 as the item id, while 物品 rows need the real one, because the run
// record merges items by id.
Reward DetectPlanTestReward(RewardType type, int itemId, int count) {
    Reward r;
    r.rewardType = type;
    r.itemId = itemId;
    r.count = count;
    return r;
}

// One handler serves the detectPlan calls of the tests here, and each test steers it through
// `answer` and `refuse`. The helpers below put the player's detectors, gold and drive into a known
// state, so a test only has to look at what one claim, run or mop-up changes.
class DetectPlanTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterRewardPanelContent();
        game::RegisterPanelContent<game::LoadingPanel>();
        game::RegisterPanelContent<game::MainViewPanel>();
        game::RegisterPanelContent<game::ChatPanel>();
        game::RegisterSurfaceDetectContent();
        game::RegisterDrivingGameContent();
        // The handler captures `this` and reads both strings when a call arrives, so a test can
        // switch between success and refusal halfway without registering again. A non-empty
        // `refuse` wins over `answer`.
        Answer("data", "detectPlan", [this](const backend::CallContext&) { return refuse.empty() ? Ok(answer) : Refused(refuse); });
        // Chapter 3, level 10 makes the item at index 1 the highest unlocked difficulty, which is
        // why the mop-up tests below use items()[1].
        game::GameData::current->topChapter = 3;
        game::GameData::current->topLevel = 10;
    }
    // Steps until the task ends, closing every reward panel that opens meanwhile.
    void FinishClosingRewards(engine::Task<void> task) {
        EXPECT_TRUE(Until([&] {
            // The panel is hidden on the same poll that looks at the task, so a claim that waits
            // for the panel to close can go on and end.
            if (game::UIManager::IsPanelShow<game::RewardPanel>()) game::UIManager::Hide<game::RewardPanel>();
            return task.IsDone();
        }));
    }
    // The gold of the rows at `positions` of the reward table.
    static int GoldOf(const std::vector<int>& positions) {
        // Repeated positions count each time: {0, 1, 2, 2, 2, 2} adds the gold of the third row
        // four times. The caller asserts the table's size before it passes positions.
        int gold = 0;
        for (int p : positions)
            for (const Reward& r : DetectPlanPanel::detectPlanRewardConfigs()[static_cast<std::size_t>(p)]->rewards)
                if (r.rewardType == RewardType::金币) gold += r.count;
        return gold;
    }
    static int CountOf(const std::vector<Reward>& rewards, RewardType type) {
        // The first row of the type is enough for gold, because the run record keeps gold in a
        // single row. A type that is absent counts as 0.
        for (const Reward& r : rewards)
            if (r.rewardType == type) return r.count;
        return 0;
    }
    // A request without the field, or with something other than an integer in it, throws here and
    // so fails the test.
    static int UstcSent(const std::string& params) { return static_cast<int>(boost::json::parse(params).at("USTCCount").as_int64()); }
    game::SurfaceDetectPanel* OpenSurface() { return Open<game::SurfaceDetectPanel>(); }
    void SetDetectors(int count) {
        const int held = game::DataBridge::GetWarehouseItemCountById(game::MaterialData::DETECTOR_ID);
        // What is held is taken out first, so the count afterwards is exactly `count` and not a
        // sum. With none held there is nothing to remove and the call is skipped.
        if (held > 0) game::DataBridge::RemoveItem(game::MaterialData::DETECTOR_ID, held, false);
        if (count > 0) {
            Reward r = DetectPlanTestReward(RewardType::物品, game::MaterialData::DETECTOR_ID, count);
            auto item = std::make_shared<game::MaterialData>();
            item->id = game::MaterialData::DETECTOR_ID;
            item->count = count;
            std::vector<std::shared_ptr<game::ItemDataBase>> items{item};
            // The reward and the item data must name the same id and count, since both describe
            // the one stack being added.
            Reward::ApplyLocal({r}, &items, false);
        }
    }
    // Tests compare this before and after a step, so they don't depend on the amount the player
    // starts with.
    static long long Gold() { return game::DataBridge::gold.Value().convert_to<long long>(); }
    // The drive a run started is up, then left again.
    void SettleDrive() {
        // The flag alone is not enough: the drive counts as up only once the loading panel is gone
        // too. If that doesn't happen, the collected log is printed with the failure.
        EXPECT_TRUE(Until([] { return DrivingGameManager::isDriving && !game::UIManager::IsPanelShow<game::LoadingPanel>(); }))
            << Logged();
        DrivingGameManager::QuitGame();
        // Waiting for the flag to fall lets the next run start with no drive still under way.
        EXPECT_TRUE(Until([] { return !DrivingGameManager::isDriving; }));
    }
    std::string Logged() const {
        std::string text;
        for (const auto& e : log.Entries()) text += e.message + "\n";
        return text;
    }
    // An empty array still lets gold rise in the claim tests, because the rows paid out come from
    // the client's own reward table.
    std::string answer = "[]";
    std::string refuse;
};

TEST_F(DetectPlanTest, TheRunRecordCollectsCrystalsFirstMergesRewardsAndResets) {
    DetectPlanData d;
    d.AppendRewards({DetectPlanTestReward(RewardType::金币, 0, 100), DetectPlanTestReward(RewardType::物品, 409016, 1)});
    // Crystals are added after the first batch of rewards on purpose: they must still end up in
    // row 0.
    d.AddUSTC(1);
    d.AddUSTC(2);
    d.AppendRewards({DetectPlanTestReward(RewardType::物品, 409016, 2), DetectPlanTestReward(RewardType::物品, 409041, 1),
                     DetectPlanTestReward(RewardType::金币, 0, 50)});
    // Six additions become four rows: crystals 1 + 2 = 3, gold 100 + 50 = 150, item 409016 1 + 2 =
    // 3, and item 409041 as a new row at the end. Two items with different ids stay apart though
    // their type is the same.
    ASSERT_EQ(d.rewards.size(), 4u);
    EXPECT_EQ(d.rewards[0].rewardType, RewardType::未净化的时空结晶);
    EXPECT_EQ(d.rewards[0].count, 3);
    EXPECT_EQ(d.USTCCount, 3);
    EXPECT_EQ(d.rewards[1].count, 150);
    EXPECT_EQ(d.rewards[2].count, 3);
    EXPECT_EQ(d.rewards[3].itemId, 409041);
    // Both fields get values other than 0 first, so the zeros below can only come from the reset.
    d.levelCount = 6;
    d.rewardIndex = 4;
    d.Reset();
    EXPECT_EQ(d.levelCount, 0);
    EXPECT_EQ(d.USTCCount, 0);
    EXPECT_EQ(d.rewardIndex, 0);
    EXPECT_TRUE(d.rewards.empty());
}

TEST_F(DetectPlanTest, FiveBoxesOnThreeRowsClaimOneTwoThreeThreeThreeAndTheEndPointThreeAgain) {
    // The positions used further down, and the sequence one, two, three, three, hold only for a
    // table of three rows.
    ASSERT_EQ(DetectPlanPanel::detectPlanRewardConfigs().size(), 3u);
    const long long goldBefore = Gold();
    // Boxes lie apart on the strip: no claim follows another within the repeat guard.
    for (int box = 0; box < 5; ++box) {
        Finish(DetectPlanPanel::ReceiveRewardsAsync(false));
        RunFor(0.5);
    }
    // The end point's claim passes true and runs with the panel closer, unlike the box claims
    // before it.
    FinishClosingRewards(DetectPlanPanel::ReceiveRewardsAsync(true));
    EXPECT_EQ(Calls("detectPlan").size(), 6u);
    // The index counts claims and is not held at the table's end. Claims 0 to 5 read rows 0, 1, 2,
    // 2, 2, 2, while the index itself goes on to 6.
    EXPECT_EQ(DrivingGameManager::detectPlanData.rewardIndex, 6);
    const int expected = GoldOf({0, 1, 2, 2, 2, 2});
    // The run record and the player's gold are two separate sums, and both must match the rows
    // claimed.
    EXPECT_EQ(CountOf(DrivingGameManager::detectPlanData.rewards, RewardType::金币), expected);
    EXPECT_EQ(Gold() - goldBefore, expected);
}

TEST_F(DetectPlanTest, CrystalsGoWithTheNextClaimAndSaturate) {
    // One below the largest int, so a plain addition of two crystals would overflow. The balance
    // has to stop at the maximum instead.
    game::GameData::current->unpurifiedSpaceTimeCrystal = std::numeric_limits<int>::max() - 1;
    DrivingGameManager::detectPlanData.AddUSTC(1);
    DrivingGameManager::detectPlanData.AddUSTC(1);
    Finish(DetectPlanPanel::ReceiveRewardsAsync(false));
    ASSERT_EQ(Calls("detectPlan").size(), 1u);
    // The request carries the full 2 although the balance has room for only 1 more: the limit
    // applies to the client's balance, not to what is sent.
    EXPECT_EQ(UstcSent(Calls("detectPlan")[0]), 2);
    // An accepted claim clears the pending count, so the same crystals don't go out again with the
    // next one.
    EXPECT_EQ(DrivingGameManager::detectPlanData.USTCCount, 0);
    EXPECT_EQ(game::GameData::current->unpurifiedSpaceTimeCrystal, std::numeric_limits<int>::max());
    // The run still lists them, for the quit dialog.
    EXPECT_EQ(DrivingGameManager::detectPlanData.rewards.front().rewardType, RewardType::未净化的时空结晶);
    EXPECT_EQ(DrivingGameManager::detectPlanData.rewards.front().count, 2);

    // A refused claim keeps the row and the crystals for the next one.
    DrivingGameManager::detectPlanData.AddUSTC(1);
    // This moves past the repeat guard, so the second claim is turned down by the answer and not
    // by the guard.
    RunFor(0.5);
    refuse = "稍后再试";
    Finish(DetectPlanPanel::ReceiveRewardsAsync(false));
    EXPECT_TRUE(HintShown("稍后再试"));
    EXPECT_EQ(DrivingGameManager::detectPlanData.USTCCount, 1);
    // The index still stands at 1 from the accepted claim, so the next attempt asks for the same
    // row again.
    EXPECT_EQ(DrivingGameManager::detectPlanData.rewardIndex, 1);
}

TEST_F(DetectPlanTest, QuittingClaimsOnlyTheCrystalsLeftAndNothingWithoutThem) {
    engine::GameObject* holder = engine::GameObject::CreateUI("Holder", nullptr);
    engine::GameObject* go = game::MakeSubPanelObject<game::DetectPlanQuitPanel>(holder);
    auto* quit = go->AddComponent<game::DetectPlanQuitPanel>();
    answer = "0";
    DrivingGameManager::detectPlanData.AddUSTC(2);
    DrivingGameManager::detectPlanData.AppendRewards({DetectPlanTestReward(RewardType::金币, 0, 10)});
    // The run record is filled before the dialog goes active; two steps later the dialog shows one
    // item for the crystals and one for the gold.
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(quit->rewardItems().size(), 2u);
    const int before = game::GameData::current->unpurifiedSpaceTimeCrystal;
    Finish(quit->QuitAsync());
    ASSERT_EQ(Calls("detectPlan").size(), 1u);
    // Quitting uses an operation of its own that claims crystals without moving on to another
    // reward row.
    EXPECT_EQ(boost::json::parse(Calls("detectPlan")[0]).at("operation").as_string(), "receiveUSTCOnly");
    EXPECT_EQ(UstcSent(Calls("detectPlan")[0]), 2);
    EXPECT_EQ(game::GameData::current->unpurifiedSpaceTimeCrystal, before + 2);
    Until([] { return !DrivingGameManager::isDriving; });
    Finish(quit->QuitAsync());
    // The first quit used up the crystals, so the second has none to send and the number of calls
    // stays at 1.
    EXPECT_EQ(Calls("detectPlan").size(), 1u);
}

TEST_F(DetectPlanTest, TheFreeRunMarksTheDayTheNextTakesADetectorOnlyOnceAccepted) {
    OpenSurface();
    auto* plan = game::UIManager::FindPanel<game::SurfaceDetectPanel>()->ShowSubPanel<DetectPlanPanel>();
    ASSERT_NE(plan, nullptr);
    Step(2);
    ASSERT_FALSE(plan->items().empty());
    game::DetectPlanItem* easy = plan->items().front().Get();
    // One detector is enough to tell the steps apart: the free run and the refused run leave 1,
    // the accepted run leaves 0, and the last attempt finds none.
    SetDetectors(1);
    answer = "0";
    Finish(easy->EnterAsync());
    EXPECT_TRUE(game::GameData::current->flags.dailyDetectPlan);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::MaterialData::DETECTOR_ID), 1);
    // Starting a run copies the difficulty's level count into the shared run record.
    EXPECT_EQ(DrivingGameManager::detectPlanData.levelCount, plan->items().front()->config()->levelCount);
    SettleDrive();

    refuse = "探测难度未解锁";
    RunFor(0.5);
    Finish(easy->EnterAsync());
    // The server's text is shown as it was sent, while the client's own hint further down is
    // compared in its translated form.
    EXPECT_TRUE(HintShown("探测难度未解锁"));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::MaterialData::DETECTOR_ID), 1);
    refuse.clear();
    RunFor(0.5);
    Finish(easy->EnterAsync());
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(game::MaterialData::DETECTOR_ID), 0);
    SettleDrive();
    // The free run, the refused run and the paid run each sent one request. The attempt without a
    // detector is stopped in the client, so the count stays at 3.
    EXPECT_EQ(Calls("detectPlan").size(), 3u);
    Finish(easy->EnterAsync());
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("物品数量不足")));
    EXPECT_EQ(Calls("detectPlan").size(), 3u);
}

TEST_F(DetectPlanTest, OnlyTheHighestUnlockedDifficultyOffersMopUp) {
    struct Case {
        int chapter, level;
        int offered;  // -1: none
    };
    // Progress 3-10 offers the mop-up at index 1 and 9-20 at index 2, while 1-9 offers none.
    for (const Case c : {Case{3, 10, 1}, Case{9, 20, 2}, Case{1, 9, -1}}) {
        SCOPED_TRACE(c.chapter * 100 + c.level);
        game::GameData::current->topChapter = c.chapter;
        game::GameData::current->topLevel = c.level;
        game::SurfaceDetectPanel* surface = OpenSurface();
        DetectPlanPanel* plan = surface->FindSubPanel<DetectPlanPanel>();
        // The plan is hidden and shown again so that its items are set up from the progress just
        // changed. The steps in between give the hiding time to finish.
        plan->Hide();
        Step(30);
        surface->ShowSubPanel<DetectPlanPanel>();
        Step(2);
        ASSERT_EQ(plan->items().size(), 3u);
        // Checking each item proves that lower difficulties lose the button as well. With -1 no
        // index matches, so all three buttons must be hidden.
        for (std::size_t i = 0; i < plan->items().size(); ++i)
            EXPECT_EQ(plan->items()[i]->m_MopUpButton->GetGameObject()->ActiveSelf(), static_cast<int>(i) == c.offered) << i;
    }
}

TEST_F(DetectPlanTest, WithTheSkipFlagAMopUpGoesStraightToTheServer) {
    game::SurfaceDetectPanel* surface = OpenSurface();
    DetectPlanPanel* plan = surface->ShowSubPanel<DetectPlanPanel>();
    Step(2);
    game::GameData::current->flags.skipDetectPlanMopUpHint = true;
    const long long gold = Gold();
    FinishClosingRewards(plan->items()[1]->MopUpAsync());
    ASSERT_EQ(Calls("detectPlan").size(), 1u);
    const boost::json::value sent = boost::json::parse(Calls("detectPlan")[0]);
    EXPECT_TRUE(sent.at("isMopUp").as_bool());
    // The difficulty sent is the item's index in the list, counted from 0.
    EXPECT_EQ(sent.at("difficulty").as_int64(), 1);
    EXPECT_FALSE(surface->FindSubPanel<game::DetectPlanMopUpConfirmPanel>()->isShow());
    // A mop-up uses up the day's free run just as a driven run does.
    EXPECT_TRUE(game::GameData::current->flags.dailyDetectPlan);
    EXPECT_GT(Gold(), gold);
}

TEST_F(DetectPlanTest, WithoutTheFlagTheConfirmationAsksAndACancelSendsNothing) {
    game::SurfaceDetectPanel* surface = OpenSurface();
    DetectPlanPanel* plan = surface->ShowSubPanel<DetectPlanPanel>();
    Step(2);
    // The task is kept and not finished at once, because it stays open until the confirmation is
    // answered.
    auto mopUp = plan->items()[1]->MopUpAsync();
    Step(2);
    auto* confirm = surface->FindSubPanel<game::DetectPlanMopUpConfirmPanel>();
    ASSERT_TRUE(confirm->isShow());
    // Hiding the dialog counts as a cancel and releases the waiting task, which must then end
    // without a request.
    confirm->Hide();
    Finish(std::move(mopUp));
    EXPECT_TRUE(Calls("detectPlan").empty());
}

}  // namespace
