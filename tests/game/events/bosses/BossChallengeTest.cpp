// The TA01 boss page: the expected points of the chosen difficulty and additions, the addition rows
// over a short table, the refusals of the challenge and what its start sends.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using eventtest::DateTime;
using eventtest::TimeSpan;
using game::AttributeType;
using game::TA01BossDifficulty;
using game::TA01BossPage;

// Runs the boss page of the first timed activity over small tables of its own. The chosen
// difficulty and additions live in the player's record. The page shows them as toggles, writes
// each change back and adds up the points to expect from the record and the tables. Values set in
// the record before OpenPage show as the page's first selection; changes made behind it show after
// a refresh or the next toggle. Starting the challenge turns the expected points into the reward
// and sends the chosen terms.
class BossChallengeTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        // The sums in the tests come from these rows and the additions below: difficulty 3 with
        // speed at 50 gives 500 + 100 = 600 points.
        WriteTable("TA01BossDifficultyConfig", R"([{"difficulty": 0, "rarity": 7, "point": 100}, {"difficulty": 1, "rarity": 8, "point": 200},
            {"difficulty": 2, "rarity": 9, "point": 300}, {"difficulty": 3, "rarity": 10, "point": 500}])");
        // 伤害反弹 has two levels for three cells.
        WriteTable("TA01BossAdditionConfig", R"([{"additionType": 2, "additionValue": 10, "point": 30},
            {"additionType": 2, "additionValue": 30, "point": 60}, {"additionType": 2, "additionValue": 50, "point": 100},
            {"additionType": 4, "additionValue": 10, "point": 30}, {"additionType": 4, "additionValue": 20, "point": 50}])");
    }
    game::TimedActivity01Data& ta01() { return game::GameData::current->TA01Data; }
    TA01BossPage* OpenPage() {
        LoadEntries();
        entries->FindChild("TimedActivity01Entry")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow("TimedActivity01Panel"); }));
        panel = game::UIManager::FindPanel<game::TimedActivity01Panel>();
        panel->GetGameObject()->Find("Window/Pages/Tabs/BossTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
        Step(2);
        panel->ShowPage<TA01BossPage>();
        Step(2);
        auto* page = panel->GetGameObject()->GetComponentInChildren<TA01BossPage>(true);
        // The search above also finds inactive pages, so it has to be checked that this one is
        // really on screen.
        EXPECT_TRUE(page && page->GetGameObject()->ActiveInHierarchy()) << "the page a player sees";
        return page;
    }
    // The type is the number of the attribute, 2 for 速度 and 4 for 伤害反弹, and the cell is the
    // level's place among that attribute's rows. An index out of range throws.
    engine::Toggle* Level(TA01BossPage* page, int type, int cell) {
        return page->additionItems().at(static_cast<std::size_t>(type))->toggleItems().at(static_cast<std::size_t>(cell))->toggle();
    }
    std::string Shown(const char* path) const {
        engine::GameObject* go = panel->GetGameObject()->Find(std::string("Window/Pages/TA01BossPage/") + path);
        return go ? go->GetComponent<engine::TextBase>()->GetText() : "<none>";
    }
    game::TimedActivity01Panel* panel = nullptr;
};

TEST_F(BossChallengeTest, TheExpectedPointsFollowTheDifficultyAndEachLevelSwitchedOnOrOff) {
    ta01().bossDifficulty = TA01BossDifficulty::寒冬;
    TA01BossPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->expectTotalPoint(), 500);
    EXPECT_EQ(Shown("ExpectPointCountLabel"), "500");
    EXPECT_TRUE(page->difficultyItems().at(3)->toggle()->IsOn());
    EXPECT_EQ(Shown("Additions/AdditionItem2/AdditionToggleItem2/AdditionValueLabel"), "+50%");

    // The steps build on each other, so their order matters. Switching on level 0 gives 500 + 30 =
    // 530; level 1 then replaces it and gives 500 + 60 = 560, not 590. Switching off level 0 after
    // that changes nothing, since it is off already.
    const struct {
        int cell;
        bool on;
        int expected;
        std::map<AttributeType, int> dict;
        int shownOn;  // the one cell on afterwards, -1 for none
    } steps[] = {
        {2, true, 600, {{AttributeType::速度, 50}}, 2},
        {2, false, 500, {}, -1},
        {0, true, 530, {{AttributeType::速度, 10}}, 0},
        // One level of a row at most: the next one switches the first off.
        {1, true, 560, {{AttributeType::速度, 30}}, 1},
        {0, false, 560, {{AttributeType::速度, 30}}, 1},
        // The row allows no level at all.
        {1, false, 500, {}, -1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.cell);
        Level(page, 2, s.cell)->SetIsOn(s.on);
        EXPECT_EQ(page->expectTotalPoint(), s.expected);
        EXPECT_EQ(ta01().bossAdditionDict, s.dict);
        for (int cell = 0; cell < 3; ++cell) EXPECT_EQ(Level(page, 2, cell)->IsOn(), cell == s.shownOn) << cell;
    }
    // The rows reach the record the player has now.
    game::GameData::current->TA01Data.bossAdditionDict[AttributeType::伤害反弹] = 10;
    // If the cell were already on, the next line would change nothing and the page would have no
    // cause to add up again.
    ASSERT_FALSE(Level(page, 2, 0)->IsOn());
    Level(page, 2, 0)->SetIsOn(true);
    // 500 + 30 for speed + 30 for the addition written straight into the record. The total is
    // taken afresh from the record and not carried along from the last one.
    EXPECT_EQ(page->expectTotalPoint(), 560);
    page->difficultyItems().at(0)->toggle()->SetIsOn(true);
    EXPECT_EQ(ta01().bossDifficulty, TA01BossDifficulty::简单);
    // Only the base changes, from 500 to 100. Both additions stay, 100 + 30 + 30.
    EXPECT_EQ(page->expectTotalPoint(), 160);
}

TEST_F(BossChallengeTest, ARowWithFewerLevelsThanCellsLeavesTheExtraCellOffAndInert) {
    ta01().bossAdditionDict[AttributeType::伤害反弹] = 20;
    TA01BossPage* page = OpenPage();
    EXPECT_TRUE(Level(page, 4, 1)->IsOn());
    engine::Toggle* extra = Level(page, 4, 2);
    EXPECT_FALSE(extra->IsOn());
    EXPECT_FALSE(extra->IsInteractable());
    // The toggle is set from code, past the check for interaction, so the page itself must ignore
    // a cell without a level.
    extra->SetIsOn(true);
    EXPECT_EQ(ta01().bossAdditionDict.at(AttributeType::伤害反弹), 20);
    // The default difficulty 0 gives 100 and the second level of this row 50.
    EXPECT_EQ(page->expectTotalPoint(), 150);
    // Rows without any level: every cell off and inert.
    EXPECT_FALSE(Level(page, 0, 0)->IsInteractable());
}

TEST_F(BossChallengeTest, TheChallengeIsRefusedWhenTheEventEndedOrTodaysIsDone) {
    TA01BossPage* page = OpenPage();
    ta01().bossChallengeCompleted = true;
    // The flag was set after the page opened, so the label needs the refresh.
    page->Refresh();
    EXPECT_EQ(Shown("ChallengeButton/Label"), "今日已挑战");
    Finish(page->Challenge());
    EXPECT_TRUE(HintShown("今日Boss挑战已完成"));
    // Today's challenge is still marked as done here, so both refusals apply. The hint expected is
    // the one for the ended event.
    SetNow(end + TimeSpan(0, 0, 1));
    Finish(page->Challenge());
    EXPECT_TRUE(HintShown("活动已结束"));
    EXPECT_FALSE(game::UIManager::IsPanelShow("BattleTeamPanel"));
    ta01().bossChallengeCompleted = false;
    page->Refresh();
    // The label follows the completed flag alone: the event is over by now, and it still offers
    // the start.
    EXPECT_EQ(Shown("ChallengeButton/Label"), "开始挑战");
}

TEST_F(BossChallengeTest, TheStartSetsTheRewardToTheExpectedPointsAndSendsTheTerms) {
    ta01().bossDifficulty = TA01BossDifficulty::困难;
    ta01().bossAdditionDict = {{AttributeType::速度, 30}};
    TA01BossPage* page = OpenPage();
    EXPECT_EQ(TA01BossPage::rewards.at(0).count, 1);
    EXPECT_EQ(TA01BossPage::attributeOverrideData->memberLevel, 200);
    // Called directly, without going through the team panel. Until then the reward's count is 1;
    // the start sets it to 300 + 60 = 360.
    page->OnChallengeStarted();
    EXPECT_EQ(TA01BossPage::rewards.at(0).itemId, 409018);
    EXPECT_EQ(TA01BossPage::rewards.at(0).count, 360);
    ASSERT_TRUE(Settle());
    std::string sent;
    for (const std::string& p : Calls("timedActivity01"))
        if (p.find("\"startChallenge\"") != std::string::npos) sent = p;
    // Only this run of keys is compared, in its order, and the rest of the call is left open. The
    // addition is sent as attribute number and value, {"2":30}, not as its 60 points.
    EXPECT_NE(sent.find(R"("command":"timedActivity01","operation":"startChallenge","bossDifficulty":2,"bossAdditionDict":{"2":30})"),
              std::string::npos)
        << sent;
}

}  // namespace
