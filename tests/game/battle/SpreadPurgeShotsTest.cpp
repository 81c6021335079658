/*
 * Tests three shooting skills by placing enemies in chosen slots, casting, and reading what each
 * of them took. 散弹 sends three bullets and lowers the hit rate of those it strikes, 净化射击 removes
 * buffs and debuffs and turns their number into a higher damage rate, and 制裁 strikes all living
 * enemies at the price of its user's next round. Recorders are attached before the cast, since
 * they gather hits as they happen. For the purge the expected amount is worked out before the cast
 * as well, with the same damage calculation the battle uses.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SpreadPurgeShots.hpp"
#include "tests/game/battle/SupportSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

class SpreadPurgeShotsTest : public battletest::SupportSkillsTest {
protected:
    BattleUnit* Shooter(SkillType skill, float exclusive = 0) { return Caster(skill, exclusive, 1, true); }

    // What a mixed hit of `rate` on both parts computes against the target; nothing in it is drawn.
    static std::uint64_t MixedAmount(BattleUnit* user, BattleUnit* target, float rate) {
        // Works from the units as they are at the moment of the call, so the buffs of a test have
        // to be in place before it.
        const game::DamageInfo info = game::BattleExecuter::CalculateDamage(
            game::SkillExtraInfo::Create(rate, rate, game::DamageType::混合), user, target, game::DamageProperty::无);
        return info.physicalDamage + info.energyDamage;
    }
    static std::uint64_t Amount(const game::DamageInfo& hit) { return hit.physicalDamage + hit.energyDamage; }
};

// ---- 散弹 ----

TEST_F(SpreadPurgeShotsTest, ScatterAgainstFewerEnemiesHitsEachOnceAndSendsTheOtherBulletsPastIntoThePool) {
    BattleUnit* user = Shooter(SkillType::散弹);
    BattleUnit* front = Unit(UnitForce::Red, 0);
    BattleUnit* back = Unit(UnitForce::Red, 4);
    auto frontHits = Record(front), backHits = Record(back);
    Cast(user, SkillType::散弹);
    // Three bullets meet two enemies here, and the spare one must not strike either of them a
    // second time.
    EXPECT_EQ(frontHits->taken.size(), 1u);
    EXPECT_EQ(backHits->taken.size(), 1u);
    EXPECT_EQ(Spawned("BulletFX01"), 3);  // two strike, one flies past
    // The bullet that flies past must go back to the pool like the two that strike, or each such
    // volley would leave one behind.
    EXPECT_EQ(game::EffectFactory::Pool()->IdleCount("BulletFX01"), 3);
    for (BattleUnit* enemy : {front, back}) {
        const game::BuffBase* lowered = Buff(enemy, BuffType::命中率下降);
        ASSERT_NE(lowered, nullptr);
        EXPECT_EQ(lowered->value, 20);
        EXPECT_EQ(lowered->leftRound, 2);
    }
}

TEST_F(SpreadPurgeShotsTest, ScatterAgainstMoreEnemiesStrikesDistinctOnes) {
    BattleUnit* user = Shooter(SkillType::散弹);
    std::vector<BattleUnit*> enemies;
    std::vector<std::unique_ptr<Hits>> hits;
    // Five enemies for three bullets, so two must go without a hit.
    for (int slot : {0, 1, 2, 3, 4}) {
        enemies.push_back(Unit(UnitForce::Red, slot));
        hits.push_back(Record(enemies.back()));
    }
    Cast(user, SkillType::散弹);
    // Which enemies are struck is left open. The test counts instead: at most one hit on each,
    // three in all, and a lowered hit rate on exactly those that were struck.
    int struck = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        ASSERT_LE(hits[i]->taken.size(), 1u);
        struck += static_cast<int>(hits[i]->taken.size());
        EXPECT_EQ(Buff(enemies[i], BuffType::命中率下降) != nullptr, !hits[i]->taken.empty()) << i;
    }
    EXPECT_EQ(struck, 3);
}

TEST_F(SpreadPurgeShotsTest, ScatterBulletThatMissesLowersNothing) {
    BattleUnit* user = Shooter(SkillType::散弹);
    BattleUnit* dodging = Unit(UnitForce::Red, 0);
    // A dodge this high makes the bullet sure to miss.
    dodging->attribute().dodge = 10000;
    // A second enemy shows that the miss affects its own target alone and the rest of the volley
    // still works.
    BattleUnit* struck = Unit(UnitForce::Red, 1);
    Cast(user, SkillType::散弹);
    EXPECT_EQ(dodging->hp, BattleSandbox::ACTING_UNIT_HP);
    EXPECT_EQ(Buff(dodging, BuffType::命中率下降), nullptr);
    EXPECT_LT(struck->hp, BattleSandbox::ACTING_UNIT_HP);
    EXPECT_NE(Buff(struck, BuffType::命中率下降), nullptr);
}

TEST_F(SpreadPurgeShotsTest, ScatterWithoutATargetCountEndsAfterItsCastWithoutAShotOrAnError) {
    BattleUnit* user = Shooter(SkillType::散弹);
    BattleUnit* enemy = Unit(UnitForce::Red, 0);
    // Cleared so that the error count below covers the two volleys and nothing from the setup.
    log.Clear();
    // Both zero and a negative count must end quietly; Execute is called directly so that the
    // count can be chosen here.
    for (int count : {0, -2}) {
        auto volley = game::散弹::Execute(user, count, game::SkillExtraInfo::Create(100, 0, game::DamageType::物理),
                                          nullptr, false);
        ASSERT_TRUE(RunUntil([&] { return volley.IsDone(); }, 10, 0.01f));
        // Being done is not enough: a volley that ended in an error has to show up here.
        EXPECT_TRUE(volley.IsCompletedSuccessfully());
    }
    EXPECT_EQ(log.ErrorCount(), 0);
    // The cast effect still plays; only the shooting is left out.
    EXPECT_GE(Spawned("CastFX01"), 1);
    EXPECT_EQ(Spawned("BulletFX01"), 0);
    EXPECT_EQ(enemy->hp, BattleSandbox::ACTING_UNIT_HP);
}

// ---- 净化射击 ----

TEST_F(SpreadPurgeShotsTest, PurgeOnAFrontTargetWithALivingUnitBehindStrikesBothAtOneRate) {
    BattleUnit* user = Shooter(SkillType::净化射击);
    BattleUnit* front = Unit(UnitForce::Red, 0);
    // Slot 3 is the place behind slot 0, so these two stand in one column.
    BattleUnit* behind = Unit(UnitForce::Red, 3);
    for (BattleUnit* enemy : {front, behind}) {
        auto raised = enemy->AddBuff(BuffType::命中率上升, 3, 10, false, false, 0);
    }
    // Lets the buffs just added settle before the expected amount is taken.
    RunFor(1, 0.02f);
    // The base rate is 80, and each buff removed adds 10. One from either enemy makes 100, and
    // both are struck at that common rate, not each at its own 90.
    const std::uint64_t expected = MixedAmount(user, front, 80 + 10 * 2);
    auto frontHits = Record(front), behindHits = Record(behind);
    Cast(user, SkillType::净化射击);
    ASSERT_EQ(frontHits->taken.size(), 1u);
    ASSERT_EQ(behindHits->taken.size(), 1u);
    EXPECT_EQ(Amount(frontHits->taken[0]), expected);
    EXPECT_EQ(Amount(behindHits->taken[0]), expected);
    EXPECT_EQ(frontHits->taken[0].damageType, game::DamageType::混合);
    for (BattleUnit* enemy : {front, behind}) EXPECT_EQ(Buff(enemy, BuffType::命中率上升), nullptr);
    EXPECT_EQ(Spawned("PurifyExplosionFX"), 2);
}

TEST_F(SpreadPurgeShotsTest, PurgeOnABackTargetOrWithNobodyBehindStrikesItAlone) {
    struct Case {
        int target;
        int other;
        bool otherDead;
    };
    // A back-line target with a unit beside it; a front target whose unit behind is dead.
    for (const Case c : {Case{4, 3, false}, Case{0, 3, true}}) {
        SCOPED_TRACE(c.target);
        // Units of the case before must not stand in the way: a living one behind the target would
        // be struck too.
        KillAll();
        BattleUnit* user = Shooter(SkillType::净化射击);
        BattleUnit* target = Unit(UnitForce::Red, c.target);
        BattleUnit* other = Unit(UnitForce::Red, c.other);
        if (c.otherDead) Kill(other);
        // Neither unit has a buff to lose, so the rate stays at 80.
        const std::uint64_t expected = MixedAmount(user, target, 80);
        auto targetHits = Record(target), otherHits = Record(other);
        Cast(user, SkillType::净化射击);
        ASSERT_EQ(targetHits->taken.size(), 1u);
        EXPECT_EQ(Amount(targetHits->taken[0]), expected);  // nothing purged: the base rate
        EXPECT_TRUE(otherHits->taken.empty());
    }
}

TEST_F(SpreadPurgeShotsTest, PurgeCountsTheUsersDebuffsAndKeepsOthers) {
    BattleUnit* user = Shooter(SkillType::净化射击);
    BattleUnit* target = Unit(UnitForce::Red, 3);
    auto a = user->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0);
    // This debuff is added with another flag than the first, and the lookup after the cast has to
    // pass the same flag to find it. Both sorts must be purged.
    auto b = user->AddBuff(BuffType::速度下降, 3, 10, false, true, 0);
    auto c = user->AddBuff(BuffType::速度上升, 3, 10, false, false, 0);
    // A debuff on the enemy serves the user, so it must be neither removed nor counted.
    auto d = target->AddBuff(BuffType::速度下降, 3, 10, false, false, 0);
    RunFor(1, 0.02f);
    // Only the user's two debuffs count. Including his raised speed or the enemy's lowered speed
    // would give 110 or 120 instead of 100.
    const std::uint64_t expected = MixedAmount(user, target, 80 + 10 * 2);
    auto hits = Record(target);
    Cast(user, SkillType::净化射击);
    ASSERT_EQ(hits->taken.size(), 1u);
    EXPECT_EQ(Amount(hits->taken[0]), expected);
    EXPECT_EQ(Buff(user, BuffType::命中率下降), nullptr);
    EXPECT_EQ(Buff(user, BuffType::速度下降, true), nullptr);
    EXPECT_NE(Buff(user, BuffType::速度上升), nullptr);
    EXPECT_NE(Buff(target, BuffType::速度下降), nullptr);
}

TEST_F(SpreadPurgeShotsTest, PurgeCleansTheUsersDataShareReceiversOfDebuffsAndCountsThem) {
    BattleUnit* user = Shooter(SkillType::净化射击);
    BattleUnit* receiver = Unit(UnitForce::Blue, 0);
    // On the same side but not a receiver, so its debuff must survive the purge.
    BattleUnit* bystander = Unit(UnitForce::Blue, 2);
    BattleUnit* target = Unit(UnitForce::Red, 3);
    auto share = std::make_shared<game::数据分享>();
    // Built by hand so that the receiver is known: first bound to the user, then given its
    // receiver, and only then added as a buff.
    share->Init(user);
    share->AddReceiver(receiver);
    auto shared = user->AddBuff(share, game::BuffBase::ENDLESS_ROUND, 10, false);
    auto a = receiver->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0);
    auto b = receiver->AddBuff(BuffType::速度下降, 3, 10, false, true, 0);
    auto c = receiver->AddBuff(BuffType::速度上升, 3, 10, false, false, 0);
    auto d = bystander->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0);
    RunFor(1, 0.02f);
    // Makes sure that adding the buff has left the receivers as set; with the bystander among
    // them, the checks below would mean something else.
    ASSERT_EQ(share->GetReceivers(), std::vector<BattleUnit*>{receiver});
    const std::uint64_t expected = MixedAmount(user, target, 80 + 10 * 2);
    auto hits = Record(target);
    Cast(user, SkillType::净化射击);
    ASSERT_EQ(hits->taken.size(), 1u);
    EXPECT_EQ(Amount(hits->taken[0]), expected);  // the receiver's two debuffs count
    EXPECT_EQ(Buff(receiver, BuffType::命中率下降), nullptr);
    EXPECT_EQ(Buff(receiver, BuffType::速度下降, true), nullptr);
    EXPECT_NE(Buff(receiver, BuffType::速度上升), nullptr);
    EXPECT_NE(Buff(bystander, BuffType::命中率下降), nullptr) << "no share reaches it";
    EXPECT_NE(Buff(user, BuffType::数据分享), nullptr) << "the user's own buffs stay";
}

TEST_F(SpreadPurgeShotsTest, PurgeAddsTheExclusiveValueToThePerBuffRateAgainstAndroidsAndGearedAgainstMachines) {
    struct Case {
        float exclusive;
        game::RaceType race;
        game::Career career;
        float perBuff;
    };
    // The exclusive value of 5 raises the 10 per buff to 15 if the target is 机械 by race or 仿生人 by
    // career; either is enough. The last row has the race but no exclusive value and stays at 10.
    const Case cases[] = {
        {5, game::RaceType::机械, game::Career::突击兵, 15},
        {5, game::RaceType::生物, game::Career::突击兵, 10},
        {5, game::RaceType::生物, game::Career::仿生人, 15},
        {0, game::RaceType::机械, game::Career::突击兵, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perBuff);
        KillAll();
        BattleUnit* user = Shooter(SkillType::净化射击, c.exclusive);
        BattleUnit* target = Unit(UnitForce::Red, 3, SkillType::普通攻击, nullptr, false, c.career);
        target->unitConfig()->raceType = c.race;
        auto raised = target->AddBuff(BuffType::命中率上升, 3, 10, false, false, 0);
        RunFor(1, 0.02f);
        // One buff is removed, so the rate is 95 where the exclusive value counts and 90
        // elsewhere.
        const std::uint64_t expected = MixedAmount(user, target, 80 + c.perBuff);
        auto hits = Record(target);
        Cast(user, SkillType::净化射击);
        ASSERT_EQ(hits->taken.size(), 1u);
        EXPECT_EQ(Amount(hits->taken[0]), expected);
    }
}

// ---- 制裁 ----

TEST_F(SpreadPurgeShotsTest, SanctionStrikesEveryLivingEnemyAndLeavesTheUserUnableToActForARound) {
    struct Case {
        float exclusive;
        std::int64_t value;
    };
    // The exclusive value is not passed on as it is: with 3 the buff's value is 100, without any
    // it is 0.
    for (const Case c : {Case{0, 0}, Case{3, 100}}) {
        SCOPED_TRACE(c.exclusive);
        KillAll();
        BattleUnit* user = Shooter(SkillType::制裁, c.exclusive);
        std::vector<std::unique_ptr<Hits>> hits;
        // Slots from the front and the back line, since the skill must reach both.
        for (int slot : {0, 4, 5}) hits.push_back(Record(Unit(UnitForce::Red, slot)));
        BattleUnit* dead = Unit(UnitForce::Red, 2);
        Kill(dead);
        // Recorded after its death, so a single entry would mean that the skill had struck a dead
        // unit.
        auto deadHits = Record(dead);
        Cast(user, SkillType::制裁);
        for (const auto& taken : hits) EXPECT_EQ(taken->taken.size(), 1u);
        EXPECT_TRUE(deadHits->taken.empty());
        const game::BuffBase* unable = Buff(user, BuffType::无法行动);
        ASSERT_NE(unable, nullptr);
        EXPECT_EQ(unable->value, c.value);
        EXPECT_EQ(unable->leftRound, 1);
        // The darkened background has to be clear again by the end of the cast.
        EXPECT_FLOAT_EQ(executer->blackScreen()->Alpha(), 0);
    }
}

TEST_F(SpreadPurgeShotsTest, SanctionRestoresTheBackgroundWhenItsScriptFails) {
    BattleUnit* user = Shooter(SkillType::制裁);
    Unit(UnitForce::Red, 0);
    // Without the middle slot of the enemy front the strike point cannot be found.
    engine::Object::Destroy(executer->GetLocationTransform(2, 1)->GetGameObject());
    // Lets the slot's removal take effect before the cast looks for it. The log is cleared after
    // this, so what it holds later comes from the cast.
    RunFor(0.1, 0.02f);
    log.Clear();
    Cast(user, SkillType::制裁);
    // The failure is reported in the log under the skill's name.
    EXPECT_TRUE(log.Contains("制裁"));
    // The background must come back on this path too, or the battle would stay dark after a failed
    // script.
    EXPECT_FLOAT_EQ(executer->blackScreen()->Alpha(), 0);
    // The user is not made to pay with a round for a strike that never came about.
    EXPECT_EQ(Buff(user, BuffType::无法行动), nullptr);
}

}  // namespace
