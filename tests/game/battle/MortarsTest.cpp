/*
 * Tests three area skills by casting them at prepared enemies and recording each hit with its
 * time, damage type and attack uuid. Two of them send one shell per enemy and differ in damage
 * type and in whether they lower the caster's own defences; the third strikes all living enemies
 * at once around a marked point. Spawned effect names are counted to tell how many shells flew,
 * since a shell can miss. Tests with several cases call KillAll between them so that earlier
 * enemies are not targeted again.
 */
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/Mortars.hpp"
#include "tests/game/battle/ArtilleryFinishingFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

using MortarsTest = battletest::ArtilleryFinishingFixture;

// Checks that both defence debuffs are present together or absent together. When they are
// expected, each must hold value 20 for 2 rounds.
void ExpectDefencesLowered(const BattleUnit* user, bool lowered) {
    for (const BuffType type : {BuffType::物理防御削弱, BuffType::能量防御削弱}) {
        const game::BuffBase* buff = user->FindBuff(type, false);
        ASSERT_EQ(buff != nullptr, lowered) << static_cast<int>(type);
        // Reached with null only when the debuff was expected to be missing, as the assertion
        // above returns on a mismatch.
        if (!buff) continue;
        EXPECT_EQ(buff->value, 20);
        EXPECT_EQ(buff->leftRound, 2);
        EXPECT_TRUE(buff->justAddBySelf) << "its first round is not counted";
    }
}

// Three enemies get three shells although the skill has more to give; the surplus is not fired at
// someone already hit. The one uuid in the set shows that all hits belong to a single attack.
TEST_F(MortarsTest, MoreShellsThanEnemiesShellEachOnceInListOrderAsOneAttack) {
    struct Case {
        SkillType skill;
        game::DamageType type;
        bool lowersDefences;
    };
    for (const Case c : {Case{SkillType::迫击炮, game::DamageType::能量, true},
                         Case{SkillType::高级迫击炮, game::DamageType::物理, false}}) {
        SCOPED_TRACE(game::SkillTypeName(c.skill));
        std::vector<std::unique_ptr<Timed>> hits;
        // The enemies are added as slots 4, 0, 2, so a skill that went by slot number would hit
        // them in another order than the one expected.
        for (int slot : {4, 0, 2}) hits.push_back(Clock(Soft(slot)));
        BattleUnit* user = Shooter(c.skill);
        // The count carries over from the previous case, so only the difference belongs to this
        // cast.
        const int before = Spawned("GrenadeMissileFX");
        ASSERT_TRUE(Cast(user, c.skill));
        EXPECT_EQ(Spawned("GrenadeMissileFX") - before, 3);
        std::set<std::int64_t> attacks;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            ASSERT_EQ(hits[i]->taken.size(), 1u);
            EXPECT_EQ(hits[i]->taken[0].damageType, c.type);
            attacks.insert(hits[i]->taken[0].uuid);
            if (i > 0) {
                EXPECT_GT(hits[i]->at[0], hits[i - 1]->at[0]) << "shelled in list order";
            }
        }
        EXPECT_EQ(attacks.size(), 1u);
        ExpectDefencesLowered(user, c.lowersDefences);
        KillAll();
    }
}

// The hit is read directly after the cast, with no extra frames. A shell that was launched but not
// awaited would not have landed yet.
TEST_F(MortarsTest, OneEnemyLeftGetsASingleAwaitedShell) {
    for (const SkillType skill : {SkillType::迫击炮, SkillType::高级迫击炮}) {
        auto hits = Watch(Soft(1));
        ASSERT_TRUE(Cast(Shooter(skill), skill));
        EXPECT_EQ(hits->taken.size(), 1u) << "the hit lands before the cast ends";
        KillAll();
    }
}

// Dodge 100000 against hit 0 forces the miss. The debuff is the price of casting, not of hitting,
// so it has to appear regardless.
TEST_F(MortarsTest, MortarLowersItsDefencesAlsoWhenEveryShellMisses) {
    BattleUnit* enemy = Soft(0);
    enemy->attribute().dodge = 100000;
    BattleUnit* user = Shooter(SkillType::迫击炮);
    user->attribute().hit = 0;
    const std::uint64_t hp = enemy->hp;
    ASSERT_TRUE(Cast(user, SkillType::迫击炮));
    EXPECT_EQ(Spawned("GrenadeMissileFX"), 1);
    EXPECT_EQ(enemy->hp, hp) << "the shell missed";
    ExpectDefencesLowered(user, true);
}

// Targets are fixed when the cast begins. The doomed enemy dies with its shell in the air, still
// takes that hit, and the other enemy gets just its own shell.
TEST_F(MortarsTest, ATargetThatDiesBeforeItsShellLandsIsNotReplaced) {
    BattleUnit* doomed = Soft(0);
    auto first = Watch(doomed);
    auto second = Watch(Soft(1));
    BattleUnit* user = Shooter(SkillType::高级迫击炮);
    // Execute is called directly to keep the task open, because the kill has to happen in the
    // middle of the cast.
    auto cast = game::SkillFactory::FindSkill(SkillType::高级迫击炮)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return Spawned("GrenadeMissileFX") >= 1; }, 5, 0.02f));
    Kill(doomed);
    ASSERT_TRUE(Finish(cast));
    EXPECT_EQ(Spawned("GrenadeMissileFX"), 2) << "no shell for a replacement";
    EXPECT_EQ(first->taken.size(), 1u) << "the shell still lands on the fallen target";
    EXPECT_EQ(second->taken.size(), 1u);
}

// The strike point is halfway between the middle slots of the enemy side's two columns: 1 and 0
// for a Red caster, 2 and 3 for a Blue one. Each living enemy is hit once under a shared uuid, and
// the dead one is left out.
TEST_F(MortarsTest, SanctionStrikesTheMiddleOfTheEnemySideAndEveryLivingEnemy) {
    struct Case {
        UnitForce caster;
        int front, back;  // the enemy grid columns of the strike
    };
    for (const Case c : {Case{UnitForce::Red, 1, 0}, Case{UnitForce::Blue, 2, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.caster));
        const UnitForce enemySide = c.caster == UnitForce::Red ? UnitForce::Blue : UnitForce::Red;
        std::vector<std::unique_ptr<Hits>> hits;
        for (int slot : {0, 2, 4}) hits.push_back(Watch(Soft(slot, 1000000, enemySide)));
        BattleUnit* dead = Soft(5, 1000000, enemySide);
        // The enemy is killed before its recorder is attached, so an entry in that recorder could
        // come only from the strike.
        Kill(dead);
        auto untouched = Watch(dead);
        BattleUnit* user = Shooter(SkillType::高级制裁, nullptr, c.caster, 1);
        // The mark is visible only during the cast, so its position is sampled while frames run
        // and the first active sighting is kept.
        std::optional<engine::Vector3> mark;
        ASSERT_TRUE(CastSampled(user, SkillType::高级制裁, [&] {
            for (const auto& shown : executer->activeEffects())
                if (shown && shown->GetGameObject()->Name() == "NukeMarkFX" && shown->GetGameObject()->ActiveInHierarchy() &&
                    !mark)
                    mark = shown->Position();
        }));
        ASSERT_TRUE(mark.has_value());
        const engine::Vector3 expected = (executer->GetLocationTransform(c.front, 1)->Position() +
                                          executer->GetLocationTransform(c.back, 1)->Position()) / 2.0f;
        EXPECT_NEAR((*mark - expected).Magnitude(), 0, 1e-3) << mark->x << "," << mark->y << " vs " << expected.x << ","
                                                             << expected.y;
        std::set<std::int64_t> attacks;
        for (const auto& h : hits) {
            ASSERT_EQ(h->taken.size(), 1u);
            EXPECT_EQ(h->taken[0].damageType, game::DamageType::物理) << "the row says energy";
            attacks.insert(h->taken[0].uuid);
        }
        EXPECT_EQ(attacks.size(), 1u);
        EXPECT_TRUE(untouched->taken.empty());
        // The extra second gives the darkened background time to fade out before its alpha is
        // read.
        RunFor(1, 0.02f);
        EXPECT_EQ(executer->blackScreen()->Alpha(), 0) << "the background is restored";
        KillAll();
    }
}

// No shell at a count of 0 or less; the cast still plays and the mortar still pays.
constexpr const char* NO_SHELL_ROWS = R"([
        {"skillType": 27, "damageType": 0, "values": [100, 0, 20, 2],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
        {"skillType": 55, "damageType": 0, "values": [100, -1],
         "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}}])";

class MortarsWithoutShellsTest : public battletest::ArtilleryFinishingFixture {
protected:
    // The rows replace the usual ones before a test starts. The second number in values is the
    // shell count, 0 in one row and -1 in the other; the 20 and 2 after it are the debuff's value
    // and rounds.
    void SetUp() override { SetUpWith(NO_SHELL_ROWS); }
};

// A count that leaves nothing to fire must not end the cast early: the cast effect still plays
// once, and the debuff still lands for the skill that has it.
TEST_F(MortarsWithoutShellsTest, ACountOfZeroOrLessFiresNoneButStillCastsAndDebuffs) {
    for (const SkillType skill : {SkillType::迫击炮, SkillType::高级迫击炮}) {
        SCOPED_TRACE(game::SkillTypeName(skill));
        auto hits = Watch(Soft(0));
        BattleUnit* user = Shooter(skill);
        const int casts = Spawned(BattleUnit::DEFAULT_CAST_FX);
        ASSERT_TRUE(Cast(user, skill));
        EXPECT_TRUE(hits->taken.empty());
        EXPECT_EQ(Spawned("GrenadeMissileFX"), 0);
        EXPECT_EQ(Spawned(BattleUnit::DEFAULT_CAST_FX) - casts, 1);
        ExpectDefencesLowered(user, skill == SkillType::迫击炮);
        KillAll();
    }
}

}  // namespace
