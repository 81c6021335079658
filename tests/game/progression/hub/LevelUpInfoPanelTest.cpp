// The commander level-up information pop-up over a commander table of the test's own, opened from
// the commander's profile.
#include <string>

#include "game/data/DataBridge.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/progression/hub/LevelUpInfoPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::LevelUpInfoPanel;

// Level 5 brings four rewards, 200 three, 199 one; there is no row for level 8.
constexpr const char* LEVEL_UP_INFO_ROWS = R"([
  {"level":5,"exp":10,"rewards":[{"rewardType":1,"count":5},{"rewardType":0,"count":6},{"rewardType":2,"count":7},{"rewardType":9,"count":8}]},
  {"level":7,"exp":10,"rewards":[{"rewardType":1,"count":1}]},
  {"level":199,"exp":10,"rewards":[{"rewardType":1,"count":199}]},
  {"level":200,"exp":10,"rewards":[{"rewardType":1,"count":200},{"rewardType":0,"count":2000},{"rewardType":2,"count":20}]}])";

// Gives each test the table above and the registered commander panel content. Tests go through
// ShowAt, which sets the level and opens the pop-up, and then read the cells back with
// ShownCounts.
class LevelUpInfoPanelTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("CommanderConfig", LEVEL_UP_INFO_ROWS);
        game::RegisterCommanderPanelContent();
    }
    // Shows the pop-up at `level` and lets its cells arrive.
    LevelUpInfoPanel* ShowAt(int level) {
        // The level has to be set before the pop-up opens. The rewards shown belong to the level
        // after it, so ShowAt(4) gives the row of level 5 with the counts 5, 6, 7, 8.
        game::DataBridge::commanderLevel.SetValue(level);
        auto* panel = Open<LevelUpInfoPanel>();
        RunFor(0.5);
        return panel;
    }
    static std::vector<int> ShownCounts(LevelUpInfoPanel* panel) {
        std::vector<int> counts;
        // A cell without a reward is counted as -1, so it makes the comparison fail instead of
        // being passed over or read through null.
        for (game::RewardItem* cell : panel->GetGameObject()->Find("Window/RewardItems")->GetComponentsInChildren<game::RewardItem>(false))
            counts.push_back(cell->reward() ? cell->reward()->count : -1);
        return counts;
    }
};

TEST_F(LevelUpInfoPanelTest, TheNextLevelsRewardsFillOneCellEach) {
    LevelUpInfoPanel* panel = ShowAt(199);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShow());
    // The counts come in the order of the table row, not sorted.
    EXPECT_EQ(ShownCounts(panel), (std::vector<int>{200, 2000, 20}));
}

TEST_F(LevelUpInfoPanelTest, FewerRewardsThanShownBeforeLeaveOnlyTheirCells) {
    LevelUpInfoPanel* panel = ShowAt(4);
    ASSERT_EQ(ShownCounts(panel), (std::vector<int>{5, 6, 7, 8}));
    // The same panel is hidden and shown again, and the pointer from the first showing is read
    // afterwards. The test therefore relies on the instance outliving its hiding.
    panel->HideSelf();
    RunFor(0.5);
    ShowAt(6);
    // Level 6 leads to the row of level 7 with its single reward. Of the four earlier cells, three
    // must be gone from the container and from rewardItems() alike.
    EXPECT_EQ(ShownCounts(panel), std::vector<int>{1});
    EXPECT_EQ(panel->rewardItems().size(), 1u);
}

TEST_F(LevelUpInfoPanelTest, AtTheTopOrWithoutANextRowItSaysSoAndCloses) {
    struct Case {
        int level;
        bool warned;  // a gap of the table is logged
    };
    // 200 is the last row and 230 lies past it, so neither logs anything. From 7 the next row, 8,
    // is missing although higher ones exist, which gives the same hint plus a log line.
    for (const Case& c : {Case{200, false}, Case{230, false}, Case{7, true}}) {
        SCOPED_TRACE(c.level);
        // Without clearing, a line logged in one round could answer for a later one.
        log.Clear();
        LevelUpInfoPanel* panel = ShowAt(c.level);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(HintShown(game::StringExtensions::Translate("已达最大等级")));
        EXPECT_FALSE(panel->IsShow());
        EXPECT_EQ(log.Contains("no row for level 8"), c.warned);
        // A toast still up would satisfy HintShown in the next round.
        RunFor(2.5);  // the toast goes
    }
}

TEST_F(LevelUpInfoPanelTest, TheProfilesButtonOpensItOnTheOwnProfileOnly) {
    // At 199 there is a next row, so the pop-up stays open instead of closing itself.
    game::DataBridge::commanderLevel.SetValue(199);
    auto* profile = Open<game::CommanderPanel>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->m_LevelUpInfoBtn);
    EXPECT_TRUE(profile->m_LevelUpInfoBtn->GetGameObject()->ActiveSelf());
    profile->OnLevelUpInfoButtonClick();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<LevelUpInfoPanel>(); }));

    profile->HideSelf();
    RunFor(0.5);
    // displayedUser was unset for the first opening, which is the own profile. Any value in it,
    // even an empty user, makes the profile someone else's and hides the button.
    game::CommanderPanel::displayedUser = game::Proto::UserInfo{};
    Open<game::CommanderPanel>();
    EXPECT_FALSE(profile->m_LevelUpInfoBtn->GetGameObject()->ActiveSelf());
    // displayedUser is static and would carry over into later tests.
    game::CommanderPanel::displayedUser.reset();
}

}  // namespace
