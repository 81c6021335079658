// The target page's rows and claims, the main-mission panel and its strip on the main view.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/missions/AchievementConfig.hpp"
#include "game/progression/missions/AchievementItem.hpp"
#include "game/progression/missions/ActivityMissionPageTarget.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/MainMissionPanel.hpp"
#include "game/progression/missions/MainMissionPartController.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::StatType;

// Chapters cleared: 1, 3 and 5; gold gained: 1,000.
const char* TARGET_STAGES = R"([
  {"statType":12,"statValue":1,"rewards":[{"rewardType":1,"itemId":0,"count":20}]},
  {"statType":12,"statValue":3,"rewards":[{"rewardType":1,"itemId":0,"count":40},{"rewardType":4,"itemId":400001,"count":2}]},
  {"statType":12,"statValue":5,"rewards":[{"rewardType":1,"itemId":0,"count":80}]},
  {"statType":0,"statValue":1000,"rewards":[{"rewardType":1,"itemId":0,"count":7}]}])";
// Two battles, then three.
const char* TARGET_MAIN = R"([
  {"type":8,"missionParams":[2],"rewards":[{"rewardType":1,"itemId":0,"count":15}]},
  {"type":8,"missionParams":[3],"rewards":[{"rewardType":1,"itemId":0,"count":25}]}])";

// Checks the target page and the main-mission panel against small tables and scripted server
// answers. Tests set progress straight in the current game data, open the panel so that it reads
// that data, press its claim and then look at labels, rewards and stored indexes. Since the
// server's replies are fixed, a reward missing from the reply but still gained must come from the
// client's own config rows. Data has to be written before a panel opens, or be followed by a
// refresh.
class TargetAndMainMissionTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("AchievementConfig", TARGET_STAGES);
        WriteTable("MainMissionConfig", TARGET_MAIN);
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterActivityMissionContent();
        // Opening the activity panel asks for its rewards; an empty list answers that call without
        // adding anything to the counts under test.
        Answer("data", "fetchActivityMissionRewards", [](const backend::CallContext&) { return Ok("[]"); });
    }
    static game::GameData& data() { return *game::GameData::current; }
    game::ActivityMissionPageTarget* OpenTarget() {
        auto* panel = Open<game::ActivityMissionPanel>();
        panel->ShowPage<game::ActivityMissionPageTarget>();
        // The page gets a moment of simulated time to fill its rows before a test reads them.
        RunFor(0.3);
        return panel->GetPage<game::ActivityMissionPageTarget>();
    }
    // Returns null when no row has the statistic, so a test that could miss should assert the
    // result before using it.
    static game::AchievementItem* RowOf(game::ActivityMissionPageTarget* page, StatType type) {
        for (const auto& item : page->achievementItems())
            if (item->statType() == type) return item.Get();
        return nullptr;
    }
    // The path and its Text component must exist, as neither lookup is checked.
    static std::string Text(engine::GameObject* root, const char* path) {
        return root->Find(path)->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(TargetAndMainMissionTest, OneShortOfTheGoalSaysInProgressAndSendsNothing) {
    data().statData.totalGold = 999;
    game::AchievementItem* row = RowOf(OpenTarget(), StatType::累计获得金币);
    ASSERT_TRUE(row && row->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Text(row->GetGameObject(), "Btn/Label"), game::StringExtensions::Translate("进行中"));
    EXPECT_FALSE(row->redDot()->IsShow());
    // Claiming below the goal still completes: it shows a hint and makes no server call, which the
    // empty call list proves.
    Finish(row->ClaimAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("目标任务进行中")); }));
    EXPECT_TRUE(Calls("receivedTargetMissionRewards").empty());
    EXPECT_FALSE(game::ActivityMissionPanel::CheckTargetRedDot());
    // The dot check reads the data when called: going from 999 to 1000 turns its answer without
    // any refresh of the page.
    data().statData.totalGold = 1000;
    EXPECT_TRUE(game::ActivityMissionPanel::CheckTargetRedDot());
}

TEST_F(TargetAndMainMissionTest, AClaimAppliesTheRowsRewardsAndOffersTheNextStage) {
    Answer("data", "receivedTargetMissionRewards", [](const backend::CallContext&) {
        // The reply names just the material. The 40 badges expected below are therefore added from
        // the row's own config.
        return Ok(R"([{"$type":"MaterialData","id":400001,"count":2}])");
    });
    data().topChapter = 3;
    data().topLevel = 20;
    // The stored number counts stages already claimed and so is also the index of the next one: 1
    // points at the stage asking for 3 chapters.
    data().flags.achievementStageDict[StatType::通关章节] = 1;
    game::AchievementItem* row = RowOf(OpenTarget(), StatType::通关章节);
    EXPECT_EQ(row->stage(), 1);
    EXPECT_EQ(Text(row->GetGameObject(), "Btn/Label"), game::StringExtensions::Translate("领取"));
    EXPECT_TRUE(row->redDot()->IsShow());
    const int badges = game::DataBridge::snowFoxBadge.Value();
    Finish(row->ClaimAsync());
    // The request carries the stage index from before the claim, together with that stage's goal.
    EXPECT_EQ(Calls("receivedTargetMissionRewards"),
              std::vector<std::string>{R"({"command":"receivedTargetMissionRewards","statType":12,"statValue":3,"stage":1})"});
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges + 40);
    // Both the config and the reply list two of this item, and the count of 2 rather than 4 shows
    // that they are not added twice.
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), 2);
    EXPECT_EQ(data().flags.achievementStageDict.at(StatType::通关章节), 2);
    EXPECT_EQ(row->stage(), 2);
    EXPECT_EQ(row->config()->statValue, 5);
    EXPECT_EQ(Text(row->GetGameObject(), "Btn/Label"), game::StringExtensions::Translate("进行中"));
    // After the claim the index is 2 and the goal 5, while the progress stays at 3, so the same
    // row falls back from claimable to in progress.
    EXPECT_EQ(Text(row->GetGameObject(), "SliderLabel"), "3/5");
}

TEST_F(TargetAndMainMissionTest, AStatisticWithEveryStageClaimedShowsNoRow) {
    // Three stages exist for this statistic, so 3 is one past the last. Chapter 9 exceeds every
    // goal, which leaves the used-up stages as the reason for hiding the row.
    data().flags.achievementStageDict[StatType::通关章节] = 3;
    data().topChapter = 9;
    game::ActivityMissionPageTarget* page = OpenTarget();
    // The page holds a row for statistics without any config too: the table names two, yet 17 rows
    // exist. A finished row is switched off, not removed.
    EXPECT_EQ(page->achievementItems().size(), 17u);
    game::AchievementItem* row = RowOf(page, StatType::通关章节);
    EXPECT_FALSE(row->config());
    EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(row->redDot()->IsShow());
}

TEST_F(TargetAndMainMissionTest, TheStripSlidesAsideAndBack) {
    // The strip is built on a bare object in the normal layer, so its sliding is tested without
    // the main view.
    engine::GameObject* place = engine::GameObject::CreateUI("Strip", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
    game::MainMissionPartController* strip = game::MainMissionPartController::Build(place);
    RunFor(0.1);
    engine::Transform* button = place->Find("CollapseBtn")->GetTransform();
    strip->Collapse();
    // The slide takes time; the exact positions hold once it has ended. The second Collapse
    // reverses the first, moving x from 240 to -50 and turning the button upright again.
    RunFor(0.7);
    EXPECT_EQ(place->GetRectTransform()->AnchoredPosition().x, 240);
    EXPECT_EQ(button->LocalScale().y, -1);
    strip->Collapse();
    RunFor(0.7);
    EXPECT_EQ(place->GetRectTransform()->AnchoredPosition().x, -50);
    EXPECT_EQ(button->LocalScale().y, 1);
    strip->SetState(true)->SetMissionContent("进行2次战斗");
    EXPECT_EQ(Text(place, "MissonText"), "进行2次战斗");
    strip->Hide();
    EXPECT_FALSE(strip->isShown());
}

TEST_F(TargetAndMainMissionTest, AFinishedMainMissionIsClaimedAndTheNextShown) {
    Answer("data", "completeMainMission", [](const backend::CallContext&) { return Ok("[]"); });
    data().flags.mainMissionIndex = 0;
    // The first mission asks for two battles, so a value of 2 reads as 2/2 and turns the button
    // into a claim.
    data().flags.mainMissionValue = 2;
    auto* panel = Open<game::MainMissionPanel>();
    engine::GameObject* root = panel->GetGameObject();
    EXPECT_EQ(Text(root, game::MainMissionPanel::DESCRIPTION_LABEL),
              game::StringExtensions::TranslateFormat("任务-进行几次战斗", 2));
    EXPECT_EQ(Text(root, "Window/StateBtn/Label"), game::StringExtensions::Translate("领取奖励"));
    EXPECT_EQ(Text(root, game::MainMissionPanel::PROGRESS_LABEL), game::StringExtensions::Translate("进度") + "2/2");
    const int badges = game::DataBridge::snowFoxBadge.Value();
    Finish(panel->OnStateButtonAsync());
    // The server's reply is empty, so these 15 badges come from the mission's config row.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges + 15);
    EXPECT_EQ(data().flags.mainMissionIndex, 1);
    EXPECT_EQ(Text(root, game::MainMissionPanel::DESCRIPTION_LABEL),
              game::StringExtensions::TranslateFormat("任务-进行几次战斗", 3));
    EXPECT_EQ(Text(root, "Window/StateBtn/Label"), game::StringExtensions::Translate("前往"));
    EXPECT_TRUE(panel->IsShow());

    data().flags.mainMissionValue = 3;
    // The open panel is refreshed after the direct write, so that the button acts on 3 of 3
    // battles.
    panel->Refresh();
    RunFor(0.3);
    Finish(panel->OnStateButtonAsync());
    // Index 2 equals the number of rows: the chain has ended, and with no next mission to show the
    // panel closes itself, unlike after the first claim.
    EXPECT_EQ(data().flags.mainMissionIndex, 2);
    RunFor(0.5);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MainMissionPanel>());
}

}  // namespace
