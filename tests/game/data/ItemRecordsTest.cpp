/*
 * Feeds small hand-written JSON tables and backend records through the item classes and checks
 * what comes out. A record is built from its $type tag, filled from the table row with its id, and
 * for equipment also from a rank row and from its rolled entries. The later tests build weapons
 * and materials directly and check prices, sorting, levels, descriptions and combat power. Tables
 * and the localization are shared static state: a test writes the tables it needs before the first
 * call that reads them, and the tests that load texts reset the localization at their end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "engine/json/Json.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using namespace game;
using Items = std::vector<std::shared_ptr<ItemDataBase>>;

// Gives each test the same small set of item tables. A test that needs other rows writes the table
// again under the same name, and the later content replaces the earlier one.
class ItemRecordsTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // These tables have no rows the shared setup needs, so they are written as empty arrays.
        for (const char* empty : {"ArmorData", "OrnamentData", "ExclusiveData", "ArmorRankAttributeConfig",
                                  "OrnamentRankAttributeConfig", "EquipmentLevelUpConfig"})
            WriteTable(std::string(empty) + ".json", "[]");
        // Gold prices are strings in the tables and numbers in the records, "800" becoming 800.
        // The second weapon leaves out its sprite, effects and entries, so reading a row with
        // absent keys is covered too.
        WriteTable("WeaponData.json", R"([
            {"id": 100201, "name": "步枪2", "rarity": 2, "buyPriceGold": "800", "buyPriceBadge": 3, "rank": 2,
             "spritePath": "Weapon_2_2", "weaponType": 2, "skeletonPoint": "ShootPoint",
             "effects": {"hit": "Hit_Bullet", "criHit": "CriHit_Bullet"}, "subEntries": [10]},
            {"id": 100701, "name": "重炮1", "rarity": 4, "buyPriceGold": "2000", "rank": 1, "weaponType": 7}])");
        // A rank row is found by weapon type and rank together. Type 2 has two ranks with
        // different damage, 50 and 95, so that picking the wrong row shows up in a test.
        WriteTable("WeaponRankAttributeConfig.json", R"([
            {"weaponType": 2, "rank": 1, "baseAttribute": {"physicalDamage": 50}},
            {"weaponType": 2, "rank": 2, "baseAttribute": {"physicalDamage": 95, "cri": 2.0}},
            {"weaponType": 7, "rank": 1, "baseAttribute": {"energyDamage": 70}}])");
        WriteTable("MaterialData.json", R"([
            {"id": 400003, "name": "晶石", "rarity": 3, "buyPriceGold": "15", "materialType": 4},
            {"id": 409001, "name": "招募券", "rarity": 4, "buyPriceGold": "0", "materialType": 9}])");
        WriteTable("PropData.json", R"([{"id": 500001, "name": "礼包", "rarity": 3, "useParams": [1, 2, 3]}])");
    }
    // Reads a list of mixed item types; the settings turn the $type tag of each element into the
    // class to create. Text that cannot be read throws here, which ends the test at once instead
    // of handing back a partial list.
    static Items ReadItems(const std::string& text) {
        return engine::json::FromJsonOrThrow<Items>(text, JsonDefaults::Settings());
    }
};

// The record and its row disagree on purpose: the backend sends rarity 3 while the row says 2.
// Values that the backend sent must survive the fill, and those it left out, such as name, price
// and effects, must come from the row.
TEST_F(ItemRecordsTest, ABackendWeaponFillsFromItsRowAndItsRankRow) {
    Items items = ReadItems(
        R"([{"$type": "WeaponData", "id": 100201, "count": 1, "rarity": 3, "rank": 2, "uuid": "w-1", "exp": 40}])");
    ASSERT_EQ(items.size(), 1u);
    auto weapon = std::dynamic_pointer_cast<WeaponData>(items[0]);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->name, "步枪2");
    EXPECT_EQ(weapon->buyPriceGold, 800);
    EXPECT_EQ(weapon->buyPriceBadge, 3);
    EXPECT_EQ(weapon->weaponType, WeaponType::步枪);
    EXPECT_EQ(weapon->spritePath, "Weapon_2_2");
    EXPECT_EQ(weapon->skeletonPoint, "ShootPoint");
    EXPECT_EQ(weapon->effects.criHit, "CriHit_Bullet");
    EXPECT_EQ(weapon->rarity, 3);  // the backend's value stays
    EXPECT_EQ(weapon->exp, 40);
    EXPECT_EQ(weapon->uuid, "w-1");
    EXPECT_EQ(weapon->baseAttribute().physicalDamage, 95u);  // rank 2 of its type, not rank 1
    EXPECT_FLOAT_EQ(weapon->baseAttribute().cri, 2.0f);
    EXPECT_EQ(weapon->iconPath(), "Icon_步枪2");
    EXPECT_EQ(log.ErrorCount(), 0);

    // The filled lists are copies: changing the record leaves the table row as it was.
    weapon->subEntries.push_back(EntryType::格挡);
    // The table row is shared by all records with this id, so a list taken over by reference would
    // let one weapon's new entry appear in every other one. The row must still hold its single
    // entry, number 10 in the table.
    auto row = std::dynamic_pointer_cast<WeaponData>(ConfigLoader::FindItemConfig(100201));
    EXPECT_EQ(row->subEntries, (std::vector<EntryType>{EntryType::暴击率}));
    auto prop = ReadItems(R"([{"$type": "PropData", "id": 500001, "count": 2}])")[0];
    std::dynamic_pointer_cast<PropData>(prop)->useParams[0] = 99;
    EXPECT_EQ(std::dynamic_pointer_cast<PropData>(ConfigLoader::FindItemConfig(500001))->useParams[0], 1);
}

// A missing row is no reason to drop a record: the weapon stays in the list with default values,
// and the material after it is still filled from its own row.
TEST_F(ItemRecordsTest, AnEntryWithoutARowKeepsExactlyTheBackendKeys) {
    Items items = ReadItems(R"([{"$type": "WeaponData", "id": 199999, "rarity": 2, "rank": 1, "entryDict": {"8": 1}},
                                {"$type": "MaterialData", "id": 400003, "count": 5}])");
    auto weapon = std::dynamic_pointer_cast<WeaponData>(items[0]);
    EXPECT_TRUE(weapon->name.empty());
    EXPECT_EQ(weapon->buyPriceGold, 0);
    EXPECT_EQ(weapon->baseAttribute().physicalDamage, 0u);
    // The member entryDict holds processed values, not the rolled ones from the JSON. Without a
    // row it stays empty, although the record carried an entry with key 8.
    EXPECT_TRUE(weapon->entryDict.empty());
    EXPECT_EQ(items[1]->name, "晶石");
    EXPECT_EQ(items[1]->rarity, 3);  // 0 from the backend is filled
    EXPECT_EQ(items[1]->count, 5);
}

// Written text holds the backend's own fields and leaves out what the row can supply again, such
// as name and price. The rarity is written even when it came from the row, as the material's 4
// shows.
TEST_F(ItemRecordsTest, RecordsRoundTripWithTypeTagsAndTheBackendKeyNames) {
    Items items = ReadItems(R"([
        {"$type": "WeaponData", "id": 100701, "count": 1, "rarity": 4, "rank": 1, "diamondRank": 2, "uuid": "w-9",
         "isLocked": true, "entryDict": {"2": 1.25, "14": 0.35}, "subEntries": [14]},
        {"$type": "MaterialData", "id": 409001, "count": 12}])");
    std::string text = engine::json::ToJson(items, JsonDefaults::Settings());
    // entryDict carries the rolled values and actualEntryDict the processed ones. Weapon type 7 is
    // dual, which doubles the result: 1.25 x 2 x 2 = 5 for entry 2 and 0.35 x 3 x 2 = 2.1 for
    // entry 14.
    EXPECT_EQ(text, R"([{"$type":"WeaponData","id":100701,"count":1,"rarity":4,"exp":0,"rank":1,"diamondRank":2,)"
                    R"("entryDict":{"2":1.25,"14":0.35},"actualEntryDict":{"2":5,"14":2.1},"subEntries":[14],)"
                    R"("uuid":"w-9","isLocked":true},{"$type":"MaterialData","id":409001,"count":12,"rarity":4}])");

    // Reading the written text back must start from the rolled values. Starting from the processed
    // 5 would give 5 x 2 x 2 = 20, and the values would grow with each save and load.
    Items again = ReadItems(text);
    auto weapon = std::dynamic_pointer_cast<WeaponData>(again[0]);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->diamondRank, 2);
    EXPECT_TRUE(weapon->isLocked);
    EXPECT_EQ(weapon->subEntries, (std::vector<EntryType>{EntryType::暴击伤害}));
    EXPECT_FLOAT_EQ(weapon->entryDict.at(EntryType::物理防御), 5.0f);  // processed again from the rolled values
    // A second write must give the same text to the letter, so repeated saving changes nothing.
    EXPECT_EQ(engine::json::ToJson(again, JsonDefaults::Settings()), text);
    // Entries keep the record's order, read and written.
    Items unsorted = ReadItems(R"([{"$type": "WeaponData", "id": 100701, "rarity": 4, "rank": 1,
                                    "entryDict": {"14": 0.35, "2": 1.25}, "subEntries": [14]}])");
    const std::string unsortedText = engine::json::ToJson(unsorted, JsonDefaults::Settings());
    EXPECT_NE(unsortedText.find(R"("entryDict":{"14":0.35,"2":1.25},"actualEntryDict":{"14":2.1,"2":5})"),
              std::string::npos)
        << unsortedText;

    // An unknown $type makes the whole read fail, not just that element. FromJson reports this
    // through its empty result, where ReadItems would throw.
    EXPECT_FALSE(engine::json::FromJson<Items>(R"([{"$type": "CarData", "id": 1}])", JsonDefaults::Settings()));
}

// The value is multiplied by the entry's rate and, if given, by an extra factor, then rounded to
// one decimal with ties going to the even digit. 1.5 at rate 1.5 gives 2.25 and so 2.2, where
// rounding halves up would give 2.3. This needs no tables, hence the plain TEST.
TEST(ItemRecords, EntryValuesAreScaledAndRoundedHalfToEven) {
    struct Case {
        EntryType entry;
        float value;
        bool dual;
        float expected;
    };
    const Case cases[] = {
        {EntryType::物理防御, 1.25f, true, 5.0f},  // 1.25 x 2 x 2
        {EntryType::暴击伤害, 0.35f, true, 2.1f},  // 0.35 x 3 x 2
        {EntryType::伤害反弹, 1.5f, false, 2.2f},  // 2.25 to the even digit
        {EntryType::生命值, 0.25f, false, 0.2f},   // 0.25 to the even digit
        {EntryType::能量穿透, 1.0f, false, 1.5f},  // rate 1.5
        {EntryType::能量伤害减免, 0.75f, false, 1.5f},
        {EntryType::格挡, 0.35f, false, 0.3f},           // 0.35f lies just below 0.35
        {static_cast<EntryType>(99), 2.0f, true, 4.0f},  // unknown entries have rate 1
    };
    for (const Case& c : cases) {
        // The extra factor is optional: dual cases pass 2, the others pass nothing, which leaves
        // the rate alone to scale the value.
        std::optional<float> extra = c.dual ? std::optional<float>(2.0f) : std::nullopt;
        EXPECT_EQ(EquipmentDataBase::ProcessEntryValue(c.entry, c.value, extra), c.expected)
            << static_cast<int>(c.entry) << " " << c.value;
    }
}

// Materials are equal when their ids match, whatever their counts, so 1 and 9 of the same material
// belong to one stack. Equipment is compared by object: neither a record with the same uuid nor a
// clone equals the original, so code looking for a piece has to hold that very object.
TEST_F(ItemRecordsTest, EqualIdsStackWhileEquipmentIsOnlyEqualToItself) {
    Items items = ReadItems(R"([{"$type": "MaterialData", "id": 400003, "count": 1},
                                {"$type": "MaterialData", "id": 400003, "count": 9},
                                {"$type": "WeaponData", "id": 100201, "rank": 2, "uuid": "same"},
                                {"$type": "WeaponData", "id": 100201, "rank": 2, "uuid": "same"}])");
    EXPECT_TRUE(items[0]->Equals(items[1].get()));
    EXPECT_FALSE(items[0]->Equals(nullptr));
    EXPECT_FALSE(items[2]->Equals(items[3].get()));
    EXPECT_TRUE(items[2]->Equals(items[2].get()));
    auto clone = std::dynamic_pointer_cast<WeaponData>(items[2])->Clone();
    EXPECT_FALSE(items[2]->Equals(clone.get()));
    EXPECT_EQ(clone->uuid, "same");
}

TEST_F(ItemRecordsTest, PricesOrderAndLevels) {
    MaterialData crystal;
    crystal.buyPriceGold = 15;
    // Selling gives half the purchase price in whole gold: 15 / 2 is cut to 7.
    EXPECT_EQ(crystal.sellPriceGold(), 7);
    EXPECT_EQ(crystal.GetGoldPrice(), 15);

    WeaponData weapon;
    weapon.buyPriceGold = 1000;
    weapon.buyPriceBadge = 3;
    weapon.rarity = 4;
    // Both equipment prices double with each rarity above 1. At rarity 4 the factor is 8, so 1000
    // gold becomes 8000 and 3 badges become 24.
    EXPECT_EQ(weapon.GetGoldPrice(), 8000);  // x 2^3
    EXPECT_EQ(weapon.GetBadgePrice(), 24);
    weapon.rarity = 0;
    EXPECT_EQ(weapon.GetGoldPrice(), 0);  // 2^-1 truncates to 0

    WriteTable("EquipmentRarityConfig.json", R"([{"rarity": 3, "growth": 1.3, "maxLevel": 30}])");
    weapon.rarity = 3;
    weapon.diamondRank = 2;
    // The rarity row allows level 30, and diamond rank 2 raises that to 40.
    EXPECT_EQ(weapon.maxLevel(), 40);

    // Priority is 0 for rarity 0 whatever the rank and level.
    weapon.rank = 7;
    weapon.SetLevel(12);
    EXPECT_EQ(weapon.level(), 12);
    // That is 27 + 70 + 12 = 109. The diamond rank is still 2 here and adds nothing to the sum.
    EXPECT_EQ(weapon.EquipmentPriority(), 3 * 9 + 7 * 10 + 12);
    EXPECT_EQ(weapon.GetLevelString(), "+12");
    weapon.rarity = 0;
    EXPECT_EQ(weapon.EquipmentPriority(), 0);
    weapon.SetLevel(0);
    // Level 0 shows no text at all, not "+0".
    EXPECT_EQ(weapon.GetLevelString(), "");

    // Equipment sorts by rarity, rank, diamond rank, level, then id; plain items by rarity and id.
    auto make = [](int id, int rarity, int rank, int diamond, int level) {
        auto w = std::make_shared<WeaponData>();
        w->id = id;
        w->rarity = rarity;
        w->rank = rank;
        w->diamondRank = diamond;
        w->SetLevel(level);
        return w;
    };
    // A negative result means the left item is listed first. In these pairs the left item wins on
    // one key and loses or ties on the later ones, so a key compared too early would flip the
    // sign. Higher values come first, except for the id, where 1 comes before 5.
    EXPECT_LT(make(5, 4, 1, 0, 0)->CompareTo(*make(1, 3, 9, 5, 50)), 0);
    EXPECT_LT(make(5, 3, 2, 0, 0)->CompareTo(*make(1, 3, 1, 5, 50)), 0);
    EXPECT_LT(make(5, 3, 2, 1, 0)->CompareTo(*make(1, 3, 2, 0, 50)), 0);
    EXPECT_LT(make(5, 3, 2, 1, 9)->CompareTo(*make(1, 3, 2, 1, 8)), 0);
    EXPECT_LT(make(1, 3, 2, 1, 9)->CompareTo(*make(5, 3, 2, 1, 9)), 0);
    EXPECT_EQ(make(1, 3, 2, 1, 9)->CompareTo(*make(1, 3, 2, 1, 9)), 0);
    MaterialData low, high;
    low.id = 1;
    low.rarity = 1;
    high.id = 2;
    high.rarity = 2;
    // The rarer material is listed first although its id is larger, so rarity outweighs id here as
    // well.
    EXPECT_GT(low.CompareTo(high), 0);
    EXPECT_LT(high.CompareTo(low), 0);
}

TEST_F(ItemRecordsTest, LevelsComeFromExperienceAndRankChangesReloadTheBaseAttribute) {
    // Each row gives the experience needed to leave its level, with one column per rank. At rank 2
    // the steps are 20, 40 and 60, so level 2 starts at 20 + 40 = 60 and 59 is still level 1.
    WriteTable("EquipmentLevelUpConfig.json", R"([{"level": 0, "expNeeded": [10, 20]},
        {"level": 1, "expNeeded": [20, 40]}, {"level": 2, "expNeeded": [30, 60]}])");
    WeaponData weapon;
    weapon.weaponType = WeaponType::步枪;
    weapon.rank = 2;
    weapon.exp = 59;
    EXPECT_EQ(weapon.level(), 1);
    weapon.exp = 60;
    EXPECT_EQ(weapon.level(), 2);
    // Changing the rank has to load the rank row again, since the base attribute is kept in the
    // weapon; 50 is the damage of type 2 at rank 1. The experience stays, and the level is then
    // counted with the steps of the new rank.
    weapon.ChangeRank(1);
    EXPECT_EQ(weapon.rank, 1);
    EXPECT_EQ(weapon.baseAttribute().physicalDamage, 50u);
    EXPECT_EQ(weapon.level(), 2);  // 60 is past 10 + 20 at rank 1, and 2 is the last level
}

// The animation and the dual flag depend on the weapon type alone. Numbers without an animation of
// their own, among them -1 and 14, fall back to Idle and are not dual, so a value outside the
// known range is harmless here.
TEST(ItemRecords, WeaponAnimationsAndDualWeapons) {
    struct Case {
        int type;
        AnimationType animation;
        bool dual;
    };
    const Case cases[] = {{0, AnimationType::Attack, false},       {1, AnimationType::Idle, false},
                          {2, AnimationType::Shoot, false},        {3, AnimationType::Idle, false},
                          {4, AnimationType::Attack, false},       {5, AnimationType::Idle, false},
                          {6, AnimationType::DoubleAttack, false}, {7, AnimationType::Shoot, true},
                          {8, AnimationType::Attack, false},       {9, AnimationType::Idle, false},
                          {10, AnimationType::Attack, false},      {11, AnimationType::Idle, false},
                          {12, AnimationType::Shoot, true},        {13, AnimationType::DoubleShoot, false},
                          {14, AnimationType::Idle, false},        {-1, AnimationType::Idle, false}};
    for (const Case& c : cases) {
        WeaponData weapon;
        weapon.weaponType = static_cast<WeaponType>(c.type);
        EXPECT_EQ(weapon.attackAnimation(), c.animation) << c.type;
        EXPECT_EQ(weapon.isDual(), c.dual) << c.type;
    }
}

TEST_F(ItemRecordsTest, MaterialDescriptionsNameTheStageAfterTheUnlock) {
    // A material's rarity selects the row with that level, and the text names the stage after the
    // unlocking one. Row 3 unlocks at stage 4 of chapter 0, read as chapter 1, giving 1-5; row 4
    // unlocks at stage 20 of chapter 2, which rolls over to 3-1.
    WriteTable("ManufactureLevelConfig.json", R"([{"level": 3, "unlockChapter": 0, "unlockLevel": 4},
        {"level": 4, "unlockChapter": 2, "unlockLevel": 20}])");
    ASSERT_TRUE(engine::Localization::LoadTable(
        "en",
        R"({"晶石": "Crystal", "晶石描述": "A crystal.", "材料掉落对应关卡数": "Drops from {0}-{1}", "X阶": "Rank {0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
    MaterialData material;
    material.name = "晶石";
    material.materialType = MaterialType::晶石;
    material.rarity = 3;
    EXPECT_EQ(material.GetName(), "Crystal");
    EXPECT_EQ(material.GetDescription(), "A crystal.\nDrops from 1-5");  // chapter 0 counts as 1
    material.rarity = 4;
    EXPECT_EQ(material.GetDescription(), "A crystal.\nDrops from 3-1");  // past the chapter's last stage
    material.rarity = 9;                                                 // no manufacture row
    EXPECT_EQ(material.GetDescription(), "A crystal.");
    // Rarity 3 has a manufacture row again, so it is the material type that suppresses the stage
    // line this time.
    material.materialType = static_cast<MaterialType>(9);
    material.rarity = 3;
    EXPECT_EQ(material.GetDescription(), "A crystal.");

    WeaponData weapon;
    weapon.rank = 3;
    EXPECT_EQ(weapon.GetRankString(), "Rank 3");
    // Materials have no rank, so their rank text is empty where equipment fills the X阶 pattern.
    EXPECT_EQ(material.GetRankString(), "");
    // The loaded texts and the chosen language outlive the fixture's objects, so they are cleared
    // for the tests that follow.
    engine::Localization::Reset();
}

TEST_F(ItemRecordsTest, CombatPowerAddsTheEntriesAgainstTheRangesOfTheirLevel) {
    WriteTable("EquipmentRarityConfig.json", R"([{"rarity": 3, "maxLevel": 30, "growth": 1.0},
        {"rarity": 4, "maxLevel": 30, "growth": 1.0}, {"rarity": 5, "maxLevel": 30, "growth": 1.0}])");
    // Rarity 3 has two rows on purpose: the first one, level 2, decides which range is used.
    // Rarity 4 is left out to cover the case without a spawn level.
    WriteTable("EquipmentEntrySpawnConfig.json", R"([{"rarity": 3, "level": 2, "count": 2},
        {"rarity": 3, "level": 3, "count": 1}, {"rarity": 5, "level": 7, "count": 1}])");
    // Type 10 is listed twice and the first row counts. With the second, the upper bound at level
    // 2 would be 9 instead of 5, and the share of the critical rate would no longer come to 200.
    WriteTable("EquipmentEntryConfig.json", R"([
        {"type": 10, "range1": [1, 4], "range2": [2, 5], "range3": [3, 8]},
        {"type": 10, "range1": [1, 9], "range2": [1, 9], "range3": [1, 9]},
        {"type": 0, "range1": [5, 10], "range2": [10, 20], "range3": [20, 40]}])");
    WriteTable("WeaponRankAttributeConfig.json", R"([{"weaponType": 2, "rank": 2,
        "baseAttribute": {"physicalDamage": 120000, "hp": 900000, "physicalDef": 30000}}])");
    WeaponData weapon;
    weapon.id = 100201;
    weapon.weaponType = WeaponType::步枪;
    weapon.rank = 2;
    // The rank row is looked up by weapon type and rank, so both must be set before this call.
    weapon.LoadBaseAttribute();
    weapon.SetLevel(0);
    // The processed entries are set directly, so no rate or rounding comes between these numbers
    // and the expected power.
    weapon.entryDict = {{EntryType::暴击率, 2.5f}, {EntryType::物理输出, 10.0f}, {EntryType::暴击伤害, 9.0f}};
    struct CeCase {
        int rarity;
        int permille;  // the factor on the attribute's power, in thousandths
    };
    // Level 2 (the first spawn row of rarity 3): 2.5 / 5 x 2 x 200 + 10 / 20 x 2 x 200 = 400; the
    // critical damage has no entry row. Rarity 4 has no spawn row; rarity 5 a level past 3, where
    // every range counts as 1.
    // At level 7: (2.5 + 10 + 9) x 7 x 200 = 30100.
    const CeCase cases[] = {{3, 1400}, {4, 1000}, {5, 31100}};
    for (const CeCase& c : cases) {
        SCOPED_TRACE(c.rarity);
        weapon.rarity = c.rarity;
        // The expected value is built from the power of the attribute alone, so the test does not
        // depend on how that power is computed. The entries then act as a factor on it: 400
        // thousandths on top of 1000 give 1400.
        const BigInteger base = weapon.attribute().CalculateCE();
        ASSERT_GT(base, 1000);
        // Multiplying before dividing matters with whole numbers: 1400 / 1000 taken first would be
        // cut to 1 and lose the entries' share.
        EXPECT_EQ(weapon.CalculateCE(), base * c.permille / 1000);
    }
    weapon.rarity = 0;
    EXPECT_EQ(weapon.CalculateCE(), 0);
}

TEST_F(ItemRecordsTest, SuitPiecesDescribeTheirSuitAndOthersKeepTheBaseText) {
    // A weapon belongs to the suit when its id is in the equipments list. The first effect has a
    // single value and the second has three, so the texts below cover an effect that cannot grow
    // and one that can.
    WriteTable("EquipmentSuitConfig.json", R"([{"suitName": 3, "career": -1, "equipments": [100201, 0],
        "materialId": 0, "level1Values": [5], "level2Values": [10, 12, 15]}])");
    ASSERT_TRUE(engine::Localization::LoadTable("en", R"({"套装": "Suit", "攻防转换": "Switch",
        "攻防转换效果1": "+{0}% attack", "攻防转换效果2": "defence to attack {0}%", "重炮1描述": "A cannon."})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
    WeaponData piece;
    piece.id = 100201;
    piece.name = "步枪2";
    piece.rank = 7;
    EXPECT_EQ(piece.GetDescription(),
              "<size=20><color=yellow>Suit: Switch</color></size>\n(2)+5% attack\n(3)defence to attack 10%");
    // The upgrade text shows the present value followed by the further ones, 10 and then 10/12 in
    // colour. The first effect has no second value, so its line is the same as in the normal
    // description.
    EXPECT_EQ(piece.GetSuitUpgradeDescription(),
              "<size=20><color=yellow>Suit: Switch</color></size>\n(2)+5% attack\n"
              "(3)defence to attack 10 ➤ <color=#EEDA0A>10/12</color>%");
    // This id is in no suit, so both methods return the weapon's own description.
    WeaponData plain;
    plain.id = 100701;
    plain.name = "重炮1";
    EXPECT_EQ(plain.GetDescription(), "A cannon.");
    EXPECT_EQ(plain.GetSuitUpgradeDescription(), "A cannon.");
    engine::Localization::Reset();
}

}  // namespace
