/*
 * Writes small tables into a test resource folder, loads them through ConfigLoader and compares
 * the typed rows, lookups and merged item tables, then runs the shipped tables through the same
 * accessors. Load reads its table again on a repeated call and returns no value on failure, so a
 * test can rewrite a file and load it twice. The shared accessors instead hand out an empty table
 * on failure and report the problem through the log. Each test therefore writes its tables before
 * the access under test, unless absence is the point, and clears the log where an older message
 * could satisfy a later check.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/crypto/Xxtea.hpp"
#include "game/account/ServerGroup.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/data/config/LevelGrowth.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/data/config/RarityGrowth.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::ConfigLoader;

class ConfigLoaderTest : public testsupport::TableTest {
protected:
    bool LogHas(const std::string& fragment) { return log.Contains(fragment); }
};

TEST_F(ConfigLoaderTest, PlainTablesKeepOrderDefaultsAndFillIgnoredColumns) {
    // The path follows the record's type name, except where a type has its own, as ServerGroup
    // does with ServerList. It carries no extension, while the names passed to WriteTable do.
    EXPECT_EQ(ConfigLoader::GetConfigFilePath<game::WeaponData>(), "Configs/WeaponData");
    EXPECT_EQ(ConfigLoader::GetConfigFilePath<game::ServerGroup>(), "Configs/ServerList");
    EXPECT_FALSE(ConfigLoader::configKey().has_value());

    WriteTable("IntelligenceCollectConfig.json", "[]");
    // An empty array is a successful load of zero rows. It must stay distinct from a missing
    // table, which gives no value at all.
    ASSERT_TRUE(ConfigLoader::Load<game::IntelligenceCollectConfig>().has_value());
    EXPECT_TRUE(ConfigLoader::Load<game::IntelligenceCollectConfig>()->empty());
    WriteTable("IntelligenceCollectConfig.json", R"([{}, {"weight": 7, "unknown": [1, 2]}])");
    auto rows = ConfigLoader::Load<game::IntelligenceCollectConfig>();
    ASSERT_EQ(rows->size(), 2u);
    // A row without the column keeps the member's default of -1, so an absent type cannot be
    // mistaken for the one numbered 0.
    EXPECT_EQ((*rows)[0]->intelligenceType, static_cast<game::IntelligenceType>(-1));
    EXPECT_EQ((*rows)[1]->weight, 7);

    // Name and weapon type are marked to be ignored for the backend, yet tables fill them.
    WriteTable("WeaponData.json",
               R"([{"id": 100201, "name": "步枪", "weaponType": 2, "rank": 1, "buyPriceGold": "800"}])");
    // Enums are read from their number, and a number may also arrive as text: "800" becomes 800.
    auto weapons = ConfigLoader::Load<game::WeaponData>();
    ASSERT_EQ(weapons->size(), 1u);
    EXPECT_EQ((*weapons)[0]->name, "步枪");
    EXPECT_EQ((*weapons)[0]->weaponType, game::WeaponType::步枪);
    EXPECT_EQ((*weapons)[0]->buyPriceGold, 800);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ConfigLoaderTest, MissingAndMalformedTablesFailWithoutLeakingTheirText) {
    EXPECT_FALSE(ConfigLoader::Load<game::LevelGrowth>().has_value());
    EXPECT_EQ(log.ErrorCount(), 0);  // a missing table is not an error of Load itself

    // A shared table that is missing reads as empty, logs, and loads on a later access.
    EXPECT_TRUE(ConfigLoader::materialConfigs().empty());
    EXPECT_TRUE(LogHas("Configs/MaterialData"));
    WriteTable("MaterialData.json", R"([{"id": 409007, "materialType": 7}])");
    EXPECT_EQ(ConfigLoader::materialConfigs().size(), 1u);

    log.Clear();
    // Text converts only when it spells a number, so "high" fails for rank. The log has to name
    // the table, the zero-based row and the column, but must not quote the row's content.
    WriteTable("WeaponData.json", R"([{"id": 1, "name": "SECRET-ROW-TEXT", "rank": "high"}])");
    EXPECT_FALSE(ConfigLoader::Load<game::WeaponData>().has_value());
    EXPECT_TRUE(LogHas("配置表[WeaponData]加载失败"));
    EXPECT_TRUE(LogHas("[0].rank"));
    EXPECT_FALSE(LogHas("SECRET-ROW-TEXT"));
    log.Clear();
    // This input is both deeply nested and never closed. The load has to end in an ordinary
    // failure, and the size limit below shows that the 5000 brackets are not copied into a
    // message.
    WriteTable("WeaponData.json", std::string(5000, '[') + "SECRET-ROW-TEXT");
    EXPECT_FALSE(ConfigLoader::Load<game::WeaponData>().has_value());
    EXPECT_TRUE(LogHas("配置表[WeaponData]加载失败"));
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.message.size(), 400u);

    // A null row would hand callers a null record; the table fails instead.
    log.Clear();
    // One null fails the whole table: the valid row at index 0 is not returned either.
    WriteTable("WeaponData.json", R"([{"id": 1}, null])");
    EXPECT_FALSE(ConfigLoader::Load<game::WeaponData>().has_value());
    EXPECT_TRUE(LogHas("[1]: a row is null"));
}

TEST_F(ConfigLoaderTest, ProtectedTablesDecryptWithTheKeyResource) {
    // The path is relative, so the test has to run from the project root. A file that cannot be
    // opened yields an empty string, which the assertion below catches before it is used as a key.
    std::ifstream keyFile("tests/game/data/fixtures/protected/Configs/key.txt", std::ios::binary);
    std::string key((std::istreambuf_iterator<char>(keyFile)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(key.empty());
    WriteTable("key.txt", key);
    WriteTable("LevelGrowth.bytes", engine::crypto::Xxtea::EncryptString(
                                        R"([{"level": 1, "growth": 1.0}, {"level": 2, "growth": 1.1}])", key));
    // The content is a valid empty table, so decrypting it properly would give a value with zero
    // rows. Getting no value therefore shows that the wrong key was noticed.
    WriteTable("RarityGrowth.bytes", engine::crypto::Xxtea::EncryptString("[]", "another-key-0000"));
    ASSERT_TRUE(ConfigLoader::configKey().has_value());

    auto rows = ConfigLoader::Load<game::LevelGrowth>();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_FLOAT_EQ((*rows)[1]->growth, 1.1f);
    EXPECT_FALSE(ConfigLoader::Load<game::RarityGrowth>().has_value());   // wrong key
    // Once a key resource exists there is no fallback to plain text, even though this row would
    // parse on its own.
    WriteTable("RarityGrowth.bytes", R"([{"rarity": 1, "growth": 2}])");  // plain text under a key
    EXPECT_FALSE(ConfigLoader::Load<game::RarityGrowth>().has_value());
    EXPECT_TRUE(LogHas("配置表[RarityGrowth]"));
    EXPECT_FALSE(LogHas(key));
}

TEST_F(ConfigLoaderTest, LookupsTakeTheFirstRowAndDerivedTablesLetLaterIdsWin) {
    WriteTable("LevelUpConsumeConfig.json",
               R"([{"level": 1, "gold": 100}, {"level": 2, "gold": "200"}, {"level": 3, "gold": 300}])");
    // Levels outside the table are clamped to its ends: 0 gets the row of level 1 and 99 gets the
    // row of level 3.
    EXPECT_EQ(ConfigLoader::GetLevelUpConsumeConfig(0)->gold, 100u);
    EXPECT_EQ(ConfigLoader::GetLevelUpConsumeConfig(2)->gold, 200u);
    EXPECT_EQ(ConfigLoader::GetLevelUpConsumeConfig(99)->gold, 300u);

    WriteTable("EquipmentRarityConfig.json",
               R"([{"rarity": 3, "growth": 1.3, "maxLevel": 20}, {"rarity": 3, "growth": 9, "maxLevel": 99}])");
    // Both rows have rarity 3, and the search stops at the first, giving 20 and not 99.
    EXPECT_EQ(ConfigLoader::GetEquipmentRarityConfig(3)->maxLevel, 20);
    // An unknown rarity yields a new default record, not null.
    auto fresh = ConfigLoader::GetEquipmentRarityConfig(7);
    EXPECT_EQ(fresh->rarity, 0);
    EXPECT_EQ(fresh->growth, 1.0f);
    EXPECT_EQ(fresh->maxLevel, 10);
    // The first record is still held here, so its address cannot be reused and the inequality
    // proves a second object. The size check that follows shows that these defaults are not added
    // to the table.
    EXPECT_NE(fresh, ConfigLoader::GetEquipmentRarityConfig(7));
    EXPECT_EQ(ConfigLoader::equipmentRarityConfigs().size(), 2u);

    WriteTable("LevelGrowth.json", R"([{"level": 1, "growth": 1.0}, {"level": 1, "growth": 1.5}])");
    // The dictionary is filled in row order, so the second row for level 1 replaces 1.0 with 1.5.
    // A level without a row gives the neutral factor 1.
    EXPECT_EQ(ConfigLoader::GetLevelGrowth(1), 1.5f);
    EXPECT_EQ(ConfigLoader::GetLevelGrowth(2), 1.0f);
    EXPECT_EQ(ConfigLoader::GetRarityGrowth(3), 1.0f);  // no table: 1

    WriteTable("WeaponData.json", R"([{"id": 0, "name": "zero"}, {"id": 100001, "name": "weapon"}])");
    // Empty tables load cleanly, whereas missing ones would log an error on access.
    WriteTable("ArmorData.json", "[]");
    WriteTable("OrnamentData.json", "[]");
    WriteTable("ExclusiveData.json", "[]");
    WriteTable(
        "MaterialData.json",
        R"([{"id": 409008, "materialType": 7}, {"id": 400001, "materialType": 2}, {"id": 400002, "materialType": 5}])");
    WriteTable("PropData.json", R"([{"id": 100001, "name": "prop"}])");
    // Id 0 is never found, although the weapon table has a row with that id.
    EXPECT_EQ(ConfigLoader::FindItemConfig(0), nullptr);
    ASSERT_NE(ConfigLoader::FindItemConfig(100001), nullptr);
    // Weapon and prop share id 100001. Props are merged after weapons, so the prop is the one
    // found.
    EXPECT_EQ(ConfigLoader::FindItemConfig(100001)->type(), game::ItemType::道具);
    EXPECT_EQ(ConfigLoader::equipmentConfigs().size(), 2u);
    // The list keeps what the dictionary drops: 2 weapons, 3 materials and 1 prop make 6, counting
    // the id 0 row and both rows with id 100001.
    EXPECT_EQ(ConfigLoader::itemConfigs().size(), 6u);
    EXPECT_EQ(ConfigLoader::itemConfigs()[0], ConfigLoader::weaponConfigs()[0]);  // shared records
    EXPECT_EQ(ConfigLoader::GetEquipmentMaterialConfigs().size(), 2u);
    EXPECT_EQ(ConfigLoader::GetTransferCertificateConfigs().size(), 1u);
    EXPECT_EQ(ConfigLoader::GetMaterialConfig(400002)->materialType, game::MaterialType::布料);
    // Unlike the rarity lookup, an unknown material id gives null, so callers have to check.
    EXPECT_EQ(ConfigLoader::GetMaterialConfig(1), nullptr);

    WriteTable("SpecialEventRepeatModeRewardConfig.json",
               R"([{"eventId": 1, "index": 2, "rewards": [{"rewardType": 0, "count": 5}]}])");
    // Event id and index must both match; the same event with index 3 finds nothing.
    auto repeat = ConfigLoader::GetSpecialEventRepeatModeRewardConfig(1, 2);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->rewards.at(0).count, 5);
    EXPECT_EQ(ConfigLoader::GetSpecialEventRepeatModeRewardConfig(1, 3), nullptr);
}

TEST_F(ConfigLoaderTest, AsynchronousLoadsCompleteOnALaterFrame) {
    WriteTable("LevelGrowth.json", R"([{"level": 4, "growth": 1.4}])");
    auto operation = ConfigLoader::LoadAsync<game::LevelGrowth>();
    // Even a small local table is not ready when the call returns. Callers have to let a frame
    // pass before reading the result.
    EXPECT_FALSE(operation->IsDone());
    Step();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Result()->at(0)->level, 4);
    // This variant takes the path from the caller instead of deriving it from the type. A missing
    // table still completes the operation, with an empty result.
    auto missing = ConfigLoader::LoadWithAddressableAsync<game::LevelGrowth>("Configs/Nothing");
    Step();
    EXPECT_FALSE(missing->Result().has_value());
}

// The shipped tables load without an error through their shared properties.
class ShippedTablesTest : public testsupport::WorldTest {};

TEST_F(ShippedTablesTest, EveryShippedTableLoads) {
    EXPECT_FALSE(ConfigLoader::configKey().has_value());
    EXPECT_GT(ConfigLoader::itemConfigDict().size(), 50u);
    // Exact counts pin the shipped data, so adding or removing rows means changing the number
    // here.
    EXPECT_EQ(ConfigLoader::levelUpConsumeConfig().size(), 300u);
    EXPECT_FALSE(ConfigLoader::levelGrowthDict().empty());
    EXPECT_FALSE(ConfigLoader::rarityGrowthDict().empty());
    EXPECT_FALSE(ConfigLoader::weaponRankAttributeConfigs().empty());
    EXPECT_FALSE(ConfigLoader::armorRankAttributeConfigs().empty());
    EXPECT_FALSE(ConfigLoader::ornamentRankAttributeConfigs().empty());
    EXPECT_FALSE(ConfigLoader::equipmentSuitConfigs().empty());
    EXPECT_FALSE(ConfigLoader::equipmentLevelUpConfigs().empty());
    EXPECT_FALSE(ConfigLoader::exclusiveLevelUpConfigs().empty());
    EXPECT_FALSE(ConfigLoader::commanderManualConfigs().empty());
    EXPECT_FALSE(ConfigLoader::welfareOnlineConfigs().empty());
    EXPECT_FALSE(ConfigLoader::welfareLevelConfigs().empty());
    EXPECT_FALSE(ConfigLoader::memberPromotionConfigs().empty());
    // The same number as EquipmentEntryConfig::entryTypeCount(), which ConfigRecordsTest.cpp
    // checks; the two have to change together.
    EXPECT_EQ(ConfigLoader::equipmentEntryConfigs().size(), 19u);
    EXPECT_FALSE(ConfigLoader::equipmentEntrySpawnConfigs().empty());
    EXPECT_FALSE(ConfigLoader::workshopManufactureConfig().empty());
    EXPECT_FALSE(ConfigLoader::manufactureLevelConfigs().empty());
    EXPECT_EQ(ConfigLoader::GetActivityRewardConfigs(game::MissionRaceType::日常).size(), 3u);
    EXPECT_FALSE(ConfigLoader::hireTreasureConfigs().empty());
    EXPECT_FALSE(ConfigLoader::monsterSpecialConfigs().empty());
    EXPECT_FALSE(ConfigLoader::coldAreaConfigs().empty());
    EXPECT_FALSE(ConfigLoader::trainingConfigs().empty());
    EXPECT_FALSE(ConfigLoader::specialEventMonsterConfigs().empty());
    EXPECT_NE(ConfigLoader::GetSpecialEventConfig(2), nullptr);
    EXPECT_NE(ConfigLoader::GetSpecialEventRewardConfig(1, 3), nullptr);
    EXPECT_NE(ConfigLoader::GetSpecialEventRepeatModeRewardConfig(2, 1), nullptr);
    EXPECT_FALSE(ConfigLoader::specialEventAmplificationConfigs().empty());
    EXPECT_NE(ConfigLoader::GetCommanderSkillConfig(game::CommanderSkillType::复活), nullptr);
    EXPECT_FALSE(ConfigLoader::commanderConfigs().empty());
    EXPECT_FALSE(ConfigLoader::initWaveConfigs().empty());
    EXPECT_EQ(ConfigLoader::GetIntelligenceTotalWeight(), 100);
    EXPECT_FALSE(ConfigLoader::exclusiveEntryConfigs().empty());
    auto personalities = ConfigLoader::Load<game::PersonalityConfig>();
    ASSERT_TRUE(personalities.has_value());
    EXPECT_EQ(personalities->size(), 24u);

    auto groups = ConfigLoader::Load<game::ServerGroup>();
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[1]->servers.at(0).status, game::ServerStatus::待开放);
    // Checked last so that it covers all the loads above, including tables that are only tested
    // for being non-empty.
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
