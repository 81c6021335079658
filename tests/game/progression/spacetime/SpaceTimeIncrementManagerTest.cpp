// The space-time bonus model: research bonuses, prices and texts from the tables, the survey levels
// and additions, the override, and the bonuses applied to members' and items' attributes.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::SpaceTimeIncreaseNameType;
using game::SpaceTimeIncreaseType;
using game::SpaceTimeIncrementManager;
using game::SpaceTimePageSurvey;
using game::SpaceTimeSurveyType;

// Checks the bonus arithmetic on tables small enough to work out by hand. Research levels and
// survey experience are written into the current game data; the manager turns them into
// percentages, prices and labels, and ApplyAttributeBuff adds research and survey percentages to a
// unit's amounts. The survey page supplies the levels and additions that the manager's survey
// figures are compared with. The override is static state shared by all callers, so it has to be
// ended after a test that begins it.
class SpaceTimeIncrementManagerTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        // Each gain entry covers one rank of ten levels: [4,6] gives 4 a level for levels 1 to 10
        // and 6 a level for 11 to 20. Ninety levels therefore need nine entries.
        WriteTable("SpaceTimeIncreaseConfig",
                   R"([{"nameType":0,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":1},
                       {"nameType":1,"maxUpgradeLevel":20,"upgradeIncrementGains":[4,6],"typeCostIncrease":3},
                       {"nameType":6,"type":1,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":1},
                       {"nameType":11,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":2},
                       {"nameType":14,"maxUpgradeLevel":90,"upgradeIncrementGains":[1,1,1,1,1,1,1,1,1],"typeCostIncrease":1},
                       {"nameType":16,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":1}])");
        std::string costs = "[";
        // Row n costs n at rank 0 and 100 + n at rank 1, so a price reveals which row and rank
        // were read. Row 3 costs 50 instead, which breaks the pattern for the chariot's price.
        for (int step = 1; step <= 10; ++step)
            costs += (step > 1 ? "," : "") + std::string(R"({"level":)") + std::to_string(step) + R"(,"rankCost":[)" +
                     std::to_string(step == 3 ? 50 : step) + "," + std::to_string(100 + step) + "]}";
        WriteTable("SpaceTimeIncreaseCostConfig", costs + "]");
        // The addition is per survey level: type 3 at level 2 gives 2 x 5 = 10.
        WriteTable("SpaceTimeSurveyConfig", R"([{"name":0,"additionParam":3},{"name":3,"additionParam":5}])");
        // needExp is what it takes to leave that level. The last row needs 0 because level 3 is
        // the top, reached at 2 + 3 + 4 = 9 experience.
        WriteTable("SpaceTimeSurveyLevelupConfig",
                   R"([{"level":0,"needExp":2},{"level":1,"needExp":3},{"level":2,"needExp":4},{"level":3,"needExp":0}])");
    }
    void TearDown() override {
        // Runs after a failed test as well, so an override left open by an early exit cannot scale
        // the next test's bonuses.
        SpaceTimeIncrementManager::EndOverride();
        ProgressionWorld::TearDown();
    }
    static void SetLevels(std::map<SpaceTimeIncreaseNameType, int> levels) {
        // The whole dictionary is replaced, so a research left out of the argument has no level
        // afterwards.
        game::GameData::current->spaceTimeIncreaseLevelDict = std::move(levels);
    }
    static game::UnitAttribute Amounts(std::uint64_t value) {
        game::UnitAttribute a;
        // Five equal amounts make it plain which of them a bonus touched; cri is a bystander that
        // must keep its 5.
        a.hp = a.physicalDamage = a.energyDamage = a.physicalDef = a.energyDef = value;
        a.cri = 5;
        return a;
    }
};

TEST_F(SpaceTimeIncrementManagerTest, TheBonusSumsTheRanksPassedAndCapsAtTheLastStep) {
    const SpaceTimeIncreaseNameType life = SpaceTimeIncreaseNameType::力量突破;
    // Level 12 is 10 x 4 + 2 x 6 = 52. Level 25 lies beyond the maximum of 20 and gives the same
    // 100 as level 20.
    for (auto [level, bonus] : {std::pair{5, 20}, {10, 40}, {12, 52}, {20, 100}, {25, 100}})
        EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(life, level), bonus) << level;
    SetLevels({{life, 12}});
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(life), 52);
    // Level 0 gives 0 without reading a table: a research without a row at level 0 too.
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType::时之理论, 0), 0);
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(life, 0), 0);
}

TEST_F(SpaceTimeIncrementManagerTest, ThePriceReadsTheStepAndRankOfTheNextLevel) {
    const SpaceTimeIncreaseNameType life = SpaceTimeIncreaseNameType::力量突破;
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(life, 9), 10 * 3);    // row 10, rank 0
    // Level 10 is the last step of rank 0, so the next level, 11, wraps to row 1 and moves to the
    // second rankCost.
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(life, 10), 101 * 3);  // row 1, rank 1
    SetLevels({{life, 10}});
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(life), 101 * 3);
    // The chariot: 2 to the step times rankCost times typeCostIncrease.
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(SpaceTimeIncreaseNameType::时空战车, 2), 800);
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(SpaceTimeIncreaseNameType::时空战车, 0), 2 * 1 * 2);
}

TEST_F(SpaceTimeIncrementManagerTest, TheOverrideRoundsResearchesToEvenAndTruncatesSurveysButNotPrices) {
    const SpaceTimeIncreaseNameType life = SpaceTimeIncreaseNameType::力量突破;
    game::GameData::current->spaceTimeSurveyDict = {{SpaceTimeSurveyType::悬浮石球, 5}};  // level 2: 2 x 5 = 10
    SetLevels({{life, 10}});
    // The override gives levels to use in place of the player's and a factor that scales bonuses;
    // the player's own data is not changed.
    SpaceTimeIncrementManager::BeginOverride(std::map<SpaceTimeIncreaseNameType, int>{{life, 2}}, 0.75f);
    // Bonus 8 of the override's level 2 gives 6; 6 x 0.75 = 4.5 and 10 x 0.75 = 7.5 go to even.
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(life), 6);
    // A level passed in by the caller is still scaled by the factor, even for a research that the
    // override's map does not name.
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType::器械进阶, 6), 4);
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(SpaceTimeIncreaseNameType::器械进阶, 10), 8);
    EXPECT_EQ(SpaceTimeIncrementManager::GetSurveyAddtion(SpaceTimeSurveyType::悬浮石球), 7);  // 7.5 truncated
    // The page's own addition ignores the override; the factor is applied in the manager.
    EXPECT_EQ(SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::悬浮石球), 10);
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseCost(life), 101 * 3);  // the player's level 10
    SpaceTimeIncrementManager::EndOverride();
    // Ending the override brings back the player's level 10 at full value, 10 x 4 = 40.
    EXPECT_EQ(SpaceTimeIncrementManager::GetSpaceTimeIncreaseBuff(life), 40);
    EXPECT_EQ(SpaceTimeIncrementManager::GetSurveyAddtion(SpaceTimeSurveyType::悬浮石球), 10);
}

TEST_F(SpaceTimeIncrementManagerTest, LabelsShowEachResearchInItsForm) {
    using M = SpaceTimeIncrementManager;
    // Twenty levels make one group, counted from 1: 45 is 2 x 20 + 5, shown as 3 - 5. An exact
    // multiple closes its group, so 40 is 2 - 20 and not 3 - 0, and level 0 is shown like level 1.
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::时空定位, 45), "3 - 5");
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::时空定位, 40), "2 - 20");
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::时空定位, 0), "1 - 1");
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::时空定位, 21), "2 - 1");
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::全息记录仪, 3),
              game::StringExtensions::Translate("分", "3"));
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::时空战车, 3), "3");
    EXPECT_EQ(M::GetSpaceTimeIncreaseBuffLabel(SpaceTimeIncreaseNameType::力量突破, 12), "52%");
    struct Case {
        int level, rank, step;
    };
    // Ranks hold ten steps and multiples of ten stay in the rank they finish: 30 is rank 3 step
    // 10, while 11 opens rank 2. Level 0 is the one case with step 0.
    for (const Case& c : {Case{9, 1, 9}, {30, 3, 10}, {35, 4, 5}, {0, 1, 0}, {10, 1, 10}, {11, 2, 1}})
        EXPECT_EQ(M::GetSpaceTimeIncreaseLevelString(c.level),
                  game::StringExtensions::TranslateFormat("X阶X级", c.rank, c.step))
            << c.level;
}

TEST_F(SpaceTimeIncrementManagerTest, SurveyLevelsWalkTheLevelTable) {
    using Info = SpaceTimePageSurvey::LevelInfo;
    EXPECT_EQ(SpaceTimePageSurvey::maxlevel(), 3);
    EXPECT_EQ(SpaceTimePageSurvey::maxExp(), 9);
    EXPECT_EQ(SpaceTimePageSurvey::CalculateSurveyLevelInfo(0), (Info{0, 0}));
    EXPECT_EQ(SpaceTimePageSurvey::CalculateSurveyLevelInfo(2), (Info{1, 0}));  // the first row's needExp
    // Of 4 experience, 2 pay for level 1 and the remaining 2 fall short of the 3 needed next, so
    // they are kept as progress.
    EXPECT_EQ(SpaceTimePageSurvey::CalculateSurveyLevelInfo(4), (Info{1, 2}));
    EXPECT_EQ(SpaceTimePageSurvey::CalculateSurveyLevelInfo(9), (Info{3, 0}));  // maxExp
    // Experience beyond the maximum is dropped: the top level reports no remainder.
    EXPECT_EQ(SpaceTimePageSurvey::CalculateSurveyLevelInfo(40), (Info{3, 0}));
    EXPECT_EQ(SpaceTimePageSurvey::GetSurveyNeedExpToLevel(0), 0);
    EXPECT_EQ(SpaceTimePageSurvey::GetSurveyNeedExpToLevel(2), 5);
    EXPECT_EQ(SpaceTimePageSurvey::GetSurveyNeedExpToLevel(7), 9);  // rows from the maximum on are not added
    // A survey type with no entry in the dictionary counts as level 0 and adds nothing.
    EXPECT_EQ(SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::悬浮石球), 0);
    game::GameData::current->spaceTimeSurveyDict = {{SpaceTimeSurveyType::悬浮石球, 5}};
    EXPECT_EQ(SpaceTimePageSurvey::GetCurrentSurveyAddition(SpaceTimeSurveyType::悬浮石球), 2 * 5);
}

TEST_F(SpaceTimeIncrementManagerTest, MembersGainTheResearchAndSurveyPercentTruncated) {
    // Research 0 gains 1 a level; survey type 0 at level 1 (experience 2) adds 3.
    struct Case {
        int research, surveyExp;
        std::uint64_t hp, after;
    };
    // The two percentages are summed before they are applied: 5 + 3 = 8 % of 1000 is 80. For 12345
    // the 7 % is 864.15, cut to 864, and 1 % of 99 is 0.99, which is cut to nothing.
    for (const Case& c : {Case{5, 2, 1000, 1080}, {4, 2, 12345, 12345 + 864}, {1, 0, 99, 99}, {0, 0, 1000, 1000}}) {
        SetLevels({{SpaceTimeIncreaseNameType::生命增幅器, c.research}});
        game::GameData::current->spaceTimeSurveyDict = {{SpaceTimeSurveyType::树根长靴, c.surveyExp}};
        game::UnitAttribute a = Amounts(c.hp);
        SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType::所有队员, a);
        EXPECT_EQ(a.hp, c.after) << c.hp;
        EXPECT_EQ(a.physicalDamage, c.hp);  // research 1 and survey 1 have no level
        EXPECT_EQ(a.cri, 5);
    }
    // Each amount takes its own pair: defence from survey type 3 (level 2, 10 %), damage from research 1.
    SetLevels({{SpaceTimeIncreaseNameType::力量突破, 1}});
    game::GameData::current->spaceTimeSurveyDict = {{SpaceTimeSurveyType::悬浮石球, 5}};
    game::UnitAttribute d = Amounts(12345);
    SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType::所有队员, d);
    EXPECT_EQ(d.physicalDef, 12345u + 1234u);    // 0.01 x 12345 x 10 = 1234.5
    EXPECT_EQ(d.physicalDamage, 12345u + 493u);  // 0.01 x 12345 x 4 = 493.8
    EXPECT_EQ(d.hp, 12345u);
    EXPECT_EQ(d.energyDef, 12345u);
}

TEST_F(SpaceTimeIncrementManagerTest, ItemsGrowByTheirResearchAndOtherTypesStayAsTheyAre) {
    SetLevels({{SpaceTimeIncreaseNameType::器械进阶, 10}});  // bonus 10
    // Ten percent of 12345 is 1234.5, and the half is dropped, giving 13579. No survey is set, so
    // the research alone makes up the bonus.
    for (auto [before, after] : {std::pair<std::uint64_t, std::uint64_t>{1000, 1100}, {12345, 13579}}) {
        game::UnitAttribute a = Amounts(before);
        SpaceTimeIncrementManager::ApplyAttributeBuff(SpaceTimeIncreaseType::武器, a);
        EXPECT_EQ(a.hp, after);
        EXPECT_EQ(a.energyDef, after);
        EXPECT_EQ(a.cri, 5);
    }
    // Types without a matching bonus leave the amounts as they were, with no error. The -1 matters
    // because ItemTypeToStiType returns it for an item type it does not map, as checked below.
    for (int type : {2, 4, 5, -1}) {
        game::UnitAttribute a = Amounts(1000);
        SpaceTimeIncrementManager::ApplyAttributeBuff(static_cast<SpaceTimeIncreaseType>(type), a);
        EXPECT_EQ(a.hp, 1000u) << type;
    }
    EXPECT_EQ(SpaceTimeIncrementManager::ItemTypeToStiType(static_cast<game::ItemType>(6)), -1);
    EXPECT_EQ(SpaceTimeIncrementManager::ItemTypeToStiType(game::ItemType::武器), 1);
}

}  // namespace
