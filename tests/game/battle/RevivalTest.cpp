/*
 * Casts the commander skill 复活 with different states of the blue side and checks who gains hp and
 * what it costs. A fallen member is brought back first; with nobody down, the member with the
 * lowest hp ratio is healed by the same share. The cast may end before the hp changes, so the
 * tests run the clock on before reading it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/skills/Revival.hpp"
#include "game/ui/UIBlocker.hpp"
#include "tests/game/battle/CommanderSkillBattleFixture.hpp"

using game::BattleUnit;
using game::CommanderSkillType;
using game::UnitForce;

namespace {

using CommanderSkillsTest = battletest::CommanderSkillBattleFixture;

TEST_F(CommanderSkillsTest, RevivalBringsBackTheFirstFallenMemberWithItsShareOfHp) {
    BattleUnit* alive = Unit(UnitForce::Blue, 0);
    alive->ChangeHp(100, true);
    BattleUnit* first = Unit(UnitForce::Blue, 1);
    BattleUnit* second = Unit(UnitForce::Blue, 2);
    Kill(first);
    Kill(second);
    Unit(UnitForce::Red, 0);
    ASSERT_TRUE(Cast(CommanderSkillType::复活));
    EXPECT_EQ(executer->commanderEnergy.Value(), 100 - 80);
    // Waits for the hp to appear, then runs one more second so that a late change to the other two
    // units would still be noticed.
    ASSERT_TRUE(RunUntil([&] { return first->hp > 0; }, 3));
    RunFor(1);
    // 30 × 0.01 in single precision is a little under 0.3, so 30 % of 1000 truncates to 299.
    EXPECT_EQ(first->hp, 299u);
    EXPECT_EQ(second->hp, 0u);
    EXPECT_EQ(alive->hp, 100u);
}

// `hps` are the members' hp by slot out of 1000, and `healed` is the index of the one expected to
// gain.
struct HealCase {
    const char* name;
    std::vector<std::uint64_t> hps;
    std::size_t healed;
};

class RevivalHealTest : public CommanderSkillsTest, public testing::WithParamInterface<HealCase> {};

// A member at 400 ends at 699, while a full one stays at 1000 because the gain is capped at the
// maximum.
TEST_P(RevivalHealTest, WithNobodyDownTheLowestRatioIsHealed) {
    const HealCase c = GetParam();
    std::vector<BattleUnit*> members;
    for (std::size_t i = 0; i < c.hps.size(); ++i) {
        members.push_back(Unit(UnitForce::Blue, static_cast<int>(i)));
        members.back()->ChangeHp(c.hps[i], true);
    }
    Unit(UnitForce::Red, 0);
    ASSERT_TRUE(Cast(CommanderSkillType::复活));
    RunFor(2);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // 30 % of 1000 in single precision: 299.
        const std::uint64_t expected =
            i == c.healed ? std::min<std::uint64_t>(c.hps[i] + 299, ACTING_UNIT_HP) : c.hps[i];
        EXPECT_EQ(members[i]->hp, expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RevivalHealTest,
                         testing::Values(HealCase{"Lowest", {800, 400, 600}, 1},
                                         HealCase{"EqualLowestTakeTheEarlier", {700, 400, 400}, 1},
                                         HealCase{"AllFullTakeTheFirst", {1000, 1000}, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The cost is taken even though there is nobody to revive or heal: 100 - 80 = 20. The input block
// must be lifted too.
TEST_F(CommanderSkillsTest, RevivalWithAnEmptySideStillCompletesAndPays) {
    Unit(UnitForce::Red, 0);
    ASSERT_TRUE(Cast(CommanderSkillType::复活));
    EXPECT_EQ(executer->commanderEnergy.Value(), 20);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

// The ratios are 0.3 and 0.6, and the lower one sorts first; just the sign of the result matters.
TEST(RevivalOrder, HpComparerOrdersByRatio) {
    BattleUnit a, b;
    a.maxHp = b.maxHp = 100;
    a.hp = 30;
    b.hp = 60;
    EXPECT_LT(game::复活::HpComparer(&a, &b), 0);
    EXPECT_GT(game::复活::HpComparer(&b, &a), 0);
    b.hp = 30;
    EXPECT_EQ(game::复活::HpComparer(&a, &b), 0);
}

}  // namespace
