/*
 * Checks two skills of covert units: one runs the air raid and then conceals its user, the other
 * strikes one enemy and may stun it. Units come from the support skill fixture, Cast runs a skill
 * to its end, and the tests then read HP, buffs and spawned effects. Where a rate or strike is
 * computed by the skill itself, the test fetches the registered skill from the factory and asks it
 * directly.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleUnit.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/skills/AirRaid.hpp"
#include "game/battle/skills/CurrentHack.hpp"
#include "game/battle/skills/SneakStrike.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "tests/game/battle/SupportSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

// An air strike that notes who ran it and whether that unit was concealed already.
class RecordingAirRaid : public game::SkillBase {
public:
    struct Run {
        BattleUnit* user;
        bool concealed;
    };
    // The skill writes into a vector owned by the test, which has to outlive every run of it.
    explicit RecordingAirRaid(std::vector<Run>* runs) : SkillBase(SkillType::空袭), m_Runs(runs) {}
    engine::Task<void> OnExecute(BattleUnit* user) override {
        // The concealment is looked up at the moment of the run, so the record shows which of the
        // two came first.
        m_Runs->push_back({user, user->HasBuff(BuffType::隐蔽, false)});
        co_return;
    }

private:
    std::vector<Run>* m_Runs;
};

using CovertStrikesTest = battletest::SupportSkillsTest;

// Wants a concealment with no value and no round limit that is not marked as just added by its
// holder. A missing buff ends this helper before the pointer is used, but not the calling test.
void ExpectConcealed(const BattleUnit* user) {
    const game::BuffBase* hidden = user->FindBuff(BuffType::隐蔽, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->value, 0);
    EXPECT_EQ(hidden->leftRound, game::BuffBase::ENDLESS_ROUND);
    EXPECT_FALSE(hidden->justAddBySelf);
}

// ---- 潜袭 ----

TEST_F(CovertStrikesTest, SneakStrikeRunsTheSharedAirRaidWithoutItsNameAndThenConceals) {
    std::vector<RecordingAirRaid::Run> runs;
    // Takes the place of the real air raid in the factory, so the strike below runs this recorder
    // and hurts nobody.
    game::SkillFactory::Register(std::make_unique<RecordingAirRaid>(&runs));
    BattleUnit* user = Caster(SkillType::潜袭);
    Unit(UnitForce::Red, 0);
    Cast(user, SkillType::潜袭);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].user, user);
    EXPECT_FALSE(runs[0].concealed);
    // Run from inside another skill, the raid must not show its own name over the battle.
    EXPECT_EQ(TextsShown(executer, game::SkillFactory::FindSkill(SkillType::空袭)->GetName()), 0);
    ExpectConcealed(user);
    EXPECT_EQ(Spawned("HiddenFX"), 1);
}

TEST_F(CovertStrikesTest, SneakStrikeConcealsAlsoWhenNoEnemyLives) {
    BattleUnit* user = Caster(SkillType::潜袭);
    // The enemy is placed and then killed, so the field holds a dead unit and not merely an empty
    // slot.
    Kill(Unit(UnitForce::Red, 0));
    Cast(user, SkillType::潜袭);
    ExpectConcealed(user);
}

TEST_F(CovertStrikesTest, AirRaidOfMember90002StrikesTheBackRowAtTheSneakStrikeRate) {
    struct Case {
        int member;
        int rarity;
        int rate;
    };
    // RateFor belongs to the raid's own class, hence the cast from the base; it gives null if
    // another class is registered for this type.
    const auto* raid = dynamic_cast<game::空袭*>(game::SkillFactory::FindSkill(SkillType::空袭));
    ASSERT_NE(raid, nullptr);
    // Every unit here holds the same skill, so the member id picks the rates: 200 rising to 300
    // for the special member, 70 rising to 80 for the other.
    for (const Case c : {Case{game::空袭::SNEAK_MEMBER_ID, 5, 200}, Case{game::空袭::SNEAK_MEMBER_ID, 9, 300},
                         Case{50001, 5, 70}, Case{50001, 7, 80}}) {
        BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::潜袭, Holder(c.member, 0));
        user->rarity = c.rarity;
        EXPECT_EQ(raid->RateFor(*user), c.rate) << c.member << " " << c.rarity;
        // Each case places its unit in slot 0 again, so the last one is taken out first.
        Kill(user);
    }
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::潜袭, Holder(game::空袭::SNEAK_MEMBER_ID, 0));
    BattleUnit* front = Unit(UnitForce::Red, 0);
    BattleUnit* back = Unit(UnitForce::Red, 4);
    Cast(user, SkillType::潜袭);
    // The front unit lives and is still left alone; the raid goes past it to the back row.
    EXPECT_EQ(front->hp, BattleSandbox::ACTING_UNIT_HP);
    EXPECT_LT(back->hp, BattleSandbox::ACTING_UNIT_HP);
    ExpectConcealed(user);
}

// ---- 电流骇入 ----

TEST_F(CovertStrikesTest, CurrentHackStunsOnlyMachinesAndAndroidsAndRaisesByExclusiveGear) {
    struct Case {
        game::RaceType race;
        game::Career career;
        float exclusive;
        bool dodges;
        int stunRounds;  // 0: no stun
        int edp;
    };
    // Gear of 7.9 adds 7 to 110, the fraction being dropped, but just against a machine or an
    // android; other targets stay at 110. Gear also lengthens a machine's stun from 1 round to 2,
    // while an android is stunned for 2 with or without it.
    const Case cases[] = {
        {game::RaceType::生物, game::Career::突击兵, 0, false, 0, 110},
        {game::RaceType::生物, game::Career::突击兵, 7.9f, false, 0, 110},
        {game::RaceType::机械, game::Career::突击兵, 0, false, 1, 110},
        {game::RaceType::机械, game::Career::突击兵, 7.9f, false, 2, 117},
        {game::RaceType::生物, game::Career::仿生人, 0, false, 2, 110},
        {game::RaceType::生物, game::Career::仿生人, 7.9f, false, 2, 117},
        {game::RaceType::机械, game::Career::突击兵, 0, true, 1, 110},
    };
    const auto* hack = dynamic_cast<game::电流骇入*>(game::SkillFactory::FindSkill(SkillType::电流骇入));
    ASSERT_NE(hack, nullptr);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        // The cases use the same slots, so the units of the case before must be dead and cannot be
        // picked as targets.
        KillAll();
        BattleUnit* user = Caster(SkillType::电流骇入, c.exclusive);
        BattleUnit* target = Unit(UnitForce::Red, 1, SkillType::普通攻击, nullptr, false, c.career);
        target->unitConfig()->raceType = c.race;
        // A dodge this high makes the strike miss. The last case still expects its one round of
        // stun, so the stun does not hang on the hit.
        if (c.dodges) target->attribute().dodge = 10000;
        // Recording starts before the cast, since a hit taken earlier would not be in the list.
        auto hits = Record(target);
        Cast(user, SkillType::电流骇入);
        const game::电流骇入::Strike strike = hack->StrikeFor(*user, *target);
        EXPECT_EQ(strike.edp, c.edp);
        EXPECT_EQ(hits->taken.size(), c.dodges ? 0u : 1u);
        if (!c.dodges) {
            EXPECT_EQ(hits->taken[0].damageType, game::DamageType::能量);
        }
        const game::BuffBase* stun = target->FindBuff(BuffType::眩晕, false);
        EXPECT_EQ(stun != nullptr, c.stunRounds > 0);
        if (stun) {
            EXPECT_EQ(stun->leftRound, c.stunRounds);
        }
        // The user must be back on its own place when the cast is over, within a thousandth of a
        // unit.
        EXPECT_NEAR((user->moveableTransform()->Position() - user->locationTransform->Position()).Magnitude(), 0,
                    1e-3);
    }
}

TEST_F(CovertStrikesTest, CurrentHackWithoutALivingEnemyEndsBeforeItsCast) {
    BattleUnit* user = Caster(SkillType::电流骇入);
    Kill(Unit(UnitForce::Red, 1));
    Cast(user, SkillType::电流骇入);
    // Neither effect has been drawn, so the search for a target comes before anything is shown.
    EXPECT_EQ(Spawned("CastFX01"), 0);
    EXPECT_EQ(Spawned("ElectricHackFX"), 0);
}

}  // namespace
