/*
 * Drives three melee skills, 冲锋, 盾击 and 无畏三连, through real casts and checks their hits, damage,
 * stuns and effects. The numbers come from the rows the fixture supplies, and the expected damage
 * is worked out from the same percentages. Hits and effects pile up while casts run, so a test
 * clears them before a cast it wants to judge alone. Cast runs a skill to its end; tests that must
 * look at the middle of one call Execute and run the world themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/Charge.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

class ChargeTest : public battletest::MeleeSkillsTest {
protected:
    // 冲锋 stuns at 0 % on level 0, 80 % on level 1 and 100 % on level 2.
    std::string Rows() const override {
        // Additions pile up from level to level, so the stun chance of the first row goes 0, 0 +
        // 80 = 80, 80 + 20 = 100. In each row the third of the values is a length in rounds: 2 for
        // the stun of 冲锋, 2 for the weakening of 无畏三连 and 1 for the stun of 盾击.
        return R"([{"skillType": 67, "damageType": 0, "values": [130, 0, 2],
                    "addition1": {"keys": ["a", "b"], "values": [20, 80]},
                    "addition2": {"keys": ["a", "b"], "values": [30, 20]}},
                   {"skillType": 4, "damageType": 0, "values": [70, 15, 2],
                    "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
                   {"skillType": 3, "damageType": 0, "values": [120, 100, 1],
                    "addition1": {"keys": ["a"], "values": [20]}, "addition2": {"keys": ["a"], "values": [30]}}])";
    }
    std::vector<const char*> SpiedEffects() const override {
        return {game::冲锋::ASSULT_HIT_FX, "MultiAttackFX", game::盾击::SHIELD_ATTACK_EFFECT};
    }

    // The rounds of the unit's one stun; 0 without one.
    static int Stunned(const BattleUnit* unit) {
        // Two stuns at once, or one with a value other than 0, also read as 0, so a check for 2
        // rounds fails on a doubled stun.
        const auto stuns = Buffs(unit, BuffType::眩晕);
        return stuns.size() == 1 && stuns[0]->value == 0 ? stuns[0]->leftRound : 0;
    }
    static void Heal(const std::vector<BattleUnit*>& units) {
        for (BattleUnit* unit : units) {
            // Buffs go as well as damage, or a stun left by the previous cast would be counted for
            // the next one.
            unit->ClearBuffs();
            unit->ChangeHp(unit->maxHp, true);
        }
    }
};

TEST_F(ChargeTest, TheUnitBehindTakesTheSameHitMultipliedAndEachUnitRollsItsOwnStun) {
    struct Case {
        const char* name;
        float exclusive;
        std::uint64_t multiple;
    };
    BattleUnit* front = Unit(UnitForce::Red, 1);
    // Each row is three slots wide, so slot 4 stands directly behind slot 1.
    BattleUnit* behind = Unit(UnitForce::Red, 4);
    int slot = 0;
    for (const Case& c : {Case{"plain", 0, 2}, Case{"exclusive", 20.7f, 3}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own slot, as the user of the case before is still on the field.
        // Passing 9 selects level 2, whose certain stun makes the expected rounds below exact.
        BattleUnit* user =
            Unit(UnitForce::Blue, slot++, SkillType::冲锋, 9, c.exclusive > 0 ? Exclusive(c.exclusive) : nullptr);
        // An even chance of a critical lets the casts differ, so copying the first hit's result is
        // really put to the test.
        user->attribute().cri = 50;
        for (int cast = 0; cast < 4; ++cast) {
            Heal({front, behind});
            hits.clear();
            effects.clear();
            ASSERT_TRUE(Cast(user, SkillType::冲锋));
            ASSERT_EQ(HitUnits(), (std::vector<BattleUnit*>{front, behind}));
            const game::DamageInfo& first = hits[0].damage;
            const game::DamageInfo& second = hits[1].damage;
            // The second hit is derived from the first and not rolled anew: it has the same
            // critical flag and uuid, and its damage is a whole multiple, 2 without gear and 3
            // with it.
            EXPECT_EQ(second.physicalDamage, c.multiple * first.physicalDamage);
            EXPECT_EQ(second.isCri, first.isCri);
            EXPECT_EQ(second.uuid, first.uuid);
            EXPECT_EQ(Stunned(front), 2);
            EXPECT_EQ(Stunned(behind), 2);
            EXPECT_EQ(Spawns(game::冲锋::ASSULT_HIT_FX), 2);
        }
    }
}

TEST_F(ChargeTest, ExclusiveGearRaisesTheStunChanceByItsTruncatedValue) {
    BattleUnit* plain = Unit(UnitForce::Blue, 0, SkillType::冲锋, 7);
    BattleUnit* geared = Unit(UnitForce::Blue, 1, SkillType::冲锋, 7, Exclusive(20.7f));
    BattleUnit* target = Unit(UnitForce::Red, 1);
    int plainStuns = 0;
    int gearedStuns = 0;
    for (int cast = 0; cast < 20; ++cast) {
        // Both users strike the same target, restored before each cast, and each adds to its own
        // counter.
        for (auto [user, stuns] : {std::pair{plain, &plainStuns}, std::pair{geared, &gearedStuns}}) {
            Heal({target});
            ASSERT_TRUE(Cast(user, SkillType::冲锋));
            *stuns += Stunned(target) > 0;
        }
    }
    // 80 % alone, 100 % with the gear's 20.
    EXPECT_LT(plainStuns, 20);
    EXPECT_GT(plainStuns, 0);
    EXPECT_EQ(gearedStuns, 20);
}

TEST_F(ChargeTest, AChanceOfZeroNeverStunsAndABackRowTargetTakesOneHitThenAPause) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::冲锋, 1);
    // With the front unit of this column dead, the charge goes for slot 3 in the back row. Slot 4
    // is beside that target, not behind it, and must take nothing.
    Unit(UnitForce::Red, 0)->ChangeHp(0, true);
    BattleUnit* back = Unit(UnitForce::Red, 3);
    BattleUnit* farther = Unit(UnitForce::Red, 4);
    for (int cast = 0; cast < 5; ++cast) {
        hits.clear();
        // Cast would return only after the way back, when the pause after the hit can no longer be
        // observed.
        auto charge = game::SkillFactory::FindSkill(SkillType::冲锋)->Execute(user, false);
        ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 10, 0.01f));
        // Taken at the moment of the hit; an unchanged distance a quarter of a second later means
        // the user is still standing at its target.
        const float atTarget = AwayFromSlot(user);
        RunFor(0.25, 0.01f);
        EXPECT_EQ(AwayFromSlot(user), atTarget);
        ASSERT_TRUE(RunUntil([&] { return charge.IsDone(); }, 10, 0.01f));
        EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{back}));
        EXPECT_EQ(Stunned(back), 0);
        EXPECT_EQ(Stunned(farther), 0);
    }
}

TEST_F(ChargeTest, AMissShakesStunsNobodyAndMissesTheUnitBehindToo) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::冲锋, 9);
    BattleUnit* front = Unit(UnitForce::Red, 0);
    BattleUnit* behind = Unit(UnitForce::Red, 3);
    // Only the front unit dodges. The full health of the unit behind shows that a missed first hit
    // cancels the second one.
    Dodging(front);
    EXPECT_TRUE(CastWatchingShakes(user, SkillType::冲锋));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(behind->hp, ACTING_UNIT_HP);
    EXPECT_EQ(Stunned(front), 0);
    EXPECT_EQ(Stunned(behind), 0);
    EXPECT_EQ(Spawns(game::冲锋::ASSULT_HIT_FX), 0);
}

TEST_F(ChargeTest, ShieldBashShakesOnAMissAndStunsOnlyATargetItHitThatSurvived) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::盾击);
    struct Case {
        const char* name;
        std::uint64_t hp;
        bool dodging;
        int stunned;
    };
    int slot = 0;
    for (const Case& c : {Case{"hit and survived", ACTING_UNIT_HP, false, 1}, Case{"killed", 10, false, 0},
                          Case{"missed", ACTING_UNIT_HP, true, 0}}) {
        SCOPED_TRACE(c.name);
        // Kills the targets of earlier cases, so that the unit spawned next is the only living one
        // to aim at.
        for (BattleUnit* unit : executer->redTeam) unit->ChangeHp(0, true);
        BattleUnit* target = Unit(UnitForce::Red, slot++);
        // 10 health is less than one bash takes, which gives the case of a target that is hit but
        // does not survive.
        target->ChangeHp(c.hp, true);
        if (c.dodging) Dodging(target);
        hits.clear();
        EXPECT_TRUE(CastWatchingShakes(user, SkillType::盾击));
        EXPECT_EQ(HitsOn(target).size(), c.dodging ? 0u : 1u);
        if (!c.dodging) {
            EXPECT_EQ(HitsOn(target)[0].physicalDamage, Damage(120));
        }
        EXPECT_EQ(Stunned(target), c.stunned);
    }
    // The effects are not cleared between the cases, so this counts one for each of the three
    // casts, the missed one included.
    EXPECT_EQ(Spawns(game::盾击::SHIELD_ATTACK_EFFECT), 3);
}

TEST_F(ChargeTest, TripleStrikeRollsThreeHitsOnlyTheLastOfWhichMayKill) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::无畏三连);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Already the first hit empties the target, so only skipDead on the first two hits keeps it
    // standing for the third.
    target->ChangeHp(10, true);
    std::optional<std::size_t> hitsWhenDying;
    auto cast = game::SkillFactory::FindSkill(SkillType::无畏三连)->Execute(user, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            // Stores the number of hits once, at the first step that finds the target dying; 1 or
            // 2 here would mean it died too early.
            if (!hitsWhenDying && target->m_IsDeading) hitsWhenDying = hits.size();
            return cast.IsDone();
        },
        20, 0.01f));
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].damage.skipDead, i < 2) << i;
    EXPECT_EQ(hitsWhenDying, std::optional<std::size_t>(3));
    EXPECT_EQ(Spawns("MultiAttackFX"), 3);
}

TEST_F(ChargeTest, TripleStrikeWeakensItsUserUnlessItWearsExclusiveGearWhichRaisesTheDamage) {
    struct Case {
        const char* name;
        std::shared_ptr<game::CharacterData> member;
        bool weakened;
        float percent;
    };
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // The loop refills up to maxHp, so each cast meets a target with 100000 health.
    target->maxHp = 100000;
    int slot = 0;
    // The gear's 12.5 counts as 12: 70 + 12 = 82 percent. Its wearer is also spared the weakening,
    // while a monster and a member without gear both get it.
    for (const Case& c :
         {Case{"monster", nullptr, true, 70}, Case{"member without gear", Member(10001, false), true, 70},
          Case{"exclusive 12.5", Exclusive(12.5f), false, 82}}) {
        SCOPED_TRACE(c.name);
        target->ChangeHp(target->maxHp, true);
        hits.clear();
        BattleUnit* user = Unit(UnitForce::Blue, slot++, SkillType::无畏三连, 1, c.member);
        ASSERT_TRUE(Cast(user, SkillType::无畏三连));
        ASSERT_EQ(hits.size(), 3u);
        for (const Hit& hit : hits) EXPECT_EQ(hit.damage.physicalDamage, Damage(c.percent));
        for (BuffType weakening : {BuffType::物理防御削弱, BuffType::能量防御削弱}) {
            const auto held = Buffs(user, weakening);
            ASSERT_EQ(held.size(), c.weakened ? 1u : 0u);
            // Without a buff held[0] would read past the end of an empty list.
            if (!c.weakened) continue;
            EXPECT_EQ(held[0]->value, 15);
            EXPECT_EQ(held[0]->leftRound, 2);
            EXPECT_TRUE(held[0]->justAddBySelf);
        }
    }
}

TEST_F(ChargeTest, DescriptionsShowTheConfiguredValuesOfTheLevel) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test",
        R"({"技能说明-冲锋": "{0}, {1} for {2}", "技能说明-无畏三连": "three {0}", "技能说明-盾击": "bash {0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    game::SkillBase* charge = game::SkillFactory::FindSkill(SkillType::冲锋);
    game::SkillBase* triple = game::SkillFactory::FindSkill(SkillType::无畏三连);
    game::SkillBase* bash = game::SkillFactory::FindSkill(SkillType::盾击);
    // Passing 7 selects level 1, so the first addition is included: 130 + 20 = 150 for the charge,
    // 70 + 10 = 80 for the triple strike and 120 + 20 = 140 for the bash.
    for (game::SkillBase* skill : {charge, triple, bash}) skill->RefreshData(7);
    EXPECT_EQ(charge->GetDescription(), StringExtensions::Colorful("150%", ColorDefine::PHYSICAL_DAMAGE_COLOR) + ", " +
                                            StringExtensions::Colorful("80%", ColorDefine::SKILL_COLOR) + " for " +
                                            StringExtensions::Colorful("2", ColorDefine::PHYSICAL_DAMAGE_COLOR));
    EXPECT_EQ(triple->GetDescription(),
              "three " + StringExtensions::Colorful("80%", ColorDefine::PHYSICAL_DAMAGE_COLOR));
    EXPECT_EQ(bash->GetDescription(), "bash " + StringExtensions::Colorful("140%", ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace
