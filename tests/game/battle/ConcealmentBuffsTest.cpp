/*
 * Checks how the two concealment buffs change rates, opacity and HP, and which events end them.
 * Idle skills take the place of real ones, so a unit can go through a whole turn without striking
 * anybody, and both raise the fixture's one action counter. Tests add a buff, then drive it with
 * Apply for a hit or Turn for the carrier's own action, and read HP, texts and opacity afterwards.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/buffs/Concealment.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "tests/game/battle/BuffFamilyFixture.hpp"

using game::BattleUnit;
using game::BuffType;

namespace {

// The type under which IdleSkill is registered and which Acting gives its units, so that their
// turns lead to the counter.
constexpr auto IDLE_SKILL = static_cast<game::SkillType>(5);

// A turn that does nothing but count, whichever way the runner acts.
class IdleSkill : public game::SkillBase {
public:
    // The counter is held by reference, so the skill must not run once the fixture that owns it is
    // gone.
    explicit IdleSkill(int& actions) : SkillBase(IDLE_SKILL), m_Actions(actions) {}
    engine::Task<void> OnExecute(BattleUnit*) override {
        ++m_Actions;
        co_return;
    }

private:
    int& m_Actions;
};

// Overrides just the strike of the normal attack; whatever the base class does around it still
// runs, and a strike costs nobody HP.
class IdleAttack : public game::普通攻击 {
public:
    explicit IdleAttack(int& actions) : m_Actions(actions) {}

protected:
    engine::Task<void> Attack(BattleUnit*, float, bool, bool, bool) override {
        ++m_Actions;
        co_return;
    }

private:
    int& m_Actions;
};

class ConcealmentBuffsTest : public bufftest::BuffFamilyTest {
protected:
    void SetUp() override {
        BuffFamilyTest::SetUp();
        game::SkillFactory::Register(std::make_unique<IdleSkill>(actions));
        game::SkillFactory::Register(std::make_unique<IdleAttack>(actions));
    }

    // The unit starts at half its maximum, which leaves room for heals to show in its HP.
    BattleUnit* Acting(int slot, std::shared_ptr<game::CharacterData> member) {
        BattleUnit* unit =
            SpawnActingUnit(executer, game::UnitForce::Blue, slot, game::Career::突击兵, IDLE_SKILL, 1, std::move(member));
        unit->maxHp = MAX_HP;
        unit->ChangeHp(MAX_HP / 2, true);
        return unit;
    }

    // IsDone is also true for a turn that failed, so success is checked separately.
    void Turn(BattleUnit* unit) {
        auto turn = unit->ExecuteAction();
        ASSERT_TRUE(RunUntil([&] { return turn.IsDone(); }, 5, 0.01f));
        ASSERT_TRUE(turn.IsCompletedSuccessfully());
    }

    int TextsOf(const std::string& text) const { return TextsShown(executer, text); }

    int actions = 0;
};

TEST_F(ConcealmentBuffsTest, ConcealedUnitTurnsALandedHitAsideAndLosesItsRatePoints) {
    ally->attribute().dodge = 12;
    ally->attribute().cri = 5;
    Add(ally, BuffType::隐蔽, game::BuffBase::ENDLESS_ROUND, 0);
    // The buff brings 30 points to each rate although its value is 0: 12 becomes 42 and 5 becomes
    // 35. Both must be back at their old numbers once it ends.
    EXPECT_FLOAT_EQ(ally->attribute().dodge, 42);
    EXPECT_FLOAT_EQ(ally->attribute().cri, 35);
    RunFor(2);

    game::DamageInfo miss = Hit(enemy, 400);
    // The amount of 400 stays in the info, so it is the flag alone that makes this a miss.
    miss.isHit = false;
    Apply(ally, miss);
    EXPECT_TRUE(ally->HasBuff(BuffType::隐蔽, false));  // a miss does not reach it

    Apply(ally, Hit(enemy, 400, 300));
    // Full HP shows that both amounts of the hit were dropped, not just the first.
    EXPECT_EQ(ally->hp, MAX_HP);
    EXPECT_FALSE(ally->HasBuff(BuffType::隐蔽, false));
    EXPECT_EQ(TextsOf("隐蔽化解"), 1);
    EXPECT_EQ(Count(game::ConcealmentFade::DEFUSE_FX), 1);
    EXPECT_FLOAT_EQ(ally->attribute().dodge, 12);
    EXPECT_FLOAT_EQ(ally->attribute().cri, 5);
    EXPECT_FLOAT_EQ(ally->canvasGroup()->Alpha(), 1);
}

TEST_F(ConcealmentBuffsTest, ReflectedHitIgnoresTheConcealment) {
    Add(ally, BuffType::隐蔽, 3, 0);
    game::DamageInfo reflected = Hit(enemy, 400);
    reflected.isReflection = true;
    Apply(ally, reflected);
    // The whole 400 gets through and the buff stays, though the hit counts as landed.
    EXPECT_EQ(ally->hp, MAX_HP - 400);
    EXPECT_TRUE(ally->HasBuff(BuffType::隐蔽, false));
}

TEST_F(ConcealmentBuffsTest, ConcealedCarrierPulsesBetweenFullAndHalfOpacity) {
    auto concealment = std::make_shared<game::隐蔽>();
    auto adding = ally->AddBuff(concealment, 3, 0, false);  // the pulse starts before the addition's wait
    engine::CanvasGroup* group = ally->canvasGroup();
    EXPECT_TRUE(concealment->fade().IsPulsing());
    // One fall and one rise take a second each: half opacity after 1 s, full again after 2 s. At
    // 2.5 s the value has to be falling once more, which shows that the pulse repeats.
    RunFor(1);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    RunFor(1);
    EXPECT_NEAR(group->Alpha(), 1.0f, 0.02f);
    RunFor(0.5);
    EXPECT_LT(group->Alpha(), 0.9f);
    // The buff is removed in the middle of a fall, so opacity must jump back to 1. The further
    // second shows that nothing goes on writing to it.
    ally->RemoveBuff(BuffType::隐蔽, false);
    EXPECT_FALSE(concealment->fade().IsPulsing());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    RunFor(1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(ConcealmentBuffsTest, TacticalConcealmentOfTheRaisedMemberHealsAfterEachActionAndWhenAHitEndsIt) {
    BattleUnit* carrier = Acting(1, MemberWith(game::战术隐蔽::RAISED_MEMBER_ID, 20));
    BattleUnit* healer = Unit(game::UnitForce::Blue, 2);
    std::vector<BattleUnit*> healers;
    auto watch = carrier->onHealed.AddListener([&](BattleUnit*, BattleUnit* by) { healers.push_back(by); });
    // Binding the buff to a healer is what lets the heal events below name that unit and not the
    // carrier.
    auto concealment = Bound<game::战术隐蔽>(healer, carrier);
    Add(carrier, concealment, game::BuffBase::ENDLESS_ROUND, 500);
    const std::uint64_t start = carrier->hp;
    for (int turn = 1; turn <= 2; ++turn) {
        Turn(carrier);
        EXPECT_TRUE(carrier->HasBuff(BuffType::战术隐蔽, false));  // kept while acting
        // Each heal is 600 for a value of 500, while the member of the next test gets the bare
        // 500. HP stands at start + 600 after the first turn and start + 1200 after the second.
        EXPECT_EQ(carrier->hp, start + 600 * static_cast<std::uint64_t>(turn));
    }
    EXPECT_EQ(actions, 2);
    Apply(carrier, Hit(enemy, 1000));
    EXPECT_FALSE(carrier->HasBuff(BuffType::战术隐蔽, false));
    // The hit of 1000 takes nothing; ending the buff heals a third time, 1200 + 600 = 1800.
    EXPECT_EQ(carrier->hp, start + 1800);
    EXPECT_EQ(healers, (std::vector<BattleUnit*>(3, healer)));
}

TEST_F(ConcealmentBuffsTest, TacticalConcealmentAddedByTypeHealsWithoutAHealerAndEndsWhenItsCarrierActs) {
    BattleUnit* carrier = Acting(1, MemberWith(1001, 20));
    int healedEvents = 0;
    auto watch = carrier->onHealed.AddListener([&](BattleUnit*, BattleUnit*) { ++healedEvents; });
    // Added by type, the buff has no healer bound to it, so its heal changes HP without raising
    // onHealed.
    Add(carrier, BuffType::战术隐蔽, game::BuffBase::ENDLESS_ROUND, 500);
    const std::uint64_t start = carrier->hp;
    Turn(carrier);
    EXPECT_FALSE(carrier->HasBuff(BuffType::战术隐蔽, false));
    EXPECT_EQ(carrier->hp, start + 500);  // once, as it was given up; no exclusive bonus for this member
    EXPECT_EQ(healedEvents, 0);
    EXPECT_TRUE(carrier->m_HealingTargets.empty());  // the carrier is not its own healer
    EXPECT_EQ(TextsOf("隐蔽化解"), 1);
}

}  // namespace
