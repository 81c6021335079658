// The treasure and supply boxes: the claim of each mode, the last box's offer to quit, the repeat
// rows, a missing row, the travel crystals sent once, and the two supplies.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/map/SupplyPanel.hpp"
#include "game/driving/map/TreasureBox.hpp"
#include "game/events/travel/TA03TravelPlatformPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using game::DrivingGameManager;
using game::DrivingGameMode;
using game::SupplyPanel;
using game::TreasureBox;

class TreasureBoxTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterRewardPanelContent();
        // Answers battle/applyTreasureBox and activity/ta03 with an empty list. The name is
        // compared as std::string, since comparing two literals would compare addresses.
        for (const char* fn : {"battle", "activity"})
            Answer(fn, fn == std::string("battle") ? "applyTreasureBox" : "ta03", [](const backend::CallContext&) { return Ok("[]"); });
        Answer("battle", "uploadSpecialEventData", [](const backend::CallContext&) { return Ok("0"); });
        // The box is preloaded in the game; without it a box asked for is not shown.
        auto preload = game::UIManager::PreloadPanelAsync("MessageBox");
        ASSERT_TRUE(Until([&] { return preload.IsDone() && preload.Result(); }));
    }
    // A box of `index` on the map, started in `mode`.
    TreasureBox* Box(DrivingGameMode mode, int index) {
        DrivingGameManager::gameMode = mode;
        engine::GameObject* go = engine::GameObject::Create("TreasureBox", nullptr);
        // Held inactive while index and uuid are set, so the box starts only with its data
        // complete. The mode is set first for the same reason.
        go->SetActive(false);
        auto* box = go->AddComponent<TreasureBox>();
        box->index = index;
        box->SetUuid("box-" + std::to_string(index));
        go->SetActive(true);
        Step(2);
        return box;
    }
    void FinishClosingRewards(engine::Task<void> task) {
        // The reward panel may come up at any moment of the claim, so each poll hides it when
        // shown; a claim waiting for it to close could otherwise never end.
        EXPECT_TRUE(Until([&] {
            if (game::UIManager::IsPanelShow<game::RewardPanel>()) game::UIManager::Hide<game::RewardPanel>();
            return task.IsDone();
        }));
    }
    static bool QuitOffered() { return game::UIManager::IsPanelShow<game::MessageBox>(); }
    static int Rows(int eventId) {
        int n = 0;
        for (const auto& r : game::ConfigLoader::specialEventRewardConfigs()) n += r && r->eventId == eventId;
        return n;
    }
};

TEST_F(TreasureBoxTest, TheLastBoxOfAnEventMapOffersToQuit) {
    const int rows = Rows(1);
    // The test needs a box before the last one as well as the last.
    ASSERT_GE(rows, 2);
    std::vector<int>& received = game::GameData::current->specialEventData.receivedRewardsDict[1];
    // Boxes 1 to rows - 2 count as opened, so claiming rows - 1 leaves one box to go and brings no
    // offer.
    for (int i = 1; i <= rows - 2; ++i) received.push_back(i);
    TreasureBox* next = Box(DrivingGameMode::SpeciaEvent, rows - 1);
    ASSERT_NE(next->rewardConfig(), nullptr);
    FinishClosingRewards(next->Receive());
    EXPECT_FALSE(next->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(QuitOffered());
    TreasureBox* last = Box(DrivingGameMode::SpeciaEvent, rows);
    FinishClosingRewards(last->Receive());
    // The test filled in only rows - 2 entries; the two claims added the others.
    EXPECT_EQ(static_cast<int>(game::GameData::current->specialEventData.receivedRewardsDict[1].size()), rows);
    EXPECT_TRUE(Until(QuitOffered));
    EXPECT_FALSE(DrivingGameManager::isPaused());
    ASSERT_EQ(Calls("applyTreasureBox").size(), 2u);
    EXPECT_EQ(boost::json::parse(Calls("applyTreasureBox")[1]).at("index").as_int64(), rows);
    // An opened box stays away when the map is built again.
    TreasureBox* again = Box(DrivingGameMode::SpeciaEvent, rows);
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
}

TEST_F(TreasureBoxTest, RepeatModeHoldsTheRepeatRowsAndAMissingRowIsLogged) {
    // Set before the box is made, as the box already holds its row once it has started.
    game::GameData::current->specialEventData.repeatModeOn = true;
    TreasureBox* box = Box(DrivingGameMode::SpeciaEvent, 1);
    ASSERT_NE(box->rewardConfig(), nullptr);
    // The numbers (1, 1) are looked up in both tables, so comparing pointers tells which table the
    // row came from.
    EXPECT_EQ(box->rewardConfig(), game::ConfigLoader::GetSpecialEventRepeatModeRewardConfig(1, 1));
    EXPECT_NE(box->rewardConfig(), game::ConfigLoader::GetSpecialEventRewardConfig(1, 1));
    // Index 99 has no row: the claim must still finish, leaving a log line and sending nothing.
    TreasureBox* missing = Box(DrivingGameMode::SpeciaEvent, 99);
    Finish(missing->Receive());
    EXPECT_TRUE(log.Contains("特殊事件1宝箱99未配置"));
    EXPECT_TRUE(Calls("applyTreasureBox").empty());
}

TEST_F(TreasureBoxTest, OnATravelMapGrantedPickupsAreNotSentAgainAndTheLastBoxPauses) {
    game::TA03TravelPlatformPanel::currentMapId = 1;
    for (int i = 1; i <= 2; ++i) {
        auto row = std::make_shared<game::TA03TravelRewardConfig>();
        row->eventId = 1;
        row->index = i;
        game::Reward r;
        r.count = 10 * i;
        row->rewards = {r};
        game::TA03TravelPlatformPanel::rewardConfigs.push_back(row);
    }
    // Box 1 is taken, which makes box 2 the last of the map's two rows.
    game::GameData::current->TA03Data.travelRewardsReceivedDict[1] = {1};
    // Id 2 is granted already, so of the picked up 1, 2, 3 only 1 and 3 are sent. They are
    // appended after it, giving 2, 1, 3, and the picked up list is emptied.
    game::GameData::current->TA03Data.travelUSTCReceivedIds = {2};
    DrivingGameManager::travelUSTCReceivedIds = {1, 2, 3};
    TreasureBox* box = Box(DrivingGameMode::Travel, 2);
    FinishClosingRewards(box->Receive());
    ASSERT_EQ(Calls("ta03").size(), 1u);
    EXPECT_EQ(boost::json::parse(Calls("ta03")[0]).at("ustcIds"), boost::json::parse("[1,3]"));
    EXPECT_EQ(game::GameData::current->TA03Data.travelUSTCReceivedIds, (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(DrivingGameManager::travelUSTCReceivedIds.empty());
    ASSERT_FALSE(DrivingGameManager::detectPlanData.rewards.empty());
    EXPECT_EQ(DrivingGameManager::detectPlanData.rewards[0].count, 20);
    // Unlike on an event map, the drive stands still until the message is answered.
    EXPECT_TRUE(DrivingGameManager::isPaused());
    ASSERT_TRUE(Until(QuitOffered));
    // "否": the drive goes on.
    game::UIManager::FindPanel<game::MessageBox>()->GetCancelButton()->onClick.Invoke();
    EXPECT_TRUE(Until([] { return !DrivingGameManager::isPaused(); }));
}

TEST_F(TreasureBoxTest, DetectPlanBoxesClaimTheNextRowWithoutThePanel) {
    Answer("data", "detectPlan", [](const backend::CallContext&) { return Ok("[]"); });
    TreasureBox* box = Box(DrivingGameMode::Detect, 1);
    // Plain Finish will do: this mode claims without opening the reward panel.
    Finish(box->Receive());
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::RewardPanel>());
    EXPECT_EQ(DrivingGameManager::detectPlanData.rewardIndex, 1);
}

TEST_F(TreasureBoxTest, TheDrinkHealsTheStandingTheNeedleTheWeakest) {
    using Hp = std::map<std::string, int>;
    // A supply gives 50. The drink gives it to each member above 0; one reaching 100 leaves the
    // map (50 + 50 is dropped, 40 + 50 stays as 90). The needle gives it to the one lowest member,
    // even at 0, and among equals to the first by key. An empty map stays empty.
    const struct {
        int supply;
        Hp before, after;
    } cases[] = {
        {SupplyPanel::DRINK, {{"a", 10}, {"b", 50}, {"c", 0}}, {{"a", 60}, {"c", 0}}},
        {SupplyPanel::DRINK, {{"a", 0}, {"b", 40}, {"c", 70}}, {{"a", 0}, {"b", 90}}},
        {SupplyPanel::NEEDLE, {{"a", 20}, {"b", 35}, {"c", 60}}, {{"a", 70}, {"b", 35}, {"c", 60}}},
        {SupplyPanel::NEEDLE, {{"a", 0}, {"b", 30}}, {{"a", 50}, {"b", 30}}},
        {SupplyPanel::NEEDLE, {{"a", 30}, {"b", 30}}, {{"a", 80}, {"b", 30}}},
        {SupplyPanel::NEEDLE, {}, {}},
    };
    for (const auto& c : cases) {
        // Apply changes the map it is given, and the case itself is const.
        Hp hp = c.before;
        SupplyPanel::Apply(c.supply, hp);
        EXPECT_EQ(hp, c.after);
    }
}

TEST_F(TreasureBoxTest, TheSupplyPanelAppliesTheChoiceRunsItsCallbackOnceAndHides) {
    engine::GameObject* holder = engine::GameObject::CreateUI("Holder", nullptr);
    engine::GameObject* go = game::MakeSubPanelObject<SupplyPanel>(holder);
    auto* panel = go->AddComponent<SupplyPanel>();
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(panel->currentSelectedIndex(), SupplyPanel::DRINK);
    EXPECT_EQ(panel->m_DescriptionLabel->GetText(), game::StringExtensions::Translate("补给饮料描述"));
    // The two calls stand for a switch from one toggle to the other: the one going off must not
    // undo the choice.
    panel->OnNeedleToggleChanged(true);
    panel->OnDrinkToggleChanged(false);
    EXPECT_EQ(panel->currentSelectedIndex(), SupplyPanel::NEEDLE);
    game::GameData::current->specialEventData.memberHpDict = {{"a", 20}, {"b", 35}};
    int called = 0;
    // The callback is used up by the first click; once the panel is shown again, a click without a
    // new OnSelected must not call it.
    panel->OnSelected([&called] { ++called; });
    panel->OnSelectButtonClick();
    // The needle takes the lowest: a, from 20 to 70.
    EXPECT_EQ(game::GameData::current->specialEventData.memberHpDict.at("a"), 70);
    EXPECT_EQ(called, 1);
    // Gives the panel time to hide; it is shown again below for a second click.
    Step(30);
    EXPECT_FALSE(go->ActiveSelf());
    go->SetActive(true);
    Step(2);
    panel->OnSelectButtonClick();
    EXPECT_EQ(called, 1);
}

}  // namespace
