#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/MeleeBattleFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::SkillType;

namespace {

// The melee skills with the number of values and of addition values each reads.
struct MeleeRow {
    SkillType type;
    // The second number holds for both additions alike.
    std::size_t values, additions;
};
// The order decides the battle: the first five take blue's slots 0 to 4, the rest red's. Slot 2
// wears the exclusive gear, so 电磁锤 and 冲锋 fight with it; moving a row changes that.
constexpr MeleeRow MELEE_ROWS[] = {
    {SkillType::碎冰击, 3, 2},   {SkillType::破冰击, 1, 1}, {SkillType::电磁锤, 3, 1},   {SkillType::十字斩, 1, 1},
    {SkillType::横扫, 1, 1},     {SkillType::旋风斩, 2, 1}, {SkillType::燕返连闪, 4, 2}, {SkillType::冲锋, 3, 2},
    {SkillType::无畏三连, 3, 1}, {SkillType::盾击, 3, 1},
};

using battletest::MeleeBattleTest;

// Blue fights with the first five melee skills, red with the other five, on the packaged table.
TEST_F(MeleeBattleTest, TheTenMeleeSkillsFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    std::vector<SkillType> skills;
    for (const MeleeRow& row : MELEE_ROWS) skills.push_back(row.type);
    // 5 is the size of the blue side and 58 the battle's seed, shared by both runs.
    ExpectReplayed(skills, 5, 58);
}

TEST_F(MeleeBattleTest, ThePackagedTableHoldsEveryMeleeSkillsRowWithTheValuesItReads) {
    for (const MeleeRow& row : MELEE_ROWS) {
        SCOPED_TRACE(game::SkillTypeName(row.type));
        const auto config = game::SkillFactory::FindConfig(row.type);
        ASSERT_NE(config, nullptr);
        // Exact sizes, so a surplus value in the table fails as well as a missing one.
        EXPECT_EQ(config->values.size(), row.values);
        EXPECT_EQ(config->addition1.values.size(), row.additions);
        EXPECT_EQ(config->addition2.values.size(), row.additions);
        EXPECT_EQ(config->addition1.keys.size(), row.additions);
        for (int value : config->values) EXPECT_GT(value, 0);
        EXPECT_EQ(game::SkillFactory::FindSkill(row.type)->skillType, row.type);
    }
}

TEST_F(MeleeBattleTest, EveryBuffIconHasAStandInSpriteAndARegisteredOneStays) {
    game::SpriteCache::Register("Icon_Buff_眩晕", {10, 10});
    game::BattleUnitShell::RegisterStandInBuffIcons();
    for (auto [address, width] :
         {std::pair{"Icon_Buff_眩晕", 10.0f}, std::pair{"Icon_Buff_极寒", 32.0f}, std::pair{"Icon_Buff_重伤", 32.0f}}) {
        SCOPED_TRACE(address);
        auto load = game::SpriteCache::main().LoadAsync(address);
        // The load is asynchronous and its result is read only once stepping has completed it.
        ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }, 1));
        const game::Sprite* sprite = load.Result();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size.x, width);
    }
    EXPECT_EQ(logs.ErrorCount(), 0);
}

// Rows without the values a melee skill reads: every one stops with an error naming the skill, as
// every other skill does, instead of casting with 0.
class MeleeShortRowsTest : public battletest::ConfigWorldTest {};

TEST_F(MeleeShortRowsTest, AMissingValueStopsTheSkillWithAnErrorNamingIt) {
    std::string rows = "[";
    for (const MeleeRow& row : MELEE_ROWS) {
        // The text starts as a lone bracket, so a length above 1 means a row is already there and
        // needs a comma after it.
        if (rows.size() > 1) rows += ",";
        rows += R"({"skillType": )" + std::to_string(static_cast<int>(row.type)) + R"(, "values": []})";
    }
    WriteTable("SkillConfig", rows + "]");
    for (const MeleeRow& row : MELEE_ROWS) {
        const std::string name(game::SkillTypeName(row.type));
        SCOPED_TRACE(name);
        game::SkillBase* skill = game::SkillFactory::FindSkill(row.type);
        ASSERT_NE(skill, nullptr);
        try {
            skill->RefreshData(9);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // skills are still tried.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            // The name must be in the message, as that is what leads from the error to the row at
            // fault.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
