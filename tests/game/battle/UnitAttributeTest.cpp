/*
 * Checks the arithmetic on a unit's attributes: the two combat power totals, growth by a factor,
 * adding one record to another, and the bonuses that configuration rows bring. The plain tests
 * build records in memory and need no tables. The fixture tests write small JSON tables first and
 * then run growth, personality and career look-ups against them. Many inputs are chosen so that
 * truncation, saturation or the order of two steps changes the expected number.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"

namespace {
using game::BigInteger;
using game::UnitAttribute;

UnitAttribute MakeAttribute(std::uint64_t hp, std::uint64_t physicalDamage, std::uint64_t physicalDef) {
    UnitAttribute a;
    a.hp = hp;
    a.physicalDamage = physicalDamage;
    a.physicalDef = physicalDef;
    return a;
}

// Speed is not set here, so a test that needs one sets it itself.
UnitAttribute FullAttribute() {
    UnitAttribute a = MakeAttribute(6000, 1000, 300);
    a.energyDamage = 400;
    a.energyDef = 200;
    a.cri = 10;
    a.criDamage = 50;
    a.hit = 20;
    a.dodge = 5;
    a.parry = 15;
    a.damageReflection = 10;
    return a;
}

TEST(UnitAttributeTest, CombatPowerIsFormedInSinglePrecision) {
    struct Case {
        const char* name;
        UnitAttribute attribute;
        BigInteger ce;
        BigInteger mixed;
    };
    UnitAttribute huge;
    huge.physicalDamage = std::numeric_limits<std::uint64_t>::max();  // half of it is exactly 2^63
    // The plain row adds 600 / 6 + 100 / 2 + 100 = 250, and its mixed value gives up 0.42 of the
    // damage part: 250 - 0.42 x 50 = 229. Five hit points come to 5 / 6, which truncates to 0. The
    // last row passes the signed 64-bit range, so its expected values are built from strings.
    const Case cases[] = {
        {"all zero", UnitAttribute{}, 0, 0},
        {"plain", MakeAttribute(600, 100, 100), 250, 229},
        {"every factor", FullAttribute(), 2550, 2184},
        {"hp below six", MakeAttribute(5, 0, 0), 0, 0},
        // 0.42 x 2^63 rounds to the float 3873816134532726784.
        {"beyond 64 bits", huge, BigInteger("9223372036854775808"),
         BigInteger("9223372036854775808") - BigInteger("3873816134532726784")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.attribute.CalculateCE(), c.ce) << c.name;
        EXPECT_EQ(c.attribute.CalculateMixedCE(), c.mixed) << c.name;
    }
}

TEST(UnitAttributeTest, ANegativeTotalTruncatesTowardZero) {
    UnitAttribute a;
    // 101 x (1 - 200.5 / 100) = -101.505, which becomes -101; rounding down would give -102. With
    // no damage there is nothing for the mixed total to deduct, so both totals agree.
    a.physicalDef = 101;
    a.dodge = -200.5f;  // a defence factor of -1.005
    EXPECT_EQ(a.CalculateCE(), -101);
    EXPECT_EQ(a.CalculateMixedCE(), -101);
}

TEST(UnitAttributeTest, GrowthTruncatesTheSinglePrecisionProductOfTheFiveAmounts) {
    UnitAttribute a = FullAttribute();
    a.hp = 16'777'217;  // above 2^24 the float loses the last bit
    a.speed = 90;
    // Growing by 1 can still change an amount, because each one passes through a float: 16777217
    // comes back as 16777216, while 1000 survives exactly.
    a.Growth(1);
    EXPECT_EQ(a.hp, 16'777'216u);
    EXPECT_EQ(a.physicalDamage, 1000u);

    UnitAttribute b = FullAttribute();
    b.hp = 7;
    b.Growth(1.5f);
    EXPECT_EQ(b.hp, 10u);  // 10.5
    EXPECT_EQ(b.physicalDamage, 1500u);
    EXPECT_EQ(b.energyDamage, 600u);
    EXPECT_EQ(b.physicalDef, 450u);
    EXPECT_EQ(b.energyDef, 300u);
    EXPECT_EQ(b.cri, 10);  // percentages and speed are not grown
    EXPECT_EQ(b.parry, 15);

    UnitAttribute c;
    c.hp = std::numeric_limits<std::uint64_t>::max();
    c.physicalDamage = 3;
    // The first growth saturates at the 64-bit maximum and the second multiplies that by 0, so hp
    // has to be set again before saturation can be checked on its own.
    c.Growth(2).Growth(0);
    EXPECT_EQ(c.hp, 0u);
    c.hp = std::numeric_limits<std::uint64_t>::max();
    c.Growth(2);
    EXPECT_EQ(c.hp, std::numeric_limits<std::uint64_t>::max());  // saturates instead of wrapping
}

TEST(UnitAttributeTest, ResetAndAppendChainAndKeepTheRecord) {
    UnitAttribute base = FullAttribute();
    base.speed = 100;
    UnitAttribute a = MakeAttribute(1, 2, 3);
    a.speed = 7;
    // Reset wipes the 1, 2, 3 and the speed of 7, base is then added twice, and a null record adds
    // nothing. Energy defence ends at 200 + 200 = 400. Each call returns the object itself, not a
    // copy, which the chain relies on.
    UnitAttribute& same = a.Reset().Append(base).Append(base).Append(nullptr);
    EXPECT_EQ(&same, &a);
    EXPECT_EQ(a.hp, 12000u);
    EXPECT_EQ(a.energyDef, 400u);
    EXPECT_EQ(a.speed, 200);
    EXPECT_EQ(a.damageReflection, 20);
    EXPECT_EQ(a.parry, 30);

    UnitAttribute fast;
    fast.speed = std::numeric_limits<int>::max();
    UnitAttribute one;
    one.speed = 1;
    // Overflow of a plain int addition is undefined in C++, so the wrap expected here needs
    // arithmetic that defines it, such as unsigned addition.
    EXPECT_EQ(fast.Append(one).speed, std::numeric_limits<int>::min());  // 32-bit arithmetic wraps

    a.Reset();
    EXPECT_EQ(a.CalculateCE(), 0);
    EXPECT_EQ(a.hp, 0u);
    EXPECT_EQ(a.speed, 0);
}

class AttributeGrowthTest : public battletest::ConfigWorldTest {};

TEST_F(AttributeGrowthTest, LevelGrowthThenRarityGrowthEachTruncated) {
    WriteTable("LevelGrowth", R"([{"level": 1, "growth": 1.0}, {"level": 7, "growth": 2.0}])");
    WriteTable("RarityGrowth", R"([{"rarity": 3, "growth": 1.5}])");
    UnitAttribute base = MakeAttribute(101, 3, 1);
    base.cri = 5;
    UnitAttribute attribute = MakeAttribute(999, 999, 999);
    attribute.dodge = 50;
    // Level 7 grows by 2 and rarity 3 by 1.5, with a truncation after each step, so the defence
    // goes 1 -> 2 -> 3. The critical rate of 5 is copied without growth.
    UnitAttribute::CalculateAttributeGrowth(base, 7, 3, attribute);
    EXPECT_EQ(attribute.hp, 303u);  // 202, then 303
    EXPECT_EQ(attribute.physicalDamage, 9u);
    EXPECT_EQ(attribute.physicalDef, 3u);
    EXPECT_EQ(attribute.cri, 5);
    EXPECT_EQ(attribute.dodge, 0);  // the target is reset first

    // 1 x 1.5 = 1.5 -> 1, then x 2 would give 2; level first gives 2 x 1.5 = 3.
    UnitAttribute::CalculateAttributeGrowth(MakeAttribute(1, 0, 0), 7, 3, attribute);
    EXPECT_EQ(attribute.hp, 3u);
    // Levels and rarities without a row grow by 1.
    UnitAttribute::CalculateAttributeGrowth(base, 50, 9, attribute);
    // 101 x 1 x 1 stays 101, and the 3 left by the previous call is replaced, not added to.
    EXPECT_EQ(attribute.hp, 101u);
}

class PersonalityAdditionTest : public battletest::ConfigWorldTest {
protected:
    // The second type of each row differs from its first, so code that followed that column would
    // fail the asserts. Type 9 stands for no bonus, and the second row of personality 5 carries 99
    // so that picking it would show.
    void SetUp() override {
        ConfigWorldTest::SetUp();
        // Each personality of 0 to 5 carries the addition type of its own number; X = 10, Y = 5.
        WriteTable("PersonalityConfig", R"([
            {"personality": 0, "additionType": 0, "additionValue": 10, "additionType2": 3, "additionValue2": 5},
            {"personality": 1, "additionType": 1, "additionValue": 10, "additionType2": 3, "additionValue2": 5},
            {"personality": 2, "additionType": 2, "additionValue": 10, "additionType2": 3, "additionValue2": 5},
            {"personality": 3, "additionType": 3, "additionValue": 10, "additionType2": 0, "additionValue2": 5},
            {"personality": 4, "additionType": 4, "additionValue": 10, "additionType2": 0, "additionValue2": 5},
            {"personality": 5, "additionType": 5, "additionValue": 10, "additionType2": 0, "additionValue2": 5},
            {"personality": 6, "additionType": 9, "additionValue": 10, "additionType2": 0, "additionValue2": 5},
            {"personality": 5, "additionType": 0, "additionValue": 99, "additionType2": 0, "additionValue2": 99}
        ])");
    }
    // Ten percent of 1001, 333, 95 and 19 is not a whole number, which makes the truncation of
    // those bonuses visible.
    static UnitAttribute Base() {
        UnitAttribute a = MakeAttribute(1001, 333, 95);
        a.energyDamage = 50;
        a.energyDef = 19;
        a.speed = 95;
        return a;
    }
    // The cast lets a test pass any number used in the table. The row is otherwise default, so the
    // personality alone selects the bonus.
    static UnitAttribute Apply(int personality) {
        game::CharacterConfig row;
        row.personality = static_cast<game::Personality>(personality);
        UnitAttribute a = Base();
        row.ApplyPersonalityAddition(a);
        return a;
    }
};

TEST_F(PersonalityAdditionTest, TheFirstTypeDecidesBothBonuses) {
    const UnitAttribute base = Base();
    UnitAttribute hp = Apply(0);
    EXPECT_EQ(hp.hp, 1101u);  // 100.1 truncated
    EXPECT_EQ(hp.parry, 5);
    EXPECT_EQ(hp.damageReflection, 0);  // additionType2 is not read

    UnitAttribute damage = Apply(1);
    EXPECT_EQ(damage.physicalDamage, 366u);  // 33.3 truncated
    EXPECT_EQ(damage.energyDamage, 55u);
    EXPECT_EQ(damage.hit, 5);
    EXPECT_EQ(damage.hp, base.hp);

    // Rates gain flat points, while hit points, damage, defence and speed gain a percentage of
    // their own value: a critical rate of 0 becomes 10 here.
    UnitAttribute critical = Apply(2);
    EXPECT_EQ(critical.cri, 10);
    EXPECT_EQ(critical.criDamage, 5);

    UnitAttribute defence = Apply(3);
    EXPECT_EQ(defence.physicalDef, 104u);  // 9.5 truncated
    EXPECT_EQ(defence.energyDef, 20u);     // 1.9 truncated
    EXPECT_EQ(defence.damageReflection, 5);
    EXPECT_EQ(defence.parry, 0);

    UnitAttribute dodge = Apply(4);
    EXPECT_EQ(dodge.dodge, 10);
    EXPECT_EQ(dodge.physicalDamageReduce, 5);
    EXPECT_EQ(dodge.energyDamageReduce, 5);
    EXPECT_EQ(dodge.parry, 0);

    UnitAttribute speed = Apply(5);  // the first row of a personality wins
    EXPECT_EQ(speed.speed, 104);     // 0.95 x 10 truncated to 9
    EXPECT_EQ(speed.physicalPenetration, 5);
    EXPECT_EQ(speed.energyPenetration, 5);
    EXPECT_EQ(speed.hp, base.hp);

    // An unknown first type drops the second bonus as well, and it is not logged as an error,
    // unlike the missing row in the next test.
    UnitAttribute unknownType = Apply(6);
    EXPECT_EQ(unknownType.CalculateCE(), base.CalculateCE());
    EXPECT_EQ(unknownType.speed, base.speed);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PersonalityAdditionTest, APersonalityWithoutARowAddsNothingAndLogs) {
    game::MonsterConfig monster;
    monster.id = 2001;
    monster.personality = game::Personality::灵动;
    UnitAttribute a = Base();
    monster.ApplyPersonalityAddition(a);
    EXPECT_EQ(a.hp, Base().hp);
    EXPECT_EQ(a.speed, Base().speed);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("灵动"));
}

class UnitConfigBaseTest : public battletest::ConfigWorldTest {};

TEST_F(UnitConfigBaseTest, TheCareerRowIsCachedOnceFoundAndLookedUpAgainWhileMissing) {
    // The same row object is asked before and after the table exists, so a remembered null would
    // make the second look-up fail.
    game::CharacterConfig row;
    row.career = game::Career::枪械射手;
    EXPECT_EQ(row.careerConfig(), nullptr);  // no career table yet

    // The table that arrives later has the row: the miss was not kept.
    WriteTable("CareerConfig", R"([{"career": 202, "baseCareer": 201, "damageType": 2}])");
    auto found = row.careerConfig();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->damageType, game::DamageType::混合);
    EXPECT_EQ(row.careerConfig(), found);
    EXPECT_EQ(game::CharacterConfig{}.careerConfig(), nullptr);  // career 0 has no row
}

}  // namespace
