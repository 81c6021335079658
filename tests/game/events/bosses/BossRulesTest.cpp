// The TA01 boss battle (field 101) on the battle sandbox: the boss team of the page at rarity
// difficulty + 7, its HP, damage and defence by the difficulty, and the additions of the record.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"

namespace {

using game::AttributeType;
using game::BattleFieldType;
using game::TA01BossDifficulty;
using game::TA01BossPage;

// Each battle is started from the static bossTeam and the TA01 record, then the built red unit is
// compared with the member's own attributes times the factors of its difficulty.
class BossRulesTest : public battletest::RoundLoopFixture {
protected:
    void SetUp() override {
        RoundLoopFixture::SetUp();
        LoadWaves(0);
        Team(BattleFieldType::仿生暴走, 3);
    }
    void TearDown() override {
        // The attribute override is static state. Ending it here as well keeps it from leaking
        // into the next test if one stops between begin and end.
        game::CharacterData::EndOverrideAttribute();
        RoundLoopFixture::TearDown();
    }
};

TEST_F(BossRulesTest, TheBossTeamFollowsTheDifficultyTableAndTheAdditions) {
    // HP is scaled by a whole factor in integers, while damage and defence go through float, hence
    // the different column types.
    const struct {
        TA01BossDifficulty difficulty;
        int rarity;
        std::uint64_t hpFactor;
        float damage;
        float def;
    } rows[] = {{TA01BossDifficulty::简单, 7, 2, 0.3f, 1.0f},
                {TA01BossDifficulty::普通, 8, 3, 0.4f, 1.8f},
                {TA01BossDifficulty::困难, 9, 4, 1.0f, 2.0f},
                {TA01BossDifficulty::寒冬, 10, 5, 1.2f, 2.1f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.difficulty));
        auto boss = NewMember("boss");
        // The team is static and outlives a row, so it is emptied first. Only slot 1 is filled,
        // which is why the red team must hold exactly one unit.
        TA01BossPage::bossTeam = {};
        TA01BossPage::bossTeam[1] = boss;
        game::TimedActivity01Data& ta01 = game::GameData::current->TA01Data;
        // The difficulty and additions must be in the record before Start, because the unit is
        // built from them.
        ta01.bossDifficulty = row.difficulty;
        ta01.bossAdditionDict = {{AttributeType::速度, 50}, {AttributeType::闪避率, 20}};
        game::BattleExecuter* executer = Start(BattleFieldType::仿生暴走);
        ASSERT_NE(executer, nullptr);
        ASSERT_TRUE(InWave(executer));
        ASSERT_EQ(executer->redTeam.size(), 1u);
        const game::BattleUnit* unit = executer->redTeam[0];
        // The battle writes the rarity onto the member itself, so a new member is made for each
        // row.
        EXPECT_EQ(boss->rarity, row.rarity);
        // The member's own attributes under the page's context (level 200), as the battle built them.
        game::CharacterData::BeginOverrideAttribute(TA01BossPage::attributeOverrideData.get(), BattleFieldType::仿生暴走);
        const game::UnitAttribute base = boss->attribute();
        game::CharacterData::EndOverrideAttribute();
        EXPECT_EQ(unit->maxHp, base.hp * row.hpFactor);
        // The expected value repeats the float product and the cast back, so that both sides lose
        // the same fraction: in an integer type, 1001 * 0.3 gives 300.
        EXPECT_EQ(unit->attribute().physicalDamage,
                  static_cast<decltype(base.physicalDamage)>(static_cast<float>(base.physicalDamage) * row.damage));
        EXPECT_EQ(unit->attribute().physicalDef,
                  static_cast<decltype(base.physicalDef)>(static_cast<float>(base.physicalDef) * row.def));
        // The two additions work differently: 50 speed is a percentage, so 200 becomes 300, while
        // 20 dodge is added as plain points.
        EXPECT_EQ(unit->attribute().speed, static_cast<int>(1.5f * static_cast<float>(base.speed)));
        EXPECT_FLOAT_EQ(unit->attribute().dodge, base.dodge + 20);
        ASSERT_TRUE(Ended(executer, 1200));
        // Every row fights on the same field, so the battle must have ended and been released
        // before the next Start.
        ReleaseAfterBattle(BattleFieldType::仿生暴走);
    }
}

}  // namespace
