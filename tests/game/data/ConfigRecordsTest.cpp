/*
 * Checks the calculations that config records carry themselves: costs, id ranges, weighted draws,
 * special values, display texts and career links. Most tests fill a record by hand and call it
 * directly, with no table or world behind it. The description and career tests run on the
 * WorldTest fixture, because they need a translation table or the shipped career and weapon
 * tables. Random draws use fixed seeds, so a failure can be repeated.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "tests/support/World.hpp"

namespace {
using namespace game;

TEST(ConfigRecords, LevelUpCostsFormTheSurveyFactorInSinglePrecision) {
    EXPECT_EQ(LevelUpConsumeConfig::ReduceBySurvey(1000, 0), 1000u);
    // The factor is single precision but the product is not: 1000 x 0.89999998 is 899.99998, which
    // is cut to 899. Multiplying in single precision would round to 900 and change the price.
    EXPECT_EQ(LevelUpConsumeConfig::ReduceBySurvey(1000, 10), 899u);  // 0.9f is just below 0.9
    // A reduction of 150 percent makes the factor -0.5. It has to be held at zero, since the cost
    // is unsigned and cannot carry a negative amount.
    EXPECT_EQ(LevelUpConsumeConfig::ReduceBySurvey(1000, 150), 0u);   // never below zero
    LevelUpConsumeConfig row;
    row.gold = 1000;
    row.expBook = 37;
    EXPECT_EQ(row.GetGoldCost(), 1000u);  // a player without survey levels
    EXPECT_EQ(row.GetExpBookCost(), 37u);
}

TEST(ConfigRecords, SmallRecordOperations) {
    // The cases sit on the edges of the two rare ranges, 1000 to 1999 and 11000 to 11999, both
    // ends included.
    for (auto [id, rare] :
         {std::pair{1000, true}, {1999, true}, {11000, true}, {11999, true}, {2000, false}, {10999, false}}) {
        CharacterConfig character;
        character.id = id;
        EXPECT_EQ(character.isRare(), rare) << id;
    }
    CharacterConfig character;
    character.name = "艾琳";
    EXPECT_EQ(character.portraitPath(), "Portrait_艾琳");

    MonsterSpawnConfig spawn;
    spawn.position1 = 11;
    spawn.position6 = 66;
    // The index counts from zero while the members count from one, so index 5 is position6. An
    // index outside 0 to 5 reads as 0, not as an error.
    EXPECT_EQ(spawn[0], 11);
    EXPECT_EQ(spawn[5], 66);
    EXPECT_EQ(spawn[6], 0);
    EXPECT_EQ(spawn[-1], 0);

    ExclusiveEntryConfig entry;
    entry.minValue = 2;
    entry.maxValue = 6;
    // Each roll picks a point between minimum and maximum, and the points are summed: 0.5 gives 4,
    // 1.0 gives 6, together 10. Without rolls the sum is 0, not the minimum.
    EXPECT_FLOAT_EQ(entry.GetEntryValue({0.5f, 1.0f}), 10.0f);
    EXPECT_EQ(entry.GetEntryValue({}), 0.0f);

    EXPECT_EQ(EquipmentEntryConfig::entryTypeCount(), 19);

    PersonalityConfig personality;
    personality.personality = Personality::勇敢;
    EXPECT_EQ(personality.iconPath(), "个性_勇敢");
}

// Material and equipment rarities are one weighted draw over the row's weights.
TEST(ConfigRecords, RarityDrawsAreWeighted) {
    struct Case {
        std::vector<int> weights;
        int always;  // 0: the draw varies
    };
    // A rarity is the position of its weight plus one, so {0, 0, 5} can only give 3. With no
    // weights, or only zeros, the draw falls back to 1.
    const Case cases[] = {{{0, 0, 5}, 3}, {{0, 0, 0}, 1}, {{}, 1}, {{7}, 1}, {{0, 4, 0, 0}, 2}};
    RandomSource rng(7);
    for (const Case& c : cases) {
        ManufactureLevelConfig level;
        level.materialWeights = c.weights;
        WorkshopManufactureConfig workshop;
        workshop.rarityWeights = c.weights;
        // Repeated because a single draw could hit the expected rarity by luck.
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(level.GetRandomMaterialRarity(rng), c.always) << c.weights.size();
            EXPECT_EQ(workshop.GetRandomEquipmentRarity(rng), c.always) << c.weights.size();
        }
    }

    ManufactureLevelConfig level;
    level.materialWeights = {1, 3};
    WorkshopManufactureConfig workshop;
    workshop.rarityWeights = {1, 3};
    // Rarities start at 1, so slot 0 exists only to show that it is never drawn.
    int seen[3] = {};
    for (int i = 0; i < 4000; ++i) ++seen[level.GetRandomMaterialRarity(rng)];
    EXPECT_EQ(seen[0], 0);
    // Weights 1 and 3 split 4000 draws into about 1000 and 3000. The standard deviation is about
    // 27, so a margin of 150 leaves room for another seed but not for a wrong weight.
    EXPECT_NEAR(seen[1], 1000, 150);
    EXPECT_NEAR(seen[2], 3000, 150);

    // The same seed gives the same draws from either record.
    RandomSource a(2024), b(2024);
    std::vector<int> materials, equipment;
    for (int i = 0; i < 20; ++i) {
        // Each record has its own source. Sharing one would interleave the draws and the sequences
        // could not be compared.
        materials.push_back(level.GetRandomMaterialRarity(a));
        equipment.push_back(workshop.GetRandomEquipmentRarity(b));
    }
    EXPECT_EQ(materials, equipment);
    // Guards the comparison above: two records that always fell back to 1 would be equal as well.
    EXPECT_NE(std::count(materials.begin(), materials.end(), 1), 20);
}

TEST(ConfigRecords, MonsterSpecialValuesRoundToThreePlacesAndApplyByType) {
    MonsterSpecialConfig special;
    special.a = 10;
    special.b = 2;
    EXPECT_FLOAT_EQ(special.CalculateSpeicalValue(1.0f, 0), 0.083f);  // 1 / 12
    // The second argument is a percentage taken off after rounding: 0.083 x 0.5 = 0.0415. Rounding
    // last would give 0.042.
    EXPECT_FLOAT_EQ(special.CalculateSpeicalValue(1.0f, 50), 0.0415f);
    EXPECT_FLOAT_EQ(special.CalculateSpeicalValue(1.0f), 0.083f);
    MonsterSpecialConfig exact;  // attrRate / 16 is exact, so the third place meets a true half
    exact.a = 16;
    // This case tells the rounding modes apart, as rounding halves up would give 0.063. The next
    // one comes to 0.188 either way.
    EXPECT_FLOAT_EQ(exact.CalculateSpeicalValue(1.0f, 0), 0.062f);  // 0.0625 to even
    EXPECT_FLOAT_EQ(exact.CalculateSpeicalValue(3.0f, 0), 0.188f);  // 0.1875 to even

    struct Case {
        AttributeType type;
        float UnitAttribute::*field;
    };
    for (Case c : {Case{AttributeType::物理伤害减免, &UnitAttribute::physicalDamageReduce},
                   Case{AttributeType::能量伤害减免, &UnitAttribute::energyDamageReduce},
                   Case{AttributeType::闪避率, &UnitAttribute::dodge},
                   Case{AttributeType::伤害反弹, &UnitAttribute::damageReflection},
                   Case{AttributeType::命中率, &UnitAttribute::hit}}) {
        special.type = c.type;
        UnitAttribute attribute;
        special.ApplySpeicalValue(attribute, 1.0f, 0);
        // These fields hold percentages, so the value 0.083 arrives as 8.3. The attribute is new
        // for each case, which keeps one type's result out of the next.
        EXPECT_FLOAT_EQ(attribute.*c.field, 8.3f) << static_cast<int>(c.type);
    }
    special.type = AttributeType::速度;
    UnitAttribute attribute;
    attribute.speed = 100;
    special.ApplySpeicalValue(attribute, 1.0f, 0);
    EXPECT_EQ(attribute.speed, 108);  // proportional: 100 + trunc(0.083 x 100)
    // A negative special value slows the unit down: 100 + trunc(-8.3).
    MonsterSpecialConfig slowing;
    slowing.a = -10;
    slowing.b = -2;
    slowing.type = AttributeType::速度;
    EXPECT_FLOAT_EQ(slowing.CalculateSpeicalValue(1.0f, 0), -0.083f);
    UnitAttribute slowed;
    slowed.speed = 100;
    slowing.ApplySpeicalValue(slowed, 1.0f, 0);
    // Truncation goes toward zero: -8.3 becomes -8 and leaves 92, where rounding down would leave
    // 91.
    EXPECT_EQ(slowed.speed, 92);
    // A type without a matching field is ignored and leaves the attribute as it was.
    special.type = static_cast<AttributeType>(9);
    UnitAttribute untouched;
    special.ApplySpeicalValue(untouched, 1.0f, 0);
    EXPECT_EQ(untouched.dodge, 0.0f);
}

class PersonalityDescriptionTest : public testsupport::WorldTest {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no description is compared
    // against a language that did not load. The table's keys are the source texts themselves.
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Localization::LoadTable(
            "en", R"({"勇敢":"Brave","生命值":"HP","格挡":"Block","稀有角色个性在阵容加成中计数+1":"Counts twice"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
    }
};

TEST_F(PersonalityDescriptionTest, NamesAndBonusesAreTranslatedAndRareOnesGetAThirdLine) {
    struct Case {
        int rarity;
        const char* description;
    };
    // The third line starts at rarity 5, and 6 shows that it is a threshold and not one exact
    // value.
    const Case cases[] = {
        {4, "HP+15%\nBlock+8%"}, {5, "HP+15%\nBlock+8%\nCounts twice"}, {6, "HP+15%\nBlock+8%\nCounts twice"}};
    for (const Case& c : cases) {
        PersonalityConfig row;
        row.personality = Personality::勇敢;
        row.additionType = PersonalityAdditionType::生命值;
        row.additionValue = 15;
        row.additionType2 = PersonalityAdditionType2::格挡;
        row.additionValue2 = 8;
        row.rarity = c.rarity;
        // Calling through the interface checks the overrides that its users reach.
        const IDescriptor& descriptor = row;
        EXPECT_EQ(descriptor.GetName(), "Brave");
        EXPECT_EQ(descriptor.GetDescription(), c.description) << c.rarity;
    }
    // Without a translation the source names stand.
    ASSERT_TRUE(engine::Localization::LoadTable("bare", "{}"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("bare"));
    PersonalityConfig row;
    row.personality = Personality::冷静;
    row.additionType = PersonalityAdditionType::速度;
    row.additionValue = 3;
    row.additionType2 = PersonalityAdditionType2::命中率;
    row.additionValue2 = -2;
    EXPECT_EQ(row.GetName(), "冷静");
    // The plus sign is fixed text before the number, so -2 reads "+-2%". The rarity is left at its
    // default, which adds no third line.
    EXPECT_EQ(row.GetDescription(), "速度+3%\n命中率+-2%");
}

// Careers read the shipped career and weapon tables.
class CareerConfigTest : public testsupport::WorldTest {};

TEST_F(CareerConfigTest, CareerLinesIconsAndDefaultWeapons) {
    auto assault = CharacterFactory::FindCareerConfig(Career::突击兵);
    ASSERT_NE(assault, nullptr);
    EXPECT_EQ(assault->preCareer, static_cast<Career>(-1));
    // The order of the successors is part of the comparison.
    EXPECT_EQ(assault->nextCareers(), (std::vector<Career>{Career::突击尖兵, Career::护盾兵}));
    EXPECT_EQ(CharacterFactory::FindCareerConfig(Career::突击尖兵)->nextCareers(), std::vector<Career>{Career::破冰者});
    EXPECT_TRUE(CharacterFactory::FindCareerConfig(Career::碎冰者)->nextCareers().empty());
    EXPECT_EQ(assault->iconPath(), "Icon_Career_Class_突击兵");
    auto shield = CharacterFactory::FindCareerConfig(Career::护盾兵);
    EXPECT_EQ(shield->iconPath(), "Icon_Career_Class_护盾兵");
    // A career's own icon uses its own name, while the class icon uses the career its line starts
    // from, here the one before it.
    EXPECT_EQ(shield->classIconPath(), "Icon_Career_Class_突击兵");

    EXPECT_EQ(shield->defaultSecondaryWeaponData(), nullptr);  // filter -1
    const auto& weapon = assault->defaultPrimaryWeaponData();
    ASSERT_NE(weapon, nullptr);
    // The weapon is made once and kept, so repeated calls return the same object.
    EXPECT_EQ(weapon, assault->defaultPrimaryWeaponData());
    EXPECT_EQ(weapon->weaponType, WeaponType::机械剑);
    EXPECT_EQ(weapon->rank, 1);
    EXPECT_EQ(weapon->baseAttribute().physicalDamage, 40u);
    // A copy: the table's own row is left without a base attribute.
    EXPECT_NE(weapon, ConfigLoader::weaponConfigs()[0]);
    // The damage of 40 exists on the copy only. Filling it into the table's row would change a
    // record that is shared with everyone who reads weaponConfigs().
    EXPECT_EQ(ConfigLoader::weaponConfigs()[0]->baseAttribute().physicalDamage, 0u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
