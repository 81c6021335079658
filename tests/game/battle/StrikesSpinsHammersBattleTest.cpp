#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "tests/game/battle/MeleeBattleFixture.hpp"

using game::SkillType;

namespace {

using battletest::MeleeBattleTest;

// The strike, sword, spin, cut, ice and hammer skills with the number of values and of each
// addition's values they read.
struct StrikeRow {
    SkillType type;
    std::size_t values, addition1, addition2;
};
constexpr StrikeRow STRIKE_ROWS[] = {
    {SkillType::重击, 1, 1, 1},       {SkillType::闪击, 4, 2, 2}, {SkillType::飞剑, 3, 1, 1},
    {SkillType::高级旋风斩, 2, 1, 1}, {SkillType::裁剪, 3, 2, 2}, {SkillType::重锤出击, 4, 2, 1},
    {SkillType::高级碎冰击, 3, 2, 2},
};

// Blue: heavy blow, flash strikes and the flying sword with exclusive gear; red: the spin, the
// scissors, the hammer with exclusive gear and the ice crush. The red side wins: a beaten red side would
// ask the backend for rewards.
TEST_F(MeleeBattleTest, StrikesSpinsAndHammersFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    std::vector<SkillType> skills;
    for (const StrikeRow& row : STRIKE_ROWS) skills.push_back(row.type);
    ExpectReplayed(skills, 3, 63);
}

TEST_F(MeleeBattleTest, ThePackagedTableHoldsEveryStrikeSkillsRowWithTheValuesItReads) {
    for (const StrikeRow& row : STRIKE_ROWS) {
        SCOPED_TRACE(game::SkillTypeName(row.type));
        const auto config = game::SkillFactory::FindConfig(row.type);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->values.size(), row.values);
        EXPECT_EQ(config->addition1.values.size(), row.addition1);
        EXPECT_EQ(config->addition2.values.size(), row.addition2);
        EXPECT_EQ(config->addition1.keys.size(), row.addition1);
        EXPECT_EQ(config->addition2.keys.size(), row.addition2);
        for (int value : config->values) EXPECT_GT(value, 0);
        EXPECT_EQ(game::SkillFactory::FindSkill(row.type)->skillType, row.type);
    }
}

}  // namespace
