/*
 * Checks buffs from the factory that makes them to the numbers and icons they leave on a unit. The
 * registry and stacking tests work mostly on bare buff objects, while the others spawn one unit,
 * add buffs to it through a helper that waits for the addition to finish, and then read its
 * attributes, buff list and widgets. The rule behind the attribute tests is that a buff keeps the
 * amount it applied and takes back exactly that, so stats return to their start in whatever order
 * buffs go. Tables of cases share one unit, so a row has to leave it without buffs or clear them
 * before it starts.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/AttributeBuffs.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/BuffItem.hpp"
#include "game/battle/buffs/Concealment.hpp"
#include "game/battle/buffs/ControlBuffs.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/buffs/DataShareAmplification.hpp"
#include "game/battle/buffs/DeepFreeze.hpp"
#include "game/battle/buffs/FireThief.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/buffs/HoldFormation.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/RecoveryFormation.hpp"
#include "game/battle/buffs/Shield.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/SpriteCache.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::BuffBase;
using game::BuffCategory;
using game::BuffFactory;
using game::BuffType;
using game::UnitAttribute;

namespace {

// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use `unit`
// without checking it.
class BuffsTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
        unit = SpawnUnit(executer, game::UnitForce::Blue, 0);
        unit->maxHp = 1000;
        unit->ChangeHp(1000, true);
    }

    // `bySelf` comes last here but before `stackable` in AddBuff, so the two argument lists can't
    // be copied from one another. A failed ASSERT leaves only this helper; the calling test goes
    // on and fails at its own checks.
    void Add(BuffType type, int round, std::int64_t value, bool stackable = false, int stackLimit = 0,
             bool bySelf = false) {
        auto adding = unit->AddBuff(type, round, value, bySelf, stackable, stackLimit);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));
        ASSERT_TRUE(adding.IsCompletedSuccessfully());
    }

    game::BattleExecuter* executer = nullptr;
    BattleUnit* unit = nullptr;
};

// ---- the registry ----

template <class T>
bool Is(const BuffBase* buff) {
    // A null buff gives false. A class derived from T would pass too, so a row proves that the
    // object is at least a T.
    return dynamic_cast<const T*>(buff) != nullptr;
}

// The class check is kept as a plain function pointer because a table row can't hold a type;
// &Is<T> turns each class into a value.
struct ClassRow {
    BuffType type;
    bool (*isOfClass)(const BuffBase*);
    BuffCategory category;
    bool showIcon;
};

TEST(BuffFactoryTest, EachClassIsMadeFreshWithItsCategoryAndIconAndTheSixClassLessTypesGiveNone) {
    const ClassRow rows[] = {
        {BuffType::命中率上升, &Is<game::命中率上升>, BuffCategory::Buff, true},
        {BuffType::命中率下降, &Is<game::命中率下降>, BuffCategory::Debuff, true},
        {BuffType::暴击率上升, &Is<game::暴击率上升>, BuffCategory::Buff, true},
        {BuffType::物理伤害增幅, &Is<game::物理伤害增幅>, BuffCategory::Buff, true},
        {BuffType::物理伤害削弱, &Is<game::物理伤害削弱>, BuffCategory::Debuff, true},
        {BuffType::物理防御增幅, &Is<game::物理防御增幅>, BuffCategory::Buff, true},
        {BuffType::物理防御削弱, &Is<game::物理防御削弱>, BuffCategory::Debuff, true},
        {BuffType::能量伤害增幅, &Is<game::能量伤害增幅>, BuffCategory::Buff, true},
        {BuffType::能量伤害削弱, &Is<game::能量伤害削弱>, BuffCategory::Debuff, true},
        {BuffType::能量防御增幅, &Is<game::能量防御增幅>, BuffCategory::Buff, true},
        {BuffType::能量防御削弱, &Is<game::能量防御削弱>, BuffCategory::Debuff, true},
        {BuffType::眩晕, &Is<game::眩晕>, BuffCategory::Debuff, true},
        {BuffType::速度上升, &Is<game::速度上升>, BuffCategory::Buff, true},
        {BuffType::速度下降, &Is<game::速度下降>, BuffCategory::Debuff, true},
        {BuffType::闪避率上升, &Is<game::闪避率上升>, BuffCategory::Buff, true},
        {BuffType::无法行动, &Is<game::无法行动>, BuffCategory::Debuff, false},
        {BuffType::技能伤害增幅, &Is<game::技能伤害增幅>, BuffCategory::Buff, false},
        {BuffType::噩梦, &Is<game::噩梦>, BuffCategory::Debuff, true},
        {BuffType::屏息凝神, &Is<game::屏息凝神>, BuffCategory::Buff, true},
        {BuffType::战术隐蔽, &Is<game::战术隐蔽>, BuffCategory::Buff, true},
        {BuffType::狩猎准备, &Is<game::狩猎准备>, BuffCategory::Neutral, false},
        {BuffType::重伤, &Is<game::重伤>, BuffCategory::Debuff, true},
        {BuffType::点燃, &Is<game::点燃>, BuffCategory::Debuff, true},
        {BuffType::标记, &Is<game::标记>, BuffCategory::Debuff, true},
        {BuffType::盗火者, &Is<game::盗火者>, BuffCategory::Buff, false},
        {BuffType::极寒, &Is<game::极寒>, BuffCategory::Debuff, false},
        {BuffType::护盾, &Is<game::护盾>, BuffCategory::Buff, false},
        {BuffType::守护增幅, &Is<game::守护增幅>, BuffCategory::Buff, false},
        {BuffType::坚守阵型, &Is<game::坚守阵型>, BuffCategory::Halo, false},
        {BuffType::恢复阵型, &Is<game::恢复阵型>, BuffCategory::Halo, false},
        {BuffType::隐蔽, &Is<game::隐蔽>, BuffCategory::Buff, false},
        {BuffType::数据分享, &Is<game::数据分享>, BuffCategory::Buff, false},
        {BuffType::数据分享增幅, &Is<game::数据分享增幅>, BuffCategory::Buff, true},
    };
    EXPECT_EQ(std::size(rows), 33u);  // every type with a class, each with its own
    for (const ClassRow& row : rows) {
        // Stackable with limit 7 here, plain with limit -1 in the second loop: a factory that
        // ignored either argument would fail in one of the two.
        const auto buff = BuffFactory::Create(row.type, true, 7);
        ASSERT_NE(buff, nullptr) << game::EnumName(row.type);
        EXPECT_TRUE(row.isOfClass(buff.get())) << game::EnumName(row.type);
        EXPECT_EQ(buff->buffType, row.type);
        EXPECT_TRUE(buff->stackable);
        EXPECT_EQ(buff->stackLimit, 7);
        EXPECT_EQ(buff->buffCategory(), row.category) << game::EnumName(row.type);
        EXPECT_EQ(buff->showIcon(), row.showIcon) << game::EnumName(row.type);
        // `buff` is still alive at this point, so a second object can't reuse its address and look
        // like the same one.
        EXPECT_NE(BuffFactory::Create(row.type, true, 7), buff);  // never shared
    }
    int classLess = 0;
    // Walks the enum by number up to 重伤, so a type numbered above it would not be visited until
    // this bound is moved.
    for (int i = 0; i <= static_cast<int>(BuffType::重伤); ++i) {
        const auto type = static_cast<BuffType>(i);
        const auto buff = BuffFactory::Create(type, false, -1);
        if (!buff) {
            ++classLess;
            continue;
        }
        EXPECT_EQ(buff->buffType, type);
        // typeid looks at the real class only through an expression of a polymorphic type, hence
        // the reference to the object instead of the pointer.
        const BuffBase& made = *buff;
        EXPECT_NE(typeid(made), typeid(BuffBase)) << game::EnumName(type);  // no plain stand-in
        EXPECT_FALSE(buff->stackable);
        EXPECT_EQ(buff->stackLimit, -1);
    }
    EXPECT_EQ(classLess, 6);
    // Six types gave null in the loop and these six give null, so together the two checks say that
    // exactly these have no class.
    for (BuffType type : {BuffType::嘲讽, BuffType::易损, BuffType::燃烧, BuffType::物理防御护盾,
                          BuffType::能量防御护盾, BuffType::隐身})
        EXPECT_EQ(BuffFactory::Create(type, false, 0), nullptr) << game::EnumName(type);
}

TEST_F(BuffsTest, IconPathNamesTheTypeAndOnlyTheFirstInitBinds) {
    game::眩晕 stun;
    EXPECT_EQ(stun.iconPath(), "Icon_Buff_眩晕");
    // Comparing addresses shows that both calls return the same stored string, where comparing
    // text would also accept one rebuilt each time.
    EXPECT_EQ(&stun.iconPath(), &stun.iconPath());  // built once
    BattleUnit* other = SpawnUnit(executer, game::UnitForce::Red, 0);
    stun.Init(unit);
    stun.Init(other);
    EXPECT_EQ(stun.target, unit);
    // A null target counts as a binding as well: the later Init with a real unit changes nothing.
    game::重伤 unbound;
    unbound.Init(nullptr);
    unbound.Init(unit);
    EXPECT_EQ(unbound.target, nullptr);  // the first call counted
}

TEST(BuffBaseTest, StackingFollowsTheLimit) {
    struct Case {
        int limit;
        std::vector<std::int64_t> values;
    };
    // The cap is the limit times the added value: with limit 3 and 10 a time it is 30, so the
    // fourth addition changes nothing. A limit of 0 or below means no cap, and the value reaches
    // 40.
    const Case cases[] = {
        {3, {10, 20, 30, 30}},
        {1, {10, 10, 10, 10}},
        {0, {10, 20, 30, 40}},
        {-1, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        game::闪避率上升 buff(true, c.limit);
        std::vector<std::int64_t> values;
        for (int round = 1; round <= 4; ++round) {
            buff.RefreshValues(round, 10, false);
            values.push_back(buff.value);
            // Rounds are replaced at each refresh, never summed, even when the value stacks or has
            // already reached its cap.
            EXPECT_EQ(buff.leftRound, round);
            EXPECT_EQ(buff.totalRound, round);
        }
        EXPECT_EQ(values, c.values) << "limit " << c.limit;
    }
    // Without stackability the limit of 3 plays no part: the later, smaller value simply takes
    // over.
    game::闪避率上升 plain(false, 3);
    plain.RefreshValues(2, 30, false);
    plain.RefreshValues(5, 10, false);
    EXPECT_EQ(plain.value, 10);  // replaced
    // Two halves make INT64_MAX - 1, so only the third addition would overflow. The cap, three
    // times a half, doesn't fit in 64 bits either, and the result must still be INT64_MAX instead
    // of a wrapped negative.
    game::闪避率上升 huge(true, 3);
    huge.RefreshValues(1, INT64_MAX / 2, false);
    huge.RefreshValues(1, INT64_MAX / 2, false);
    huge.RefreshValues(1, INT64_MAX / 2, false);
    EXPECT_EQ(huge.value, INT64_MAX);  // no overflow: the sum saturates and the cap is out of range
}

// ---- the round count-down ----

class CountingBuff : public BuffBase {
public:
    // Borrows the type of a real buff, which is what HasBuff searches by, while the overrides do
    // nothing but count.
    CountingBuff() : BuffBase(BuffType::屏息凝神, false, 0) {}
    void OnExecuted() override { ++executed; }
    void OnRemoved() override { ++removed; }
    int executed = 0;
    int removed = 0;
};

TEST_F(BuffsTest, RoundsCountDownAtTheHoldersTicks) {
    struct Case {
        const char* name;
        int round;
        bool bySelf;
        int removedAtTick;  // 0: still held after five ticks
        int executedBefore;
    };
    // A buff given to itself lasts one tick longer than the same buff from another unit but
    // executes no more often: one round is gone at tick 2 after a single execution. Zero and
    // negative rounds behave as one round, and an endless buff executes at each of the five ticks.
    const Case cases[] = {
        {"one round from another unit", 1, false, 1, 1},
        {"one round given to itself", 1, true, 2, 1},
        {"two rounds", 2, false, 2, 2},
        {"no rounds", 0, false, 1, 1},
        {"negative rounds", -3, false, 1, 1},
        {"endless", BuffBase::ENDLESS_ROUND, false, 0, 5},
    };
    for (const Case& c : cases) {
        unit->ClearBuffs();
        // The test keeps its own shared pointer, so the counters can still be read after the unit
        // has dropped the buff.
        auto buff = std::make_shared<CountingBuff>();
        auto adding = unit->AddBuff(buff, c.round, 1, c.bySelf);
        RunUntil([&] { return adding.IsDone(); }, 2);
        int removedAt = 0;
        // Stops at the tick that removes the buff; `removed` must then be 1, which rules out a
        // second OnRemoved during the same removal.
        for (int tick = 1; tick <= 5 && removedAt == 0; ++tick) {
            unit->UpdateBuffs();
            if (buff->removed > 0) removedAt = tick;
        }
        EXPECT_EQ(removedAt, c.removedAtTick) << c.name;
        EXPECT_EQ(buff->executed, c.executedBefore) << c.name;
        EXPECT_EQ(buff->removed, removedAt > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(unit->HasBuff(BuffType::屏息凝神, false), removedAt == 0) << c.name;
        // An endless buff must keep its marker value; counting it down would turn it into an
        // ordinary number of rounds.
        if (removedAt == 0) {
            EXPECT_EQ(buff->leftRound, BuffBase::ENDLESS_ROUND);
        }
    }
}

// ---- the life cycle through the unit ----

TEST_F(BuffsTest, ReAddingAPlainBuffReplacesValueAndRoundsAndReappliesItsChange) {
    // The first addition gives 1000 + 300 = 1300. The second takes the 300 back before working out
    // 10 % of 1000, giving 1100; working from 1300 would give 1430.
    unit->attribute().physicalDef = 1000;
    Add(BuffType::物理防御增幅, 2, 30);
    EXPECT_EQ(unit->attribute().physicalDef, 1300u);
    // The unit refreshes the object it already holds, so this raw pointer stays usable across the
    // second Add and shows the new value and rounds.
    BuffBase* first = unit->FindBuff(BuffType::物理防御增幅, false);
    Add(BuffType::物理防御增幅, 4, 10);
    ASSERT_EQ(unit->buffs().size(), 1u);
    EXPECT_EQ(unit->FindBuff(BuffType::物理防御增幅, false), first);
    EXPECT_EQ(first->value, 10);
    EXPECT_EQ(first->leftRound, 4);
    EXPECT_EQ(unit->attribute().physicalDef, 1100u);  // restored, then 10 % of the unbuffed stat
    EXPECT_EQ(std::count(spawnedEffects.begin(), spawnedEffects.end(), "BuffFX"), 2);
    EXPECT_EQ(unit->m_CurrentBuffHints.size(), 2u);  // the name rises at each addition
    unit->RemoveBuff(BuffType::物理防御增幅, false);
    EXPECT_EQ(unit->attribute().physicalDef, 1000u);
}

TEST_F(BuffsTest, StackableAndPlainBuffsOfOneTypeCoexistAndAreRemovedApart) {
    // Type and stackability together identify a buff. The two stackable additions share one object
    // worth 10 and the plain one is a second worth 20, so dodge is 10 + 10 + 20 = 40, and removing
    // the plain one leaves 20.
    unit->attribute().dodge = 10;
    Add(BuffType::闪避率上升, 2, 5, true);
    Add(BuffType::闪避率上升, 2, 5, true);
    Add(BuffType::闪避率上升, 2, 20);
    ASSERT_EQ(unit->buffs().size(), 2u);
    EXPECT_EQ(unit->FindBuff(BuffType::闪避率上升, true)->value, 10);
    EXPECT_FLOAT_EQ(unit->attribute().dodge, 40);
    unit->RemoveBuff(BuffType::闪避率上升, false);
    EXPECT_FALSE(unit->HasBuff(BuffType::闪避率上升, false));
    EXPECT_TRUE(unit->HasBuff(BuffType::闪避率上升, true));
    EXPECT_FLOAT_EQ(unit->attribute().dodge, 20);
    unit->ClearBuffs();
    EXPECT_FLOAT_EQ(unit->attribute().dodge, 10);
}

TEST_F(BuffsTest, ClassLessTypeAddsNothingAndShowsNothing) {
    // Add also asserts that the operation completes successfully, so a type without a class has to
    // end quietly, not with an exception.
    Add(BuffType::嘲讽, 2, 10);
    EXPECT_TRUE(unit->buffs().empty());
    EXPECT_TRUE(spawnedEffects.empty());
    EXPECT_TRUE(unit->m_CurrentBuffHints.empty());
}

// ---- the icon ----

TEST_F(BuffsTest, IconShowsRoundsOrEndlessTheStackedValueAndHidesHiddenBuffs) {
    game::SpriteCache::Register("Icon_Buff_速度上升", {32, 32});
    // Four additions of 10 under a limit of 3 stop at 30, which is what the value label must show,
    // while the round label shows the rounds of the latest addition.
    for (int i = 0; i < 4; ++i) Add(BuffType::速度上升, 3, 10, true, 3);
    Add(BuffType::眩晕, BuffBase::ENDLESS_ROUND, 0);
    Add(BuffType::技能伤害增幅, 2, 50);
    // A buff without an icon still takes a widget, so widget i belongs to buff i and the indexes
    // below follow the order of addition.
    ASSERT_EQ(unit->m_BuffItems.size(), 3u);

    game::BuffItem* stacked = unit->m_BuffItems[0];
    EXPECT_EQ(stacked->buff(), unit->buffs()[0].get());
    EXPECT_TRUE(stacked->GetGameObject()->ActiveSelf());
    EXPECT_EQ(stacked->m_Icon->Sprite(), "Icon_Buff_速度上升");
    EXPECT_TRUE(stacked->m_Icon->Enabled());
    EXPECT_EQ(stacked->m_RoundLabel->GetText(), "3");
    EXPECT_TRUE(stacked->m_ValueLabel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(stacked->m_ValueLabel->GetText(), "30");

    game::BuffItem* endless = unit->m_BuffItems[1];
    EXPECT_EQ(endless->iconName(), "Icon_Buff_眩晕");
    EXPECT_EQ(endless->m_RoundLabel->GetText(), "∞");
    // The stun isn't stackable and carries the value 0, so its value label stays off.
    EXPECT_FALSE(endless->m_ValueLabel->GetGameObject()->ActiveSelf());

    EXPECT_FALSE(unit->m_BuffItems[2]->GetGameObject()->ActiveSelf());  // a slot, deactivated

    // Rebinding after a removal: the hidden buff's widget now shows the stun.
    unit->RemoveBuff(BuffType::速度上升, true);
    // With the first buff gone the others move down one place, and the widget at an index must
    // follow its new buff in both text and visibility.
    ASSERT_EQ(unit->m_BuffItems.size(), 2u);
    EXPECT_TRUE(unit->m_BuffItems[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(unit->m_BuffItems[0]->m_RoundLabel->GetText(), "∞");
    EXPECT_FALSE(unit->m_BuffItems[1]->GetGameObject()->ActiveSelf());
}

// ---- attribute buffs ----

enum class Stat { PhysicalDamage, PhysicalDef, EnergyDamage, EnergyDef, Speed, Hit, Cri, Dodge };

// Widens every stat to double so that one table can hold them all. That is exact for the values
// used here; integers beyond 2^53 would be rounded and small differences lost.
double Read(const UnitAttribute& a, Stat stat) {
    switch (stat) {
        case Stat::PhysicalDamage:
            return static_cast<double>(a.physicalDamage);
        case Stat::PhysicalDef:
            return static_cast<double>(a.physicalDef);
        case Stat::EnergyDamage:
            return static_cast<double>(a.energyDamage);
        case Stat::EnergyDef:
            return static_cast<double>(a.energyDef);
        case Stat::Speed:
            return a.speed;
        case Stat::Hit:
            return a.hit;
        case Stat::Cri:
            return a.cri;
        case Stat::Dodge:
            return a.dodge;
    }
    return 0;
}

// The damage and defence stats are unsigned, so a negative `v` would wrap to a huge number; the
// table starts them at zero or above.
void Write(UnitAttribute& a, Stat stat, std::int64_t v) {
    switch (stat) {
        case Stat::PhysicalDamage:
            a.physicalDamage = static_cast<std::uint64_t>(v);
            break;
        case Stat::PhysicalDef:
            a.physicalDef = static_cast<std::uint64_t>(v);
            break;
        case Stat::EnergyDamage:
            a.energyDamage = static_cast<std::uint64_t>(v);
            break;
        case Stat::EnergyDef:
            a.energyDef = static_cast<std::uint64_t>(v);
            break;
        case Stat::Speed:
            a.speed = static_cast<int>(v);
            break;
        case Stat::Hit:
            a.hit = static_cast<float>(v);
            break;
        case Stat::Cri:
            a.cri = static_cast<float>(v);
            break;
        case Stat::Dodge:
            a.dodge = static_cast<float>(v);
            break;
    }
}

TEST_F(BuffsTest, EachAttributeBuffMovesItsStatAndGivesItBack) {
    struct Case {
        BuffType type;
        Stat stat;
        std::int64_t before;
        std::int64_t value;
        double during;
    };
    // Damage, defence and speed move by a percentage of the current stat with the fraction
    // dropped: 50 % of 333 is 166.5, taken as 166, so the gain gives 499 and the loss 167. Hit,
    // crit and dodge move by the plain value: 10 + 5 = 15. Speed is signed and may fall below
    // zero, unlike damage: 100 at 150 % becomes -50.
    const Case cases[] = {
        {BuffType::物理防御增幅, Stat::PhysicalDef, 1000, 20, 1200},
        {BuffType::物理伤害削弱, Stat::PhysicalDamage, 999, 30, 700},  // 299.7 taken as 299
        {BuffType::速度下降, Stat::Speed, 105, 40, 63},
        {BuffType::速度上升, Stat::Speed, 120, 25, 149},  // 0.01 x 120 x 25 is 29.999998 in floats
        {BuffType::物理防御增幅, Stat::PhysicalDef, 120, 25, 149},
        {BuffType::物理伤害增幅, Stat::PhysicalDamage, 500, 10, 550},
        {BuffType::物理防御削弱, Stat::PhysicalDef, 800, 25, 600},
        {BuffType::能量伤害增幅, Stat::EnergyDamage, 333, 50, 499},
        {BuffType::能量伤害削弱, Stat::EnergyDamage, 333, 50, 167},
        {BuffType::能量防御增幅, Stat::EnergyDef, 2000, 15, 2300},
        {BuffType::能量防御削弱, Stat::EnergyDef, 2000, 15, 1700},
        {BuffType::命中率上升, Stat::Hit, 10, 5, 15},
        {BuffType::命中率下降, Stat::Hit, 0, 30, -30},  // may go below zero
        {BuffType::暴击率上升, Stat::Cri, 5, 20, 25},
        {BuffType::闪避率上升, Stat::Dodge, 12, 25, 37},
        {BuffType::物理防御增幅, Stat::PhysicalDef, 1000, 0, 1000},
        {BuffType::物理防御增幅, Stat::PhysicalDef, 1000, -20, 800},   // a negative value turns it round
        {BuffType::物理伤害削弱, Stat::PhysicalDamage, 1000, 150, 0},  // never below nothing
        {BuffType::速度下降, Stat::Speed, 100, 150, -50},
    };
    for (const Case& c : cases) {
        const std::string name = game::EnumName(c.type) + " " + std::to_string(c.value);
        UnitAttribute& attribute = unit->attribute();
        Write(attribute, c.stat, c.before);
        Add(c.type, 2, c.value);
        EXPECT_DOUBLE_EQ(Read(attribute, c.stat), c.during) << name;
        // Besides checking the restore, this frees the shared unit for the next row, which may use
        // the same type and would otherwise refresh this buff.
        unit->RemoveBuff(c.type, false);
        EXPECT_DOUBLE_EQ(Read(attribute, c.stat), static_cast<double>(c.before)) << name;
        EXPECT_TRUE(unit->buffs().empty());
    }
}

TEST_F(BuffsTest, SpeedUpKeepsTheAmountItAddedForItsRestore) {
    unit->attribute().speed = 120;
    Add(BuffType::速度上升, 2, 25);
    const auto* speedUp = dynamic_cast<const game::速度上升*>(unit->FindBuff(BuffType::速度上升, false));
    ASSERT_NE(speedUp, nullptr);
    EXPECT_EQ(speedUp->appliedAmount(), 29);
    // The removal must subtract the stored 29, giving 171. Working 25 % out again from 200 would
    // subtract 50 and give 150.
    unit->attribute().speed = 200;  // changed behind the buff's back
    unit->RemoveBuff(BuffType::速度上升, false);
    EXPECT_EQ(unit->attribute().speed, 171);
}

TEST_F(BuffsTest, AmountBuffsRemovedInAnyOrderRestoreTheStatsExactly) {
    // The type and stackability that RemoveBuff needs, in the order of addition. The third entry
    // is the stackable twin of the first, so removing by type alone would hit the wrong one.
    const std::array<std::pair<BuffType, bool>, 4> buffs{{{BuffType::物理防御增幅, false},
                                                          {BuffType::物理防御削弱, false},
                                                          {BuffType::物理防御增幅, true},
                                                          {BuffType::速度下降, false}}};
    // next_permutation reaches all 24 orders only when it starts from the sorted one.
    std::array<int, 4> order{0, 1, 2, 3};
    int orders = 0;
    do {
        unit->attribute().physicalDef = 999;
        unit->attribute().speed = 97;
        // Each amount comes from the stat as the earlier buffs left it: 999 + 369 = 1368, - 314 =
        // 1054, + 137 = 1191. As the amounts are fixed from then on, undoing them in any order
        // ends at 999.
        Add(BuffType::物理防御增幅, 3, 37);
        Add(BuffType::物理防御削弱, 3, 23);
        Add(BuffType::物理防御增幅, 3, 13, true);
        Add(BuffType::速度下降, 3, 33);
        // Makes sure the additions did something; without it, buffs that never touched the stat
        // would pass the checks below.
        EXPECT_NE(unit->attribute().physicalDef, 999u);
        for (int i : order) unit->RemoveBuff(buffs[i].first, buffs[i].second);
        EXPECT_EQ(unit->attribute().physicalDef, 999u);
        EXPECT_EQ(unit->attribute().speed, 97);
        EXPECT_TRUE(unit->buffs().empty());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST_F(BuffsTest, ReAddedSpeedUpIsWorkedOutFromTheStatWithoutItself) {
    unit->attribute().speed = 120;
    Add(BuffType::速度上升, 2, 25);  // +29: 149
    Add(BuffType::速度下降, 2, 40);  // 0.01 x 149 x 40 = 59.6: -59, 90
    EXPECT_EQ(unit->attribute().speed, 90);
    Add(BuffType::速度上升, 2, 50);  // back to 61, then 0.01 x 61 x 50 = 30.5: +30
    EXPECT_EQ(unit->attribute().speed, 91);
    // The slow-down still gives back the 59 it took when speed was 149, though the speed-up
    // beneath it has changed since: 91 + 59 = 150, then - 30 = 120.
    unit->RemoveBuff(BuffType::速度下降, false);
    unit->RemoveBuff(BuffType::速度上升, false);
    EXPECT_EQ(unit->attribute().speed, 120);
}

}  // namespace
