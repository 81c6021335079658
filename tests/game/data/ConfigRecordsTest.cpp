#include <random>
#include <vector>

#include <gtest/gtest.h>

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
#include "tests/support/World.hpp"

namespace {
using namespace game;

TEST(ConfigRecords, LevelUpCostsFormTheSurveyFactorInSinglePrecision) {
    EXPECT_EQ(LevelUpConsumeConfig::ReduceBySurvey(1000, 0), 1000u);
    EXPECT_EQ(LevelUpConsumeConfig::ReduceBySurvey(1000, 10), 899u);  // 0.9f is just below 0.9
    EXPECT_EQ(LevelUpConsumeConfig::ReduceBySurvey(1000, 150), 0u);   // never below zero
    LevelUpConsumeConfig row;
    row.gold = 1000;
    row.expBook = 37;
    EXPECT_EQ(row.GetGoldCost(), 1000u);  // a player without survey levels
    EXPECT_EQ(row.GetExpBookCost(), 37u);
}

TEST(ConfigRecords, SmallRecordOperations) {
    for (auto [id, rare] : {std::pair{1000, true}, {1999, true}, {11000, true}, {11999, true}, {2000, false}, {10999, false}}) {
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
    EXPECT_EQ(spawn[0], 11);
    EXPECT_EQ(spawn[5], 66);
    EXPECT_EQ(spawn[6], 0);
    EXPECT_EQ(spawn[-1], 0);

    ExclusiveEntryConfig entry;
    entry.minValue = 2;
    entry.maxValue = 6;
    EXPECT_FLOAT_EQ(entry.GetEntryValue({0.5f, 1.0f}), 10.0f);
    EXPECT_EQ(entry.GetEntryValue({}), 0.0f);

    EXPECT_EQ(EquipmentEntryConfig::entryTypeCount(), 19);

    PersonalityConfig personality;
    personality.personality = Personality::勇敢;
    EXPECT_EQ(personality.iconPath(), "个性_勇敢");
}

TEST(ConfigRecords, MaterialRarityIsAWeightedDraw) {
    std::mt19937 rng(7);
    ManufactureLevelConfig level;
    level.materialWeights = {0, 0, 5};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(level.GetRandomMaterialRarity(rng), 3);
    level.materialWeights = {0, 0, 0};
    EXPECT_EQ(level.GetRandomMaterialRarity(rng), 1);
    level.materialWeights = {};
    EXPECT_EQ(level.GetRandomMaterialRarity(rng), 1);
    level.materialWeights = {1, 3};
    int seen[3] = {};
    for (int i = 0; i < 4000; ++i) ++seen[level.GetRandomMaterialRarity(rng)];
    EXPECT_EQ(seen[0], 0);
    EXPECT_NEAR(seen[1], 1000, 150);
    EXPECT_NEAR(seen[2], 3000, 150);
}

TEST(ConfigRecords, MonsterSpecialValuesRoundToThreePlacesAndApplyByType) {
    MonsterSpecialConfig special;
    special.a = 10;
    special.b = 2;
    EXPECT_FLOAT_EQ(special.CalculateSpeicalValue(1.0f, 0), 0.083f);  // 1 / 12
    EXPECT_FLOAT_EQ(special.CalculateSpeicalValue(1.0f, 50), 0.0415f);
    EXPECT_FLOAT_EQ(special.CalculateSpeicalValue(1.0f), 0.083f);

    struct Case {
        AttributeType type;
        float UnitAttribute::*field;
    };
    for (Case c : {Case{AttributeType::物理伤害减免, &UnitAttribute::physicalDamageReduce}, Case{AttributeType::能量伤害减免, &UnitAttribute::energyDamageReduce},
                   Case{AttributeType::闪避率, &UnitAttribute::dodge}, Case{AttributeType::伤害反弹, &UnitAttribute::damageReflection},
                   Case{AttributeType::命中率, &UnitAttribute::hit}}) {
        special.type = c.type;
        UnitAttribute attribute;
        special.ApplySpeicalValue(attribute, 1.0f, 0);
        EXPECT_FLOAT_EQ(attribute.*c.field, 8.3f) << static_cast<int>(c.type);
    }
    special.type = AttributeType::速度;
    UnitAttribute attribute;
    attribute.speed = 100;
    special.ApplySpeicalValue(attribute, 1.0f, 0);
    EXPECT_EQ(attribute.speed, 108);  // proportional: 100 + trunc(0.083 x 100)
    special.type = static_cast<AttributeType>(9);
    UnitAttribute untouched;
    special.ApplySpeicalValue(untouched, 1.0f, 0);
    EXPECT_EQ(untouched.dodge, 0.0f);
}

// Careers read the shipped career and weapon tables.
class CareerConfigTest : public testsupport::WorldTest {};

TEST_F(CareerConfigTest, CareerLinesIconsAndDefaultWeapons) {
    auto assault = CharacterFactory::FindCareerConfig(Career::突击兵);
    ASSERT_NE(assault, nullptr);
    EXPECT_EQ(assault->preCareer, static_cast<Career>(-1));
    EXPECT_EQ(assault->nextCareers(), (std::vector<Career>{Career::突击尖兵, Career::护盾兵}));
    EXPECT_TRUE(CharacterFactory::FindCareerConfig(Career::突击尖兵)->nextCareers().empty());
    EXPECT_EQ(assault->iconPath(), "Icon_Career_Class_突击兵");
    auto shield = CharacterFactory::FindCareerConfig(Career::护盾兵);
    EXPECT_EQ(shield->iconPath(), "Icon_Career_Class_护盾兵");
    EXPECT_EQ(shield->classIconPath(), "Icon_Career_Class_突击兵");

    EXPECT_EQ(shield->defaultSecondaryWeaponData(), nullptr);  // filter -1
    const auto& weapon = assault->defaultPrimaryWeaponData();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon, assault->defaultPrimaryWeaponData());
    EXPECT_EQ(weapon->weaponType, WeaponType::机械剑);
    EXPECT_EQ(weapon->rank, 1);
    EXPECT_EQ(weapon->baseAttribute().physicalDamage, 40u);
    // A copy: the table's own row is left without a base attribute.
    EXPECT_NE(weapon, ConfigLoader::weaponConfigs()[0]);
    EXPECT_EQ(ConfigLoader::weaponConfigs()[0]->baseAttribute().physicalDamage, 0u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
