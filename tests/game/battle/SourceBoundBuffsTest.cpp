/*
 * Tests the clamped stat arithmetic and four buffs whose effect depends on the unit they come
 * from. The stat tests call the free functions directly; the others bind a buff to a source and a
 * carrier, add it to the carrier and then read stats, hp or spawned effects. A stat move has to be
 * undone exactly when its buff goes, so the tests that change stats look at them both while the
 * buff is held and after it has left. UpdateBuffs moves the rounds on, and RunFor lets time pass
 * for effects and burns.
 */
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/buffs/DeepFreeze.hpp"
#include "game/battle/buffs/FireThief.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/StatShift.hpp"
#include "tests/game/battle/BuffFamilyFixture.hpp"

using game::BattleUnit;
using game::BuffType;

namespace {

class SourceBoundBuffsTest : public bufftest::BuffFamilyTest {};

// ---- the stat moves they share ----

TEST(StatShiftTest, MovesStayWithinTheStatsRangeAndComeBackExactly) {
    // The stat and the wanted change go in; moved is the stat afterwards, and shifted is the
    // signed amount that was really applied.
    struct Case {
        std::uint64_t stat;
        std::int64_t change;
        std::uint64_t moved;
        std::int64_t shifted;
    };
    // Where a move is cut short, shifted differs from change: 100 with -150 stops at 0 and reports
    // -100. The move by -INT64_MAX fits and is applied whole.
    const Case amounts[] = {
        {100, -150, 0, -100},                         // never below nothing
        {100, 40, 140, 40},
        {UINT64_MAX - 5, 100, UINT64_MAX, 5},         // never past the largest amount
        {UINT64_MAX, -INT64_MAX, UINT64_MAX - INT64_MAX, -INT64_MAX},
        {0, 0, 0, 0},
    };
    for (const Case& c : amounts) {
        std::uint64_t stat = c.stat;
        EXPECT_EQ(game::ShiftStat(stat, c.change), c.shifted) << c.stat << " " << c.change;
        EXPECT_EQ(stat, c.moved);
        // The undo takes the applied amount, not the wanted one: undoing -150 from 0 would leave
        // 150 where the stat began at 100.
        game::UnshiftStat(stat, c.shifted);
        EXPECT_EQ(stat, c.stat);
    }
    struct SpeedCase {
        int stat;
        std::int64_t change;
        int moved;
    };
    // An int stat may go below zero, 5 - 20 = -15, and is limited at both ends of int. The change
    // is 64 bits wide, so the last row would overflow if it were narrowed to int before the sum is
    // limited.
    const SpeedCase speeds[] = {{INT_MAX - 1, 10, INT_MAX}, {INT_MIN + 1, -10, INT_MIN}, {5, -20, -15},
                                {INT_MIN, INT64_MAX, INT_MAX}};
    for (const SpeedCase& c : speeds) {
        int stat = c.stat;
        const std::int64_t shifted = game::ShiftStat(stat, c.change);
        EXPECT_EQ(stat, c.moved) << c.stat << " " << c.change;
        game::UnshiftStat(stat, shifted);
        EXPECT_EQ(stat, c.stat);
    }
    EXPECT_EQ(game::PercentOfStat(std::uint64_t{300}, 20), 60);
    // The product lies far outside int64_t. The limit is one above INT64_MIN because that value
    // has no positive counterpart, and an amount taken off has to be given back.
    EXPECT_EQ(game::PercentOfStat(UINT64_MAX, -1e30f), -INT64_MAX);  // can be negated
    EXPECT_EQ(game::PercentOfStat(-100, 50), -50);
}

// ---- 极寒 ----

TEST_F(SourceBoundBuffsTest, DeepFreezeWeakensOnlyFromTheFrostMemberWithExclusiveGear) {
    struct Case {
        const char* name;
        int memberId;  // 0: a monster
        float exclusive;
        std::uint64_t physicalDef, energyDef;
        int speed;
    };
    // Just the first row weakens: 20 % off 500, 300 and 100 leaves 400, 240 and 80. The other rows
    // lack the gear, the right member id, or member data altogether.
    const Case cases[] = {
        {"frost member with gear", 10002, 20, 400, 240, 80},
        {"frost member without gear", 10002, 0, 500, 300, 100},
        {"another member", 10003, 20, 500, 300, 100},
        {"a monster", 0, 0, 500, 300, 100},
    };
    for (const Case& c : cases) {
        // A monster source has no character data, so the buff must cope with null here as well as
        // with the wrong member.
        ally->characterData = c.memberId ? MemberWith(c.memberId, c.exclusive) : nullptr;
        game::UnitAttribute& a = enemy->attribute();
        a.physicalDef = 500;
        a.energyDef = 300;
        a.speed = 100;
        // The buff's own value is 0, so the 20 % can come only from the source's exclusive value.
        Add(enemy, Bound<game::极寒>(ally, enemy), 3, 0);
        EXPECT_EQ(a.physicalDef, c.physicalDef) << c.name;
        EXPECT_EQ(a.energyDef, c.energyDef) << c.name;
        EXPECT_EQ(a.speed, c.speed) << c.name;
        // The same enemy carries the buff in the next case, so it has to leave here and give back
        // what it took.
        enemy->RemoveBuff(BuffType::极寒, false);
        EXPECT_EQ(a.physicalDef, 500u) << c.name;
        EXPECT_EQ(a.energyDef, 300u) << c.name;
        EXPECT_EQ(a.speed, 100) << c.name;
    }
}

TEST_F(SourceBoundBuffsTest, IceHitsOnAFrozenCarrierDoubleWhateverTheSource) {
    Add(enemy, Bound<game::极寒>(ally, enemy), 3, 0);
    // Both parts are doubled: (100 + 30) * 2 = 260. The plain hit that follows adds 130, which
    // makes 390.
    game::DamageInfo ice = Hit(ally, 100, 30);
    ice.damageEffect = game::DamageProperty::冰;
    Apply(enemy, ice);
    EXPECT_EQ(enemy->hp, MAX_HP - 260);
    Apply(enemy, Hit(ally, 100, 30));  // not ice
    EXPECT_EQ(enemy->hp, MAX_HP - 390);
}

TEST_F(SourceBoundBuffsTest, FrostLayersThinOutAsTheRoundsRunDown) {
    auto frost = Bound<game::极寒>(ally, enemy);
    Add(enemy, frost, 1, 0);
    engine::Transform* fx = frost->frozenFX();
    ASSERT_TRUE(Spawned(fx));
    EXPECT_EQ(fx->Position(), enemy->GetHitPosition());
    // The lambda below reads children 2 and 3, so there must be at least four.
    ASSERT_GE(fx->ChildCount(), 4);
    // These two layers show the rounds left: both at three, child 2 alone at two, neither at one.
    auto layers = [fx] {
        return std::pair{fx->GetChild(2)->GetGameObject()->ActiveSelf(), fx->GetChild(3)->GetGameObject()->ActiveSelf()};
    };
    // Adding the same buff object again must keep its one effect rather than spawn a second.
    Add(enemy, frost, 3, 0);  // the refresh re-applies with 3 rounds left
    EXPECT_EQ(Count("FrozenFX"), 1);
    EXPECT_EQ(layers(), std::pair(true, true));
    enemy->UpdateBuffs();
    EXPECT_EQ(frost->leftRound, 2);
    EXPECT_EQ(layers(), std::pair(true, false));
    enemy->UpdateBuffs();
    EXPECT_EQ(layers(), std::pair(false, false));
    // Time alone must not end the effect, however long it plays; it goes when the last round is
    // used up and the buff leaves.
    RunFor(3);
    EXPECT_TRUE(Spawned(fx));  // no automatic despawn
    enemy->UpdateBuffs();
    EXPECT_FALSE(enemy->HasBuff(BuffType::极寒, false));
    EXPECT_FALSE(Spawned(fx));
}

// ---- 标记 ----

TEST_F(SourceBoundBuffsTest, PassiveMultipliersFollowTheLevel) {
    // The index is the level. Energy steps up at levels 1, 3 and 5 and physical at 2, 4 and 5, so
    // a source at level 1 lowers energy damage alone.
    const int physical[] = {0, 0, 3, 3, 6, 9};
    const int energy[] = {0, 3, 3, 6, 6, 9};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(game::标记::PhysicalMultiplier(level), physical[level]) << level;
        EXPECT_EQ(game::标记::EnergyMultiplier(level), energy[level]) << level;
    }
}

TEST_F(SourceBoundBuffsTest, MarkTakesDefencesAndByItsSourcesPassiveLevelDamages) {
    struct Case {
        const char* name;
        int level;
        bool monster;
        std::uint64_t physicalDamage, energyDamage;
    };
    // The multipliers act as percentages of the carrier's damage: at level 5 both are 9, so 1000
    // falls by 90 to 910. The defences lose the buff's own 20 % in each case, even when the source
    // is a monster.
    const Case cases[] = {
        {"level 1", 1, false, 1000, 970},
        {"level 2", 2, false, 970, 970},
        {"level 5", 5, false, 910, 910},
        {"a monster", 0, true, 1000, 1000},
    };
    for (const Case& c : cases) {
        ally->isMonster = c.monster;
        ally->careerRarityPassiveLevel = c.level;
        game::UnitAttribute& a = enemy->attribute();
        a.physicalDef = 1000;
        a.energyDef = 500;
        a.physicalDamage = 1000;
        a.energyDamage = 1000;
        Add(enemy, Bound<game::标记>(ally, enemy), 1, 20);
        EXPECT_EQ(a.physicalDef, 800u) << c.name;
        EXPECT_EQ(a.energyDef, 400u) << c.name;
        EXPECT_EQ(a.physicalDamage, c.physicalDamage) << c.name;
        EXPECT_EQ(a.energyDamage, c.energyDamage) << c.name;
        enemy->UpdateBuffs();  // one round from another unit
        EXPECT_FALSE(enemy->HasBuff(BuffType::标记, false));
        EXPECT_EQ(a.physicalDef, 1000u) << c.name;
        EXPECT_EQ(a.energyDef, 500u) << c.name;
        EXPECT_EQ(a.physicalDamage, 1000u) << c.name;
        EXPECT_EQ(a.energyDamage, 1000u) << c.name;
    }
}

// ---- 点燃 ----

TEST_F(SourceBoundBuffsTest, StackedIgniteBurnsOncePerTickWithItsWholePercent) {
    ally->attribute().physicalDamage = 100;  // the carrier has no defence: rate 1
    enemy->attribute().dodge = 100;          // only the burn's hit bonus of 100 lands it
    int hits = 0;
    // Counts the burns that land. Each must name ally as its source, although the later stacks are
    // added by type alone.
    auto counting = enemy->onInjured.AddListener([&](BattleUnit*, game::DamageInfo& info) {
        ++hits;
        EXPECT_EQ(info.damageSource.Get(), ally);
        EXPECT_EQ(info.damageType, game::DamageType::物理);
    });
    auto ignite = Bound<game::点燃>(ally, enemy, true, 3);
    ignite->SetDamageType(game::DamageType::物理);
    // Three times 50 gathers in one buff of 150, so each tick deals 150 in a single hit and not
    // three hits of 50.
    Add(enemy, ignite, 2, 50);
    Add(enemy, BuffType::点燃, 2, 50, true);  // found and stacked, keeping its source
    Add(enemy, BuffType::点燃, 2, 50, true);
    ASSERT_EQ(enemy->buffs().size(), 1u);
    EXPECT_EQ(enemy->buffs()[0]->value, 150);
    for (int tick = 1; tick <= 2; ++tick) {
        enemy->UpdateBuffs();
        EXPECT_EQ(Count("DebuffFireFX"), 1);  // the pool's one instance, reused
        // The update starts the burn, and this gives it time to land before the hits and the hp
        // are read.
        RunFor(2);
        EXPECT_EQ(hits, tick);
        EXPECT_EQ(enemy->hp, MAX_HP - 150 * static_cast<std::uint64_t>(tick));
    }
    EXPECT_FALSE(enemy->HasBuff(BuffType::点燃, true));
}

TEST_F(SourceBoundBuffsTest, IgniteWithoutASourceDoesNotBurn) {
    // Adding by type alone binds no source, so the round must pass without damage and without the
    // fire effect.
    Add(enemy, BuffType::点燃, 2, 100);
    enemy->UpdateBuffs();
    RunFor(2);
    EXPECT_EQ(enemy->hp, MAX_HP);
    EXPECT_EQ(Count("DebuffFireFX"), 0);
}

TEST_F(SourceBoundBuffsTest, IgniteThatFindsItsCarrierDeadClearsItsBuffs) {
    Add(enemy, Bound<game::点燃>(ally, enemy), 3, 100);
    // An unrelated buff, to show that the whole list is emptied and not just the ignite.
    Add(enemy, BuffType::速度下降, 3, 10);
    enemy->ChangeHp(0, true);
    enemy->UpdateBuffs();
    EXPECT_TRUE(enemy->buffs().empty());
    EXPECT_EQ(Count("DebuffFireFX"), 0);
}

// ---- 盗火者 ----

TEST_F(SourceBoundBuffsTest, FireThiefPairMovesDamageFromTheVictimAndGivesItBack) {
    game::UnitAttribute& thief = ally->attribute();
    game::UnitAttribute& victim = enemy->attribute();
    thief.physicalDamage = 500;
    thief.energyDamage = 300;
    victim.physicalDamage = 400;
    victim.energyDamage = 30;  // less than is taken: it falls to 0 and gets exactly 30 back
    // Both halves come from ally. The one he carries himself adds the amounts to his damage; the
    // one on the enemy takes them away.
    auto own = Bound<game::盗火者>(ally, ally);
    auto taken = Bound<game::盗火者>(ally, enemy);
    // The amounts are fixed, so the thief gains the full 40 energy damage although the victim has
    // only 30 to lose.
    own->SetValues(100, 40);
    taken->SetValues(100, 40);
    Add(ally, own, game::BuffBase::ENDLESS_ROUND, 0);
    Add(enemy, taken, game::BuffBase::ENDLESS_ROUND, 0);
    EXPECT_EQ(thief.physicalDamage, 600u);
    EXPECT_EQ(thief.energyDamage, 340u);
    EXPECT_EQ(victim.physicalDamage, 300u);
    EXPECT_EQ(victim.energyDamage, 0u);
    EXPECT_FALSE(own->showIcon());
    // Endless buffs do not run out with the rounds, so both halves are removed by hand, and each
    // undoes its own move.
    ally->RemoveBuff(BuffType::盗火者, false);
    enemy->RemoveBuff(BuffType::盗火者, false);
    EXPECT_EQ(thief.physicalDamage, 500u);
    EXPECT_EQ(thief.energyDamage, 300u);
    EXPECT_EQ(victim.physicalDamage, 400u);
    EXPECT_EQ(victim.energyDamage, 30u);
}

}  // namespace
