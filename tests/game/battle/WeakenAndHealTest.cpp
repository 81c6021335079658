/*
 * Casts two commander skills in a fixture battle and checks whom they touch, what they cost and
 * when the cost is taken. Each skill object is built with its own configuration row, so a test
 * picks cost and parameters itself. Run() samples time scale and energy in the middle of the cast
 * and leaves them in the fixture for the test to compare.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/GroupWeakening.hpp"
#include "game/battle/skills/Recovery.hpp"
#include "tests/game/battle/CommanderSkillBattleFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::UnitForce;

namespace {

// A commander skill of its own row, bound to the fixture's battle.
template <class Skill>
class WithRow : public Skill {
public:
    WithRow(int energyCost, std::vector<int> params, game::BattleExecuter* battle) {
        // The members need this-> because the base class depends on the template parameter. Init
        // comes last, once the row is filled.
        this->m_Config = std::make_shared<game::CommanderSkillConfig>();
        this->m_Config->skillType = this->skillType();
        this->m_Config->unlockLevel = 1;
        this->m_Config->energyCost = energyCost;
        this->m_Config->skillParams = std::move(params);
        this->Init(battle);
    }
};

class WeakenAndHealTest : public battletest::CommanderSkillBattleFixture {
protected:
    // Runs the whole cast; the engine time scale is read while the script waits.
    bool Run(game::CommanderSkillBase& skill) {
        auto cast = skill.Execute();
        // Long enough for the cast to be under way and short enough for it to be still waiting
        // when the two values are sampled.
        RunFor(0.2, 0.02f);
        scaleDuringCast = engine::Time::TimeScale();
        energyDuringCast = executer->commanderEnergy.Value();
        const bool done = RunUntil([&] { return cast.IsDone(); }, 3, 0.02f);
        // The result is read only if the cast finished, so running out of time counts as a failed
        // cast.
        return done && cast.Result();
    }
    static const game::BuffBase* Held(const BattleUnit* unit, BuffType type) { return unit->FindBuff(type, false); }

    // The scale and energy expected during a cast are never negative, so -1 shows that no sample
    // was taken.
    float scaleDuringCast = -1;
    int energyDuringCast = -1;
};

TEST_F(WeakenAndHealTest, GroupWeakeningDebuffsOnlyTheLivingEnemiesAndPaysAfterItsRealTimeWait) {
    BattleUnit* ally = Unit(UnitForce::Blue, 0);
    BattleUnit* living = Unit(UnitForce::Red, 0);
    BattleUnit* fallen = Unit(UnitForce::Red, 1);
    BattleUnit* other = Unit(UnitForce::Red, 2);
    Kill(fallen);
    WithRow<game::群体削弱> skill(40, {20, 2}, executer);
    ASSERT_TRUE(Run(skill));
    EXPECT_EQ(scaleDuringCast, 0) << "the wait runs while game time stands still";
    // The full 100 is still there during the wait; the cost of 40 goes afterwards and leaves 60.
    EXPECT_EQ(energyDuringCast, 100);
    EXPECT_EQ(executer->commanderEnergy.Value(), 60);
    RunFor(0.5, 0.02f);
    for (BattleUnit* enemy : {living, other})
        for (BuffType type : {BuffType::物理伤害削弱, BuffType::能量伤害削弱}) {
            const game::BuffBase* buff = Held(enemy, type);
            ASSERT_NE(buff, nullptr);
            EXPECT_EQ(buff->value, 20);
            EXPECT_EQ(buff->leftRound, 2);
        }
    for (BattleUnit* untouched : {ally, fallen})
        for (BuffType type : {BuffType::物理伤害削弱, BuffType::能量伤害削弱}) EXPECT_EQ(Held(untouched, type), nullptr);
}

// One row of the table: healed is the index of the member that gains hit points, healedHp its
// value afterwards. Everyone else must keep the value from hps.
struct HealCase {
    const char* name;
    std::vector<std::uint64_t> hps;
    int percent;
    std::size_t healed;
    std::uint64_t healedHp;
};

class RecoveryTest : public WeakenAndHealTest, public testing::WithParamInterface<HealCase> {};

TEST_P(RecoveryTest, TheFirstOfTheLowestRatiosIsHealedByItsShareOfMaxHp) {
    const HealCase c = GetParam();
    std::vector<BattleUnit*> members;
    for (std::size_t i = 0; i < c.hps.size(); ++i) {
        members.push_back(Unit(UnitForce::Blue, static_cast<int>(i)));
        members.back()->ChangeHp(c.hps[i], true);
    }
    Unit(UnitForce::Red, 0);
    WithRow<game::恢复> skill(50, {c.percent}, executer);
    ASSERT_TRUE(Run(skill));
    EXPECT_EQ(scaleDuringCast, 0);
    EXPECT_EQ(energyDuringCast, 100);
    EXPECT_EQ(executer->commanderEnergy.Value(), 50);
    RunFor(1, 0.02f);
    // Lowest: 400 is the smallest of the three, so index 1 gets 250 and ends at 650. With 10 hit
    // points and 100 percent the sum of 1010 is cut to 1000.
    for (std::size_t i = 0; i < members.size(); ++i)
        EXPECT_EQ(members[i]->hp, i == c.healed ? c.healedHp : c.hps[i]) << i;
    // One text appears even when a full member is chosen and gains nothing.
    EXPECT_EQ(TextsShown(executer, "Heal"), 1);
}

// 25 % of 1000 hp is 250; 100 % fills to the max.
INSTANTIATE_TEST_SUITE_P(Ratios, RecoveryTest,
                         testing::Values(HealCase{"Lowest", {800, 400, 600}, 25, 1, 650},
                                         HealCase{"EqualLowestTakeTheFirst", {700, 400, 400}, 25, 1, 650},
                                         HealCase{"AFullMemberOnlyWhenAllAreFull", {1000, 1000}, 25, 0, 1000},
                                         HealCase{"HundredPercentFills", {900, 10}, 100, 1, 1000}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WeakenAndHealTest, RecoveryWithTheWholeSideDownOnlyWaits) {
    BattleUnit* member = Unit(UnitForce::Blue, 0);
    Kill(member);
    Unit(UnitForce::Red, 0);
    WithRow<game::恢复> skill(50, {25}, executer);
    // With nobody to heal the cast still succeeds.
    ASSERT_TRUE(Run(skill));
    RunFor(1, 0.02f);
    EXPECT_EQ(member->hp, 0u);
    EXPECT_EQ(TextsShown(executer, "Heal"), 0);
}

TEST(RecoveryTarget, SkipsTheDeadAndTheMissing) {
    BattleUnit dead, low, high;
    // With a maximum of 100 the hit points read directly as percentages.
    for (BattleUnit* unit : {&dead, &low, &high}) unit->maxHp = 100;
    for (auto [unit, hp] : {std::pair{&dead, 0}, std::pair{&low, 40}, std::pair{&high, 90}}) {
        unit->hp = static_cast<std::uint64_t>(hp);
        unit->attribute().hp = static_cast<std::uint64_t>(hp);
    }
    // The dead unit has the lowest ratio of all, yet it is passed over like the null entry, and 40
    // wins over 90.
    EXPECT_EQ(game::恢复::HealTarget({nullptr, &high, &dead, &low}), &low);
    EXPECT_EQ(game::恢复::HealTarget({&dead}), nullptr);
}

}  // namespace
