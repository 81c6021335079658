// The career star and addition bonuses every member's attributes get, read from tables of the
// test's own, and the override of another player's levels.
#include <gtest/gtest.h>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {

using game::Career;
using game::CareerAdditionPage;
using game::CareerRarityPanel;
using game::UnitAttribute;

// Fixture that computes bonuses on bare attributes. A test sets a career's star or level in the
// current game data, applies the bonus to a given number of hit points and compares the result.
class CareerBonusTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Eight stars; the hit-point bonus is 10 % at star 3 and above (an integer in the table).
        WriteTable("CareerRarityConfig.json", R"([{"level":1,"hpAddition":2.5},{"level":2,"hpAddition":2.5},
            {"level":3,"hpAddition":10},{"level":4,"hpAddition":10},{"level":5,"hpAddition":10},
            {"level":6,"hpAddition":10},{"level":7,"hpAddition":10},{"level":8,"hpAddition":10}])");
        std::string levels = "[";
        // Twenty rows with levels 0 to 19. The tests expect the bonus to stop growing at 20, which
        // is the number of rows and not the last row's level.
        for (int i = 0; i < 20; ++i) levels += std::string(i ? "," : "") + R"({"level":)" + std::to_string(i) + "}";
        WriteTable("CareerAdditionLevelUpConfig.json", levels + "]");
        data = std::make_shared<game::GameData>();
        game::GameData::current = data;
    }
    static UnitAttribute Hp(std::uint64_t hp) {
        UnitAttribute a;
        a.hp = hp;
        return a;
    }
    // The addition changes the attributes it is given in place, so the helper builds a fresh set
    // for each call and bonuses do not pile up between cases.
    static UnitAttribute StarBonus(Career career, std::uint64_t hp) {
        UnitAttribute a = Hp(hp);
        CareerRarityPanel::ApplyAttributeAddition(career, a);
        return a;
    }
    static UnitAttribute AdditionBonus(Career career, std::uint64_t hp) {
        UnitAttribute a = Hp(hp);
        CareerAdditionPage::ApplyAttributeAddition(career, a);
        return a;
    }

    std::shared_ptr<game::GameData> data;
};

TEST_F(CareerBonusTest, PassiveLevelRisesEveryEvenStar) {
    EXPECT_EQ(CareerRarityPanel::GetPassiveLevel(Career::突击兵), 0) << "no entry";
    // Half the star rounded down, with 5 as the ceiling: star 7 gives 3, and stars 10 to 12 give
    // 5. The eight rows of the star table do not limit it, as star 10 still counts for more than
    // star 8.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
    for (int star = 0; star <= 12; ++star) {
        data->careerRarityDict[Career::突击兵] = star;
        EXPECT_EQ(CareerRarityPanel::GetPassiveLevel(Career::突击兵), expected[star]) << "star " << star;
    }
    EXPECT_EQ(CareerRarityPanel::GetPassiveLevel(Career::枪炮手), 0) << "another career's stars are its own";
}

// Energy reduction rises by 2 at stars 1, 3, 5 and 7. Physical reduction rises at 2, 4, 5 and 8,
// so star 5 raises both. Star 30 reads as star 8.
TEST_F(CareerBonusTest, TheAssaultCareerGetsDamageReductionsByStar) {
    struct Case {
        int star;
        float energy, physical;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 2, 0}, Case{2, 2, 2}, Case{3, 4, 2}, Case{4, 4, 4}, Case{5, 6, 6},
                         Case{6, 6, 6}, Case{7, 8, 6}, Case{8, 8, 8}, Case{30, 8, 8}}) {
        SCOPED_TRACE(c.star);
        data->careerRarityDict[Career::突击兵] = c.star;
        // The medic gets the same star, which shows that the hit-point bonus is shared by both
        // careers while the reductions belong to the assault career.
        data->careerRarityDict[Career::医疗兵] = c.star;
        const UnitAttribute assault = StarBonus(Career::突击兵, 1000);
        EXPECT_EQ(assault.energyDamageReduce, c.energy);
        EXPECT_EQ(assault.physicalDamageReduce, c.physical);
        const UnitAttribute medic = StarBonus(Career::医疗兵, 1000);
        EXPECT_EQ(medic.energyDamageReduce, 0);
        EXPECT_EQ(medic.physicalDamageReduce, 0);
        EXPECT_EQ(medic.hp, assault.hp);
    }
}

TEST_F(CareerBonusTest, TheStarRaisesHitPointsByItsRowAndStarsPastTheTableReadAsTheTop) {
    struct Case {
        int star;
        std::uint64_t from, to;
    };
    // Fractions are cut off, not rounded: 999 with 2.5 percent is 1023.975 and becomes 1023. Star
    // 99 uses the top row's 10 percent, while zero and negative stars give nothing.
    for (const Case c : {Case{0, 1000, 1000}, Case{1, 1000, 1025}, Case{3, 1000, 1100}, Case{8, 1000, 1100},
                         Case{99, 1000, 1100}, Case{-3, 1000, 1000}, Case{1, 999, 1023}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.star);
        data->careerRarityDict[Career::装甲兵] = c.star;
        EXPECT_EQ(StarBonus(Career::装甲兵, c.from).hp, c.to);
    }
}

TEST_F(CareerBonusTest, EachAdditionLevelAddsATenthOfAPercent) {
    struct Case {
        int level;
        std::uint64_t from, to;
        float value, dodge;
    };
    // Level 10 gives 1 percent, so 500 becomes 505. Dodge gains 0.1 for every three full levels:
    // level 2 gives none, level 10 gives 0.3 and level 20 gives 0.6. Level 25 reads as 20 and a
    // negative level as 0.
    for (const Case c : {Case{0, 500, 500, 0, 0}, Case{10, 500, 505, 1.0f, 0.3f}, Case{2, 500, 501, 0.2f, 0},
                         Case{3, 1000, 1003, 0.3f, 0.1f}, Case{20, 500, 510, 2.0f, 0.6f},
                         Case{25, 500, 510, 2.0f, 0.6f}, Case{-5, 500, 500, 0, 0}}) {
        SCOPED_TRACE(c.level);
        data->careerAdditionDict[Career::导弹兵] = c.level;
        const UnitAttribute a = AdditionBonus(Career::导弹兵, c.from);
        EXPECT_EQ(a.hp, c.to);
        EXPECT_FLOAT_EQ(a.physicalDamageAddition, c.value);
        EXPECT_FLOAT_EQ(a.energyDamageAddition, c.value);
        EXPECT_FLOAT_EQ(a.physicalDamageReduce, c.value);
        EXPECT_FLOAT_EQ(a.energyDamageReduce, c.value);
        EXPECT_FLOAT_EQ(a.dodge, c.dodge);
    }
    EXPECT_EQ(AdditionBonus(Career::飞行兵, 500).hp, 500u) << "another career's levels are its own";
}

TEST_F(CareerBonusTest, AnotherPlayersLevelsCountOnlyWhileTheOverrideStands) {
    data->careerAdditionDict = {{Career::突击兵, 10}};
    data->careerRarityDict = {{Career::突击兵, 2}};
    game::GameData other;
    other.careerAdditionDict = {{Career::突击兵, 20}};
    other.careerRarityDict = {{Career::突击兵, 8}};

    EXPECT_EQ(AdditionBonus(Career::突击兵, 500).hp, 505u);
    EXPECT_EQ(CareerRarityPanel::GetPassiveLevel(Career::突击兵), 1);
    // The override takes a pointer to a local object, so it has to be ended before that object
    // goes out of scope. While it stands, level 20 turns 500 into 510, and star 8 gives a
    // reduction of 8 and passive level 4.
    game::CharacterData::BeginOverrideAttribute(&other, game::BattleFieldType::主战场);
    EXPECT_EQ(AdditionBonus(Career::突击兵, 500).hp, 510u);
    EXPECT_EQ(StarBonus(Career::突击兵, 1000).physicalDamageReduce, 8);
    EXPECT_EQ(CareerRarityPanel::GetPassiveLevel(Career::突击兵), 4);
    EXPECT_EQ(AdditionBonus(Career::枪炮手, 500).hp, 500u) << "the other player has no level there";
    // Ending the override brings back the player's own level 10 and star 2, so the three values
    // checked before it are seen again.
    game::CharacterData::EndOverrideAttribute();
    EXPECT_EQ(AdditionBonus(Career::突击兵, 500).hp, 505u);
    EXPECT_EQ(StarBonus(Career::突击兵, 1000).physicalDamageReduce, 2);
    EXPECT_EQ(CareerRarityPanel::GetPassiveLevel(Career::突击兵), 1);
}

TEST_F(CareerBonusTest, WithoutTablesNoBonusIsGiven) {
    // Both files are removed before the first bonus is computed in this test. The level and star
    // set below would give a bonus if the rows could be read, so unchanged attributes show that a
    // missing table means no bonus and no failure.
    std::filesystem::remove(std::filesystem::path(DataPath()) / "Configs" / "CareerRarityConfig.json");
    std::filesystem::remove(std::filesystem::path(DataPath()) / "Configs" / "CareerAdditionLevelUpConfig.json");
    data->careerAdditionDict = {{Career::突击兵, 10}};
    data->careerRarityDict = {{Career::突击兵, 5}};
    const UnitAttribute star = StarBonus(Career::突击兵, 1000), addition = AdditionBonus(Career::突击兵, 1000);
    EXPECT_EQ(star.hp, 1000u);
    EXPECT_EQ(star.physicalDamageReduce, 0);
    EXPECT_EQ(addition.hp, 1000u);
    EXPECT_EQ(addition.dodge, 0);
    log.Clear();  // the missing tables are logged
}

}  // namespace
