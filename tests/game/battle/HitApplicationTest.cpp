/*
 * Applies ready-made hits and heals to battle units and checks hit points, shown numbers, events,
 * buffs, deaths and revivals. The base fixture places one blue attacker and one red target at full
 * hit points; a test builds a hit with fixed amounts, so that mostly the receiving side is under
 * test, and runs it to its end on a clock that moves only when told to. Derived fixtures write
 * config tables for team and suit bonuses or give a unit an animated figure. Buffs, gear and
 * attributes must be in place before the hit is applied. Expected losses add up over several hits
 * in one test, as the target is not refilled between them.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Waits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/pool/SpawnPool.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/battle/actors/MissileBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/skills/FarewellGift.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "game/ui/StringExtensions.hpp"

using game::BattleExecuter;
using game::BattleUnit;
using game::BuffBase;
using game::BuffType;
using game::DamageInfo;
using game::DamageType;

namespace {

// A round number far above the usual hits, so that a target survives them and the loss can be read
// off directly.
constexpr std::uint64_t MAX_HP = 10000;

class HitApplicationTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = Executer();
        ASSERT_NE(executer, nullptr);
        // A fixed seed makes rolls drawn from the default random repeat from run to run.
        game::SeedDefaultRandom(20260101u);
        attacker = Unit(game::UnitForce::Blue, 0);
        target = Unit(game::UnitForce::Red, 0);
    }

    // A pooled unit shell on a slot, on its side's team, at MAX_HP.
    BattleUnit* Unit(game::UnitForce force, int slot) {
        BattleUnit* unit = SpawnUnit(executer, force, slot);
        // The slider's maximum is raised before the hit points are set, so that the slider can
        // show the full amount.
        unit->m_HpSlider->SetMaxValue(static_cast<float>(MAX_HP));
        unit->maxHp = MAX_HP;
        unit->ChangeHp(MAX_HP, true);
        executer->AddUnit(unit);
        return unit;
    }

    // Builds a hit that has already landed, with its amounts given as they stand before shields,
    // parry and bonuses. The default mixed type shows both numbers; tests that pass the physical
    // type leave the energy part at 0.
    DamageInfo Hit(std::uint64_t physical, std::uint64_t energy, DamageType type = DamageType::混合) {
        DamageInfo info;
        info.isHit = true;
        info.damageType = type;
        info.physicalDamage = physical;
        info.energyDamage = energy;
        info.damageSource = attacker;
        return info;
    }

    std::shared_ptr<BuffBase> Give(BattleUnit* unit, BuffType type, std::int64_t value) {
        // The caller gets the buff itself back, so its value can still be read after the unit has
        // used it up and dropped it.
        auto buff = std::make_shared<BuffBase>(type, false, 0);
        auto adding = unit->AddBuff(buff, 3, value, false);
        RunUntil([&] { return adding.IsDone(); }, 2);
        RunFor(2);  // until the buff's own hint has risen and gone
        return buff;
    }

    // Runs a hit to its end on the hand-driven clock.
    void Apply(BattleUnit* unit, const DamageInfo& info) {
        // The task is held in a local while the clock is driven. If the hit hangs beyond 5 s or
        // ends with an exception, the assertion reports it; being fatal, it leaves only this
        // helper and not the test that called it.
        auto hit = unit->ApplyDamage(info);
        RunUntil([&] { return hit.IsDone(); }, 5);
        ASSERT_TRUE(hit.IsCompletedSuccessfully());
    }

    // The texts rising over the battle now, in the order they were shown.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (game::FloatingText* text : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            out.push_back(text->label()->GetText());
        return out;
    }

    BattleExecuter* executer = nullptr;
    BattleUnit* attacker = nullptr;
    BattleUnit* target = nullptr;
};

TEST_F(HitApplicationTest, HitLowersHitPointsAndShowsBothParts) {
    int injured = 0, inflicted = 0;
    // The comparison counts the event only when it names the expected unit, so a wrong sender
    // fails the test just as a missing event does.
    auto a = target->onInjured.AddListener([&](BattleUnit* self, DamageInfo&) { injured += self == target; });
    auto b =
        attacker->onInflictDamage.AddListener([&](BattleUnit* self, DamageInfo&) { inflicted += self == attacker; });
    Apply(target, Hit(300, 200));
    // The hit points are kept in several places, on the unit, in its attributes, on the slider and
    // in the label, and all of them have to follow the same hit.
    EXPECT_EQ(target->hp, MAX_HP - 500);
    EXPECT_EQ(target->attribute().hp, MAX_HP - 500);
    EXPECT_EQ(target->m_HpSlider->Value(), static_cast<float>(MAX_HP - 500));
    EXPECT_EQ(target->m_HpLabel->GetText(), "9500");
    EXPECT_EQ(injured, 1);
    EXPECT_EQ(inflicted, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"300", "200"}));
}

TEST_F(HitApplicationTest, MissSetsDodgeLeavesHitPointsAndStillWaits) {
    DamageInfo miss = Hit(300, 200);
    miss.isHit = false;
    // The dodge flag and the text are set before ApplyDamage first waits, so they can be checked
    // without moving the clock.
    auto hit = target->ApplyDamage(miss);
    EXPECT_TRUE(target->m_DodgeSucceed);
    EXPECT_EQ(target->hp, MAX_HP);
    EXPECT_EQ(Texts(), (std::vector<std::string>{game::Tr("Miss")}));
    // Brackets the wait of a miss: it is still running after 0.1 s and over by 0.3 s.
    RunFor(0.1);
    EXPECT_FALSE(hit.IsDone());
    RunFor(0.2);
    EXPECT_TRUE(hit.IsDone());
}

// Records the dodge counters it is asked for; each counter lasts a second.
class CounterDouble : public game::临别赠礼 {
public:
    explicit CounterDouble(std::vector<std::pair<BattleUnit*, bool>>& calls) : m_Calls(calls) {}
    using game::临别赠礼::OnExecute;
    // Overriding one overload hides the others of that name from the base class, which the using
    // declaration above brings back.
    engine::Task<void> OnExecute(BattleUnit* user, bool isMiss) override {
        m_Calls.emplace_back(user, isMiss);
        // Keeps the counter busy for much longer than the wait of a miss, so a hit that waited for
        // it would still be running when the test looks.
        auto wait = engine::DelayScaledAsync(1);
        co_await wait;
    }

private:
    std::vector<std::pair<BattleUnit*, bool>>& m_Calls;
};

TEST_F(HitApplicationTest, MissOnTheDodgeMemberStartsItsCounterWithoutWaitingForIt) {
    std::vector<std::pair<BattleUnit*, bool>> calls;
    // Takes the place of the real counter skill in the factory, so that the call made by the dodge
    // ends up in the list.
    game::SkillFactory::Register(std::make_unique<CounterDouble>(calls));
    target->characterData = std::make_shared<game::CharacterData>();
    target->characterData->id = 50008;
    DamageInfo miss = Hit(300, 0);
    miss.isHit = false;
    auto hit = target->ApplyDamage(miss);
    EXPECT_EQ(calls, (std::vector<std::pair<BattleUnit*, bool>>{{target, true}}));
    RunFor(0.3);
    EXPECT_TRUE(hit.IsDone());  // the counter is still running

    // Another member id dodges in the same way but has no counter, so the list must not grow.
    target->characterData->id = 50009;
    Apply(target, miss);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HitApplicationTest, ShieldTakesEnergyFirstThenPhysical) {
    auto shield = Give(target, BuffType::护盾, 500);
    Apply(target, Hit(400, 300));
    // The energy part of 300 is absorbed first, the remaining 200 come off the physical 400, and
    // 200 reach the target. Physical first would also cost 200 hit points, so the order shows only
    // in the texts: the energy part is the one down to 0.
    EXPECT_EQ(shield->value, 0);
    EXPECT_EQ(target->hp, MAX_HP - 200);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"200", "0"}));
}

TEST_F(HitApplicationTest, ShieldAboveBothPartsEndsTheHitWithoutEvents) {
    auto shield = Give(target, BuffType::护盾, 1000);
    // Reflection is switched on to show that a fully absorbed hit never gets that far: the
    // attacker loses nothing.
    target->attribute().damageReflection = 50;
    int injured = 0;
    auto a = target->onInjured.AddListener([&](BattleUnit*, DamageInfo&) { ++injured; });
    Apply(target, Hit(400, 300));
    // 1000 - 300 - 400 leaves 300 on the shield, and the hit stops there without injury event or
    // number.
    EXPECT_EQ(shield->value, 300);
    EXPECT_EQ(target->hp, MAX_HP);
    EXPECT_EQ(attacker->hp, MAX_HP);
    EXPECT_EQ(injured, 0);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(HitApplicationTest, ShieldBelowTheEnergyPartOnlyLowersIt) {
    auto shield = Give(target, BuffType::护盾, 100);
    Apply(target, Hit(400, 300));
    EXPECT_EQ(shield->value, 0);
    // The shield takes 100 of the 300 energy and is spent, so 200 energy and the untouched 400
    // physical get through.
    EXPECT_EQ(target->hp, MAX_HP - 600);
}

TEST_F(HitApplicationTest, ParryTakesHalfOfEachPartAndPrefixesTheNumbers) {
    target->attribute().parry = 100;  // the roll always succeeds
    Apply(target, Hit(1000, 333));
    // 1000 − ⌊0.01 × 50000⌋ = 500, 333 − ⌊0.01 × 16650⌋ = 167
    EXPECT_EQ(target->hp, MAX_HP - 667);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"格挡500", "格挡167"}));
}

TEST_F(HitApplicationTest, SkillAmplificationRaisesBothPartsButNotNormalAttacks) {
    Give(attacker, BuffType::技能伤害增幅, 50);
    Apply(target, Hit(100, 40));
    // 100 becomes 150 and 40 becomes 60, a loss of 210. The normal attack below adds only its
    // plain 140, for 350 in all.
    EXPECT_EQ(target->hp, MAX_HP - 210);
    DamageInfo normal = Hit(100, 40);
    normal.isNormalAttack = true;
    Apply(target, normal);
    EXPECT_EQ(target->hp, MAX_HP - 350);
}

TEST_F(HitApplicationTest, HeldBreathIsUsedUpByOneHit) {
    Give(attacker, BuffType::屏息凝神, 100);
    Apply(target, Hit(100, 0, DamageType::物理));
    // The buff of 100 doubles this hit to 200 and is then gone, so the next one does its plain
    // 100.
    EXPECT_EQ(target->hp, MAX_HP - 200);
    EXPECT_FALSE(attacker->HasBuff(BuffType::屏息凝神, false));
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 300);
}

TEST_F(HitApplicationTest, ConcealmentTakesTheHitAndNothingElse) {
    Give(target, BuffType::隐蔽, 0);
    int injured = 0;
    auto a = target->onInjured.AddListener([&](BattleUnit*, DamageInfo&) { ++injured; });
    // The first hit only removes the concealment, with no damage, event or text. The same hit
    // repeated then takes the full 700.
    Apply(target, Hit(400, 300));
    EXPECT_FALSE(target->HasBuff(BuffType::隐蔽, false));
    EXPECT_EQ(target->hp, MAX_HP);
    EXPECT_EQ(injured, 0);
    EXPECT_TRUE(Texts().empty());
    Apply(target, Hit(400, 300));
    EXPECT_EQ(target->hp, MAX_HP - 700);
}

TEST_F(HitApplicationTest, TypeNoneShowsNoNumber) {
    // The type decides which numbers are shown, not how much is taken: the full 700 is lost
    // without any text.
    Apply(target, Hit(400, 300, DamageType::无));
    EXPECT_EQ(target->hp, MAX_HP - 700);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(HitApplicationTest, HugePartsSaturateInsteadOfWrapping) {
    // Two halves of 2^63 add up to 2^64, which wraps to 0 in 64 bits and would leave the target
    // unhurt. A saturated sum empties it.
    const std::uint64_t half = std::uint64_t{1} << 63;
    Apply(target, Hit(half, half));
    EXPECT_EQ(target->hp, 0u);
}

TEST_F(HitApplicationTest, ParryOfAHugePartSaturatesTheProduct) {
    target->attribute().parry = 100;
    target->maxHp = std::numeric_limits<std::uint64_t>::max();
    target->ChangeHp(target->maxHp, true);
    const std::uint64_t part = std::uint64_t{1} << 62;  // part × 50 does not fit in 64 bits
    Apply(target, Hit(part, 0, DamageType::物理));
    // A wrapped product would be 2^63; the saturated one is the largest amount.
    const std::uint64_t loss =
        game::FloatToAmount(0.01f * game::AmountToFloat(std::numeric_limits<std::uint64_t>::max()));
    // The loss is about 1.8 x 10^17 and the part about 4.6 x 10^18, so the subtraction stays
    // positive. The expected value goes through the same float conversions as the game because
    // single precision cannot hold these amounts exactly.
    EXPECT_EQ(target->hp, target->maxHp - (part - loss));
}

TEST_F(HitApplicationTest, ReflectionHitsTheAttackerWithoutKillingIt) {
    target->attribute().damageReflection = 50;
    attacker->attribute().physicalDamage = 100;  // no defence of its own: rate 1
    attacker->maxHp = 100;
    attacker->ChangeHp(100, true);
    int attackerInjured = 0;
    auto a = attacker->onInjured.AddListener(
        [&](BattleUnit*, DamageInfo& info) { attackerInjured += info.isReflection && info.skipDead; });
    Apply(target, Hit(4000, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 4000);
    EXPECT_EQ(attacker->hp, 0u);  // 2000 reflected, more than it has
    EXPECT_EQ(attackerInjured, 1);
    // At 0 hit points the attacker is still not dying and stays fully visible. Death starts only
    // when its status is refreshed, which the test does by hand.
    EXPECT_FALSE(attacker->m_IsDeading);
    EXPECT_EQ(attacker->canvasGroup()->Alpha(), 1.0f);
    attacker->RefreshDeadStatus();
    EXPECT_TRUE(attacker->m_IsDeading);
}

TEST_F(HitApplicationTest, CommanderHitIsNotReflected) {
    target->attribute().damageReflection = 50;
    attacker->attribute().physicalDamage = 100;
    DamageInfo commander = Hit(400, 0, DamageType::物理);
    commander.isCommander = true;
    Apply(target, commander);
    // The same reflection setup as for a normal attacker, but the commander mark keeps the damage
    // from coming back to the source.
    EXPECT_EQ(target->hp, MAX_HP - 400);
    EXPECT_EQ(attacker->hp, MAX_HP);
}

TEST_F(HitApplicationTest, DelayedHitWaitsOnTheBattleClock) {
    auto hit = target->DelayApplyDamage(600, Hit(100, 0, DamageType::物理));
    RunFor(0.45);  // 600 ms at the battle's time scale of 1.2 is 0.5 s
    EXPECT_EQ(target->hp, MAX_HP);
    // Together 0.55 s have passed, just beyond the 0.5 s delay. The hit has landed but its own
    // waiting is still to come, hence the separate run to the end.
    RunFor(0.1);
    EXPECT_EQ(target->hp, MAX_HP - 100);
    RunUntil([&] { return hit.IsDone(); }, 2);
    EXPECT_TRUE(hit.IsCompletedSuccessfully());
}

TEST_F(HitApplicationTest, GuardDivertsAShareAndUsesACharge) {
    BattleUnit* guardian = Unit(game::UnitForce::Red, 3);
    attacker->attribute().physicalDamage = 100;  // the guardian has no defence: rate 1
    auto guard = std::make_shared<game::守护增幅>();
    // The buff's value is the number of charges, here 2. The binding below names the guardian, the
    // 60 % to divert and the 50 % by which the diverted share is weakened.
    auto adding = target->AddBuff(guard, 3, 2, false);
    RunUntil([&] { return adding.IsDone(); }, 2);
    guard->ExtraInit(guardian, 60, 50);
    Apply(target, Hit(1000, 0, DamageType::物理));
    // The guardian's share is a hit of its own and gets extra time to land before both units are
    // read.
    RunFor(1);
    // The carrier keeps 40 %, the guardian takes 60 % weakened by half, without defence; both shares
    // are just below 0.4 and 0.3 in single precision.
    EXPECT_EQ(target->hp, MAX_HP - 399);
    // 60 % of 1000 is 600, weakened by half to 300, of which single precision leaves 299.
    EXPECT_EQ(guardian->hp, MAX_HP - 299);
    EXPECT_EQ(guard->value, 1);
}

// A buff whose only trait of interest is its debuff category, so the bonus against weakened
// targets can be triggered without another debuff's effect changing the damage.
class DebuffDouble : public BuffBase {
public:
    DebuffDouble() : BuffBase(BuffType::标记, false, 0) {}
    game::BuffCategory buffCategory() const override { return game::BuffCategory::Debuff; }
};

// One row of the parameterized test: the bonus, the state that should or should not trigger it,
// and the total a plain 100 hit then costs.
struct TeamBonusCase {
    game::TeamAdditionType type;
    int attackerSpeed;
    bool attackerDodged;
    bool targetDebuffed;
    std::uint64_t damage;
};

class TeamBonusTest : public HitApplicationTest, public ::testing::WithParamInterface<TeamBonusCase> {
protected:
    void SetUp() override {
        HitApplicationTest::SetUp();
        // The tables are written after the base setup and before any hit is applied. One row is
        // deliberately short, with a single value, for the test of incomplete rows.
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(
            DataPath(), "TeamAdditionConfig",
            R"([{"additionType":1,"level":2,"values":[0,50]},{"additionType":5,"level":2,"values":[0,25]},)"
            R"({"additionType":4,"level":2,"values":[0,25]},{"additionType":4,"level":3,"values":[0]}])");
        // Drops what the panel may have kept from an earlier test, so that the rows just written
        // are the ones used.
        game::TeamAdditionPanel::Reset();
    }
};

TEST_P(TeamBonusTest, RaisesTheHitByTheRowsSecondValue) {
    const TeamBonusCase c = GetParam();
    attacker->teamAdditionDict[c.type] = 2;
    attacker->attribute().speed = c.attackerSpeed;
    attacker->m_DodgeSucceed = c.attackerDodged;
    // The speed bonus depends on the lead over the target. At 30 against 10 the lead of 20 gives
    // 20 %, at 50 the lead of 40 is held at the row's 25 %, and at 5 there is no lead.
    target->attribute().speed = 10;
    if (c.targetDebuffed) {
        auto adding = target->AddBuff(std::make_shared<DebuffDouble>(), 3, 0, false);
        RunUntil([&] { return adding.IsDone(); }, 2);
    }
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - c.damage);
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, TeamBonusTest,
    ::testing::Values(TeamBonusCase{game::TeamAdditionType::气吞山河, 0, false, true, 150},
                      TeamBonusCase{game::TeamAdditionType::气吞山河, 0, false, false, 100},
                      TeamBonusCase{game::TeamAdditionType::七窍玲珑, 50, false, false, 125},  // 40 faster, at most 25
                      // 0.01 × 20 is just below 0.2 in single precision
                      TeamBonusCase{game::TeamAdditionType::七窍玲珑, 30, false, false, 119},
                      TeamBonusCase{game::TeamAdditionType::七窍玲珑, 5, false, false, 100},  // slower: nothing
                      TeamBonusCase{game::TeamAdditionType::心无旁骛, 0, true, false, 125},
                      TeamBonusCase{game::TeamAdditionType::心无旁骛, 0, false, false, 100}));

TEST_F(TeamBonusTest, ARowWithoutASecondValueOrALevelWithoutARowGivesNothing) {
    attacker->teamAdditionDict[game::TeamAdditionType::心无旁骛] = 3;
    attacker->teamAdditionDict[game::TeamAdditionType::气吞山河] = 6;
    // The dodge condition of 心无旁骛 is met on purpose, so only the missing second value can keep
    // that bonus away.
    attacker->m_DodgeSucceed = true;
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 100);
}

// Three pieces of one suit at rank 10 give its third level-2 value.
class SuitTest : public HitApplicationTest {
protected:
    void SetUp() override {
        HitApplicationTest::SetUp();
        std::string table = "[";
        // Writes one row for each suit the tests use. The pieces of suit 10, for example, get the
        // ids 101, 102 and 103, and the separating comma is left out before suit 3 because it
        // comes first.
        for (int suit : {3, 9, 10, 12, 15})
            table += (suit == 3 ? "" : ",") + std::string(R"({"suitName":)") + std::to_string(suit) +
                     R"(,"career":-1,"equipments":[)" + std::to_string(suit * 10 + 1) + "," +
                     std::to_string(suit * 10 + 2) + "," + std::to_string(suit * 10 + 3) +
                     R"(],"materialId":0,"level1Values":[0],"level2Values":[5,10,25]})";
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "EquipmentSuitConfig", table + "]");
    }

    // Makes a member wearing all three pieces of a suit. The ids follow the same suit x 10 + 1 to
    // 3 rule as the table, and both must change together or the set is not recognised.
    static std::shared_ptr<game::CharacterData> Wearing(int suit) {
        auto member = std::make_shared<game::CharacterData>();
        for (int piece = 0; piece < 3; ++piece) {
            auto item = std::make_shared<game::ArmorData>();
            item->id = suit * 10 + piece + 1;
            item->rank = 10;
            member->equipments[static_cast<std::size_t>(piece)] = item;
        }
        return member;
    }
};

TEST_F(SuitTest, FireRaisesTheWearersHits) {
    attacker->characterData = Wearing(10);
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 125);
}

TEST_F(SuitTest, FrostLowersTheHitsOnTheWearer) {
    target->characterData = Wearing(9);
    // Worn by the target, the 25 % works the other way: 100 becomes 75.
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 75);
}

TEST_F(SuitTest, FirstShotRaisesHitsOnAWearerAtFullHitPointsOnly) {
    target->characterData = Wearing(12);
    // The target is still at full hit points for this hit, so it takes 125. That alone ends the
    // condition, and the same hit then takes 100.
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 125);
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 225);
}

TEST_F(SuitTest, FocusedFireRaisesAMissileVolleyOnOneTargetOnce) {
    // The volley flag lives in the missile unit's battle behaviour, so a unit with a running
    // behaviour is needed here instead of the plain shell.
    BattleUnit* missile = SpawnActingUnit(executer, game::UnitForce::Blue, 2, game::Career::导弹兵,
                                          static_cast<game::SkillType>(0), 1, Wearing(15));
    auto* behaviour = dynamic_cast<game::BB_导弹兵*>(missile->behaviourRunner()->battleBehaviour());
    ASSERT_NE(behaviour, nullptr);
    behaviour->oneTarget = true;
    DamageInfo volley = Hit(100, 0, DamageType::物理);
    // Replaces the attacker that Hit fills in, because both the suit and the flag are looked up on
    // the source of the damage.
    volley.damageSource = missile;
    Apply(target, volley);
    EXPECT_EQ(target->hp, MAX_HP - 125);
    // The hit itself clears the flag, so the second volley gets no bonus unless the flag is set
    // again.
    EXPECT_FALSE(behaviour->oneTarget);
    Apply(target, volley);
    EXPECT_EQ(target->hp, MAX_HP - 225);
}

TEST_F(HitApplicationTest, ConcealedStrikerAddsItsExclusiveValue) {
    auto member = std::make_shared<game::CharacterData>();
    member->id = 90002;
    member->rarity = 11;
    auto exclusive = std::make_shared<game::ExclusiveData>();
    // The gear has to belong to the member wearing it, so both ids are the same. Its only
    // addition, 50, is the percentage expected below.
    exclusive->characterId = 90002;
    exclusive->additionValues = {50};
    exclusive->SetLevel(1);
    member->equipments[5] = exclusive;
    attacker->characterData = member;
    Apply(target, Hit(100, 0, DamageType::物理));
    EXPECT_EQ(target->hp, MAX_HP - 100);  // not concealed: nothing
    Give(attacker, BuffType::隐蔽, 0);
    Apply(target, Hit(100, 0, DamageType::物理));
    // Concealed, the hit grows from 100 to 150, which brings the total loss to 250.
    EXPECT_EQ(target->hp, MAX_HP - 250);
}

TEST_F(SuitTest, AttackDefenceConversionRaisesOnlyAMembersEnergyAttack) {
    game::SkillExtraInfo skill = game::SkillExtraInfo::Create(100, 100, DamageType::混合);
    // Together with the fixed random this keeps the roll from deciding the result, so the two
    // calculations differ only by the suit.
    skill.hit = 100;
    attacker->attribute().physicalDamage = 1000;
    attacker->attribute().energyDamage = 1000;
    attacker->attribute().physicalDef = 200;
    attacker->attribute().energyDef = 200;
    std::mt19937 random(5);
    const DamageInfo monster =
        BattleExecuter::CalculateDamage(skill, attacker, target, game::DamageProperty::无, random);
    EXPECT_EQ(monster.energyDamage, 1000u);
    // Until now the attacker had no character data, which makes it count as a monster. Only with a
    // member and its gear does the conversion apply, and the physical part stays as it was.
    attacker->characterData = Wearing(3);
    const DamageInfo member =
        BattleExecuter::CalculateDamage(skill, attacker, target, game::DamageProperty::无, random);
    EXPECT_EQ(member.physicalDamage, 1000u);
    EXPECT_EQ(member.energyDamage, 1100u);  // 25 % of the 400 defence
}

// Adds a red unit with an animated figure, needed to observe animations, the hit material and the
// shaking that the plain shells do not show.
class FigureHitTest : public HitApplicationTest {
protected:
    void SetUp() override {
        HitApplicationTest::SetUp();
        figureUnit = SpawnUnit(executer, game::UnitForce::Red, 1);
        figure = GiveFigure(figureUnit, false);
        figureUnit->maxHp = MAX_HP;
        figureUnit->ChangeHp(MAX_HP, true);
    }
    BattleUnit* figureUnit = nullptr;
    game::SimpleSkeletonAnimator* figure = nullptr;
};

TEST_F(FigureHitTest, HitPlaysHurtShakesAndFlashesTheFigure) {
    ASSERT_FALSE(figureUnit->m_HitMaterial.empty());
    // Animation and material change before the hit first waits, so both are checked with the clock
    // still standing.
    auto hit = figureUnit->ApplyDamage(Hit(100, 0, DamageType::物理));
    EXPECT_EQ(figure->currentAnimation(), game::AnimationType::Hurt);
    EXPECT_EQ(figure->skeletonGraphic()->MaterialName(), figureUnit->m_HitMaterial);
    // 0.03 s in, the figure is shifted sideways. By 0.13 s the flash is over and the usual
    // material is back, and at the end of the hit the figure has to be exactly in place again.
    RunFor(0.03);
    EXPECT_NE(figureUnit->moveableTransform()->AnchoredPosition().x, 0.0f);
    RunFor(0.1);
    EXPECT_EQ(figure->skeletonGraphic()->MaterialName(), figureUnit->m_OriginalMaterial);
    RunUntil([&] { return hit.IsDone(); }, 2);
    EXPECT_EQ(figureUnit->moveableTransform()->AnchoredPosition().x, 0.0f);
}

TEST_F(FigureHitTest, DeathPlaysDeadThenFadesOnce) {
    int dead = 0;
    auto a = figureUnit->onDead.AddListener([&](BattleUnit*) { ++dead; });
    figureUnit->ChangeHp(0, false);
    EXPECT_EQ(figure->currentAnimation(), game::AnimationType::Dead);
    RunFor(0.45);  // the Dead animation lasts 0.5 s
    EXPECT_EQ(figureUnit->canvasGroup()->Alpha(), 1.0f);
    // Asks for the death again while the first sequence is still running, and once more after the
    // fade. Neither call may raise the event a second time.
    figureUnit->RefreshDeadStatus();
    RunFor(0.5);
    EXPECT_EQ(figureUnit->canvasGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(figureUnit->m_IsDeading);
    figureUnit->RefreshDeadStatus();
    EXPECT_EQ(dead, 1);
}

TEST_F(HitApplicationTest, HealShowsTheEffectiveAmountAndKeepsTheOverflow) {
    target->ChangeHp(MAX_HP - 300, true);
    auto heal = target->ApplyHeal(1000, false, false);
    EXPECT_EQ(target->hp, MAX_HP);
    // Only 300 points are missing, so the text shows 300 and the other 700 of the heal go to
    // extraHp.
    EXPECT_EQ(target->extraHp, 700u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+300"}));
    RunUntil([&] { return heal.IsDone(); }, 1);
}

TEST_F(HitApplicationTest, SevereWoundHalvesTheHeal) {
    Give(target, BuffType::重伤, 0);
    target->ChangeHp(MAX_HP - 300, true);
    auto heal = target->ApplyHeal(1000, false, false);
    EXPECT_EQ(target->hp, MAX_HP);
    // The heal is halved to 500 before it is applied: 300 fill the gap and 200 overflow.
    EXPECT_EQ(target->extraHp, 200u);
    RunUntil([&] { return heal.IsDone(); }, 1);
}

TEST_F(HitApplicationTest, HealRateIsClampedToOne) {
    target->ChangeHp(1, true);
    auto heal = target->ApplyHealRate(1.5f, false);
    EXPECT_EQ(target->hp, MAX_HP);
    // A rate of 1 heals 10000, of which 9999 are needed, leaving 1. Unclamped, the rate of 1.5
    // would leave 5001.
    EXPECT_EQ(target->extraHp, 1u);
    RunUntil([&] { return heal.IsDone(); }, 1);
}

TEST_F(HitApplicationTest, CriticalHealFromAHealer) {
    // A critical rate of 100 makes the critical heal certain, and 200 critical damage doubles the
    // 100 to 200, marked by the exclamation mark in the text.
    attacker->attribute().cri = 100;
    attacker->attribute().criDamage = 200;
    target->ChangeHp(1000, true);
    int healed = 0;
    auto a = target->onHealed.AddListener([&](BattleUnit*, BattleUnit* healer) { healed += healer == attacker; });
    auto heal = target->ApplyHeal(attacker, 100, false);
    EXPECT_EQ(target->hp, 1200u);
    EXPECT_EQ(healed, 1);
    EXPECT_EQ(attacker->m_HealingTargets, (std::vector<BattleUnit*>{target}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+200!"}));
    RunUntil([&] { return heal.IsDone(); }, 1);
}

TEST_F(HitApplicationTest, DeadUnitIsNotHealedUnlessAsked) {
    target->ChangeHp(0, true);
    auto heal = target->ApplyHeal(100, false, false);
    EXPECT_EQ(target->hp, 0u);
    // The second argument allows healing a dead unit. The same heal without it has just left the
    // target at 0.
    auto forced = target->ApplyHeal(100, true, false);
    EXPECT_EQ(target->hp, 100u);
    RunUntil([&] { return heal.IsDone() && forced.IsDone(); }, 1);
}

TEST_F(HitApplicationTest, MonsterDiesOnceAndDropsOnce) {
    target->isMonster = true;
    int dead = 0;
    auto a = target->onDead.AddListener([&](BattleUnit*) { ++dead; });
    // The counter is static and may already hold kills from earlier tests, so only the difference
    // is checked.
    const int killed = BattleExecuter::monsterKilledCount;
    // The two drop draws the death will make, replayed from a copy of the battle's random.
    std::mt19937_64 replay = executer->Simulation().Random();
    // The distribution excludes its upper bound; taking the next float after 1 lets 1 itself be
    // drawn. It must match the game's own draw for the replay to give the same numbers.
    std::uniform_real_distribution<float> chance(0.0f, std::nextafter(1.0f, 2.0f));
    // A draw above 0.5 gives a piece, so 0, 1 or 2 are expected. The copy has to be taken before
    // the death, which advances the battle's own random.
    const std::size_t pieces = (chance(replay) > 0.5f ? 1u : 0u) + (chance(replay) > 0.5f ? 1u : 0u);

    target->ChangeHp(0, false);
    // From here on the dead monster is hit, set to 0 and refreshed again. Each of these could
    // start a second death, yet kills, events and rewards must count just one.
    Apply(target, Hit(100, 0));
    target->ChangeHp(0, false);
    target->RefreshDeadStatus();
    RunFor(2);
    target->RefreshDeadStatus();
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(BattleExecuter::monsterKilledCount, killed + 1);
    EXPECT_EQ(executer->battleRewardEntities().size(), pieces);
    // The target was the only red unit, so the wave's reward has been used up by its death.
    EXPECT_FALSE(executer->m_CanDropWaveBattleRewards);
    EXPECT_FALSE(target->m_IsDeading);
    EXPECT_EQ(target->canvasGroup()->Alpha(), 0.0f);
}

TEST_F(HitApplicationTest, WaveRewardsDropWhenTheLastMonsterDies) {
    // Off the main field no piece drops; the wave's rewards wait for the last red unit.
    executer->battleFieldType = game::BattleFieldType::极寒区域;
    BattleUnit* second = Unit(game::UnitForce::Red, 4);
    target->isMonster = second->isMonster = true;
    target->ChangeHp(0, false);
    // One of the two monsters still stands, so the reward is pending. The death of the second one
    // releases it and clears the flag.
    EXPECT_TRUE(executer->m_CanDropWaveBattleRewards);
    second->ChangeHp(0, false);
    EXPECT_FALSE(executer->m_CanDropWaveBattleRewards);
    EXPECT_TRUE(executer->battleRewardEntities().empty());
}

TEST_F(HitApplicationTest, RevivalWaitsForTheDeathSequence) {
    target->ChangeHp(0, false);
    ASSERT_TRUE(target->m_IsDeading);
    auto revive = target->Revive(0.5f);
    // One step after the request the hit points are still 0, because the revival waits until the
    // death sequence is over.
    Step();
    EXPECT_EQ(target->hp, 0u);
    RunUntil([&] { return revive.IsDone(); }, 5);
    ASSERT_TRUE(revive.IsCompletedSuccessfully());
    // The argument is a share of the maximum: 0.5 of 10000 gives 5000. Visibility returns a little
    // later, after the fade back.
    EXPECT_EQ(target->hp, MAX_HP / 2);
    EXPECT_FALSE(target->isDead());
    RunFor(0.5);
    EXPECT_EQ(target->canvasGroup()->Alpha(), 1.0f);
    // A second death after the revival runs again.
    int dead = 0;
    auto a = target->onDead.AddListener([&](BattleUnit*) { ++dead; });
    target->ChangeHp(0, false);
    // The event is raised at once on the new death, so the mark that keeps a death from repeating
    // must have been cleared by the revival.
    EXPECT_EQ(dead, 1);
}

}  // namespace
