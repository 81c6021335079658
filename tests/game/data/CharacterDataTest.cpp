/*
 * Checks how a roster member's attributes, levels, combat power, suits and equipment slots come
 * about and change. The fixture writes small config tables, installs a recorder in place of the
 * bonus rules and makes its own GameData the current one, so a test steers progress by writing to
 * that object. Computing a member's attribute sends it through the recorder, which notes the
 * values seen at each step; expected numbers are therefore worked out from the tables and the
 * pieces a test puts on. The later tests swap in another player's data through the static
 * overrides and check that these end again.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/CharacterFactory.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/AttributeBonusSources.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDataProvider.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/SystemUpgradePage.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CombatLabLevelPage.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::BattleFieldType;
using game::BigInteger;
using game::Career;
using game::CharacterData;
using game::EntryType;
using game::EquipmentSuitName;
using game::UnitAttribute;

// What a bonus rule saw when the pipeline called it.
struct Call {
    // The amounts are copied at the time of the call, because later steps go on changing the same
    // attribute.
    std::string step;
    std::uint64_t hp = 0;
    std::uint64_t physicalDef = 0;
    int rarity = 0;
    Career career{};
    // The progress each rule would read at that moment.
    int labLevel = 0;
    int careerAdditionLevel = 0;
    int careerRarityLevel = 0;
    std::size_t spaceTimeLevels = 0;
    // Empty means that no rate is overridden, which is not the same as an override of 0.
    std::optional<float> buffRate;
    std::size_t systemUpgrades = 0;
};

// Records every call of the bonus rules; the garage step adds a marker amount of hp.
class RecordingSources : public game::AttributeBonusSources {
public:
    // Chosen to make round numbers with the pipeline test: 1331 + 169 = 1500, and 1500 x 1.5 =
    // 2250.
    static constexpr std::uint64_t SYSTEM_UPGRADE_HP = 169;

    // Apart from the garage step with its marker on, the rules here leave the attribute alone, so
    // a change between two recorded calls comes from the pipeline itself.
    void ApplyCombatLab(UnitAttribute& a) const override { Record("combatLab", a); }
    void ApplyPersonality(const game::CharacterConfig&, UnitAttribute& a) const override { Record("personality", a); }
    void ApplyCarUpgrade(UnitAttribute& a) const override { Record("carUpgrade", a); }
    void ApplySpaceTimeBuff(UnitAttribute& a) const override { Record("spaceTime", a); }
    void ApplyCareerLine(const std::shared_ptr<game::CareerConfig>& career, int rarity,
                         UnitAttribute& a) const override {
        // The config must not be null, as its career is read for the record.
        Record("careerLine", a, rarity, career->career);
    }
    void ApplyCareerAddition(Career career, UnitAttribute& a) const override { Record("careerAddition", a, 0, career); }
    void ApplyCareerRarity(Career career, UnitAttribute& a) const override { Record("careerRarity", a, 0, career); }
    void ApplySystemUpgrade(UnitAttribute& a) const override {
        // Recorded before the marker is added, so the noted hp is the value the step was given.
        Record("systemUpgrade", a);
        if (addMarker) a.hp += SYSTEM_UPGRADE_HP;
    }

    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& c : calls) steps.push_back(c.step);
        return steps;
    }
    // Finds the first call of a step, so a test that computes an attribute again clears the calls
    // beforehand. A step that never ran throws instead of giving back a blank record. The
    // reference points into the vector and is not valid after the next record or clear.
    const Call& At(const std::string& step) const {
        for (const auto& c : calls)
            if (c.step == step) return c;
        throw std::out_of_range(step);
    }

    // Mutable because the rules are const methods, yet each must leave a record.
    mutable std::vector<Call> calls;
    bool addMarker = false;

private:
    // Asks the static getters for the progress at the moment of the call, so an override in force
    // shows up in the record. A null dictionary counts as size 0.
    void Record(const std::string& step, const UnitAttribute& a, int rarity = 0, Career career = {}) const {
        const auto* levels = game::SpaceTimeIncrementManager::GetCurrentLevelDict();
        const auto* upgrades = game::SystemUpgradePage::GetCurrentSystemUpgradeDict();
        // The values are positional and must keep the order of Call's fields. Both career levels
        // are read for 突击兵, whatever career the step was given.
        calls.push_back({step, a.hp, a.physicalDef, rarity, career, game::CombatLabLevelPage::GetCurrentLevel(),
                         game::CareerAdditionPage::GetCareerLevel(Career::突击兵),
                         game::CareerRarityPanel::GetCareerLevel(Career::突击兵), levels ? levels->size() : 0,
                         game::SpaceTimeIncrementManager::overrideBuffRate, upgrades ? upgrades->size() : 0});
    }
};

// Armour whose base attribute a test sets; its level is forced to 0, so its attribute is the base.
struct TestArmor : game::ArmorData {
    explicit TestArmor(UnitAttribute base, game::ArmorType armorKind = game::ArmorType::外套) {
        m_BaseAttribute = base;
        armorType = armorKind;
        // After WriteAllSuits this id belongs to suit 0; a test that wants another suit gives the
        // piece that suit's id.
        id = 200001;
        rank = 1;
        SetLevel(0);
    }
};

std::shared_ptr<game::ExclusiveData> MakeExclusive(int characterId) {
    auto gear = std::make_shared<game::ExclusiveData>();
    gear->id = 600001;
    gear->characterId = characterId;
    // Level 2 picks the second of the three values below, 0.25.
    gear->SetLevel(2);
    gear->additionValues = {0.1f, 0.25f, 0.4f};
    return gear;
}

// Gives the five amounts one value and the thirteen rates another, so a member that changes stands
// out against its neighbours.
UnitAttribute Amounts(std::uint64_t amount, int speed = 0, float rate = 0) {
    UnitAttribute a;
    a.hp = a.physicalDamage = a.energyDamage = a.physicalDef = a.energyDef = amount;
    a.speed = speed;
    a.physicalDamageAddition = a.energyDamageAddition = a.physicalDamageReduce = a.energyDamageReduce = rate;
    a.physicalPenetration = a.energyPenetration = a.cri = a.criDamage = a.dodge = a.hit = rate;
    a.damageReflection = a.hpRecover = a.parry = rate;
    return a;
}

class CharacterDataTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Career 101 has base hp 1000 and physical defence 1000; hp 60000 alone is worth 10000.
        WriteTable("CareerConfig.json", R"([
            {"career": 101, "baseCareer": 101, "baseAttribute": {"hp": 1000, "physicalDef": 1000}},
            {"career": 102, "baseCareer": 101, "baseAttribute": {"hp": 60000}},
            {"career": 103, "baseCareer": 101, "damageType": 2, "baseAttribute": {"hp": 60000, "physicalDamage": 1000}}])");
        // Rows 2003 and 1003 share career and rarity and differ in their id, so a difference in
        // combat power between them comes from the row itself. Row 2001 is the one with a title
        // and an image.
        WriteTable("CharacterConfig.json", R"([
            {"id": 2001, "rarity": 3, "career": 101, "title": "称号", "images": [1]},
            {"id": 2003, "rarity": 3, "career": 102},
            {"id": 1003, "rarity": 3, "career": 102}])");
        // Exclusive gear stores an entry as a share of this range: 1.0 is worth the full 10.
        WriteTable("ExclusiveEntryConfig.json", R"([{"entry": 8, "minValue": 0, "maxValue": 10}])");
        sources = std::make_shared<RecordingSources>();
        // The fixture keeps its own pointer to the installed recorder, to read the calls back
        // later.
        game::AttributeBonusSources::Install(sources);
        // The tests go on writing to this same object after it is loaded, and the getters see
        // those changes.
        game::GameData::LoadCurrent(own);
    }
    // The rarity is given apart from the config row, which has 3 for each character here, because
    // several rules go by the member's own rarity. Two members made from one id also share their
    // uuid.
    std::shared_ptr<CharacterData> Member(int id, int rarity) {
        auto member = std::make_shared<CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
        member->uuid = "m" + std::to_string(id);
        member->rarity = rarity;
        return member;
    }
    // The suit table: every suit for every career (2 pieces for level 1, 3 for level 2), x = 10.
    void WriteAllSuits() {
        // Suit n is made of the single piece id 200001 + n, so a piece joins a suit by its id.
        // Level 1 has one value, while level 2 has three to choose from by rank.
        std::string rows = "[";
        for (int suit = 0; suit < 20; ++suit)
            rows += (suit ? "," : "") + std::string(R"({"suitName": )") + std::to_string(suit) +
                    R"(, "career": -1, "equipments": [)" + std::to_string(200001 + suit) +
                    R"(], "level1Values": [10], "level2Values": [1, 2, 3]})";
        WriteTable("EquipmentSuitConfig.json", rows + "]");
    }

    std::shared_ptr<RecordingSources> sources;
    std::shared_ptr<game::GameData> own = std::make_shared<game::GameData>();
};

TEST_F(CharacterDataTest, ThePipelineRunsItsStepsInOrderAndTheEliteExtraLast) {
    // Rarity 11 is high enough for both the personality step, from 5, and the exclusive entries,
    // from 11, so the full chain runs.
    auto member = Member(2001, 11);
    UnitAttribute armourBase;
    armourBase.hp = 100;
    auto armour = std::make_shared<TestArmor>(armourBase);
    // Entry values are percentages: 10 multiplies the hp by 1.1.
    armour->entryDict = {{EntryType::生命值, 10}};
    member->equipments[3] = armour;
    auto gear = MakeExclusive(2001);
    gear->exclusiveEntryDict = {{EntryType::生命值, {1.0f}}};  // worth 10
    member->equipments[5] = gear;
    UnitAttribute extra;
    // Also a percentage, here a factor of 1.5 on the finished hp.
    extra.hp = 50;
    member->monsterExtraAttribute = extra;
    sources->addMarker = true;

    // This call runs the pipeline, so it must come before the recorded steps are read.
    const UnitAttribute& a = member->attribute();
    EXPECT_EQ(sources->Steps(),
              (std::vector<std::string>{"combatLab", "personality", "carUpgrade", "spaceTime", "careerLine",
                                        "careerAddition", "careerRarity", "systemUpgrade"}));
    // Before the equipment the base stands; the career line sees items, entries and exclusive gear:
    // (1000 + 100) x 1.1 x 1.1.
    EXPECT_EQ(sources->At("spaceTime").hp, 1000u);
    EXPECT_EQ(sources->At("careerLine").hp, 1331u);
    EXPECT_EQ(sources->At("careerLine").rarity, 11);
    EXPECT_EQ(sources->At("careerLine").career, Career::突击兵);
    EXPECT_EQ(sources->At("careerAddition").career, Career::突击兵);
    EXPECT_EQ(sources->At("systemUpgrade").hp, 1331u);
    // The elite extra comes after the garage: (1331 + 169) x 1.5, not 1331 x 1.5 + 169.
    EXPECT_EQ(a.hp, 2250u);
    EXPECT_EQ(&a, &member->attribute());  // one attribute object per member
}

TEST_F(CharacterDataTest, PersonalityFromRarityFiveAndExclusiveEntriesFromRarityEleven) {
    struct Case {
        int rarity;
        bool personality;
        std::uint64_t hpAtCareerLine;
    };
    // The rarities sit on both sides of the two limits: 4 and 5 for the personality, 10 and 11 for
    // the exclusive entries. The entry's worth of 10 turns 1000 into 1100.
    for (const Case& c : {Case{4, false, 1000}, Case{5, true, 1000}, Case{10, true, 1000}, Case{11, true, 1100}}) {
        // Without this, At would go on returning the record of the first rarity.
        sources->calls.clear();
        auto member = Member(2001, c.rarity);
        auto gear = MakeExclusive(2001);
        gear->exclusiveEntryDict = {{EntryType::生命值, {1.0f}}};
        member->equipments[5] = gear;
        (void)member->attribute();
        const auto steps = sources->Steps();
        EXPECT_EQ(std::find(steps.begin(), steps.end(), "personality") != steps.end(), c.personality) << c.rarity;
        // The career line is the first recorded step after the equipment, so its hp shows whether
        // the exclusive entry has counted.
        EXPECT_EQ(sources->At("careerLine").hp, c.hpAtCareerLine) << c.rarity;
    }
}

TEST_F(CharacterDataTest, EntriesAreSummedPerTypeWithSubEntriesAtHalfAndScaleOnce) {
    auto member = Member(2001, 1);
    auto first = std::make_shared<TestArmor>(UnitAttribute{});
    first->entryDict = {{EntryType::生命值, 10}};
    auto second = std::make_shared<TestArmor>(UnitAttribute{});
    second->entryDict = {{EntryType::生命值, 20}};
    member->equipments[2] = first;
    member->equipments[3] = second;
    // The sum is taken first: 10 + 20 = 30, then 1000 x 1.3.
    EXPECT_EQ(member->attribute().hp, 1300u);  // once by 1.3, not 1.1 then 1.2 (1320)

    // With the second piece's entry gone, the 10 still in the first piece's dictionary is marked
    // as a sub-entry and counts half: 1000 x 1.05. The next attribute call must pick up the change
    // without being told to refresh.
    second->entryDict.clear();
    first->subEntries = {EntryType::生命值};
    EXPECT_EQ(member->attribute().hp, 1050u);  // the sub-entry counts 5
}

TEST_F(CharacterDataTest, EachEntryTypeScalesOrAddsItsOwnMember) {
    using M = UnitAttribute;
    struct Case {
        EntryType type;
        bool scales;
        // One of the two member pointers is set and the other is null. A null pointer equals none
        // of the listed members, so the loops below then expect no change in that group.
        std::uint64_t M::*amount;
        float M::*rate;
    };
    const std::vector<Case> cases = {
        {EntryType::物理输出, true, &M::physicalDamage, nullptr},
        {EntryType::能量输出, true, &M::energyDamage, nullptr},
        {EntryType::物理防御, true, &M::physicalDef, nullptr},
        {EntryType::能量防御, true, &M::energyDef, nullptr},
        {EntryType::生命值, true, &M::hp, nullptr},
        {EntryType::物理伤害加成, false, nullptr, &M::physicalDamageAddition},
        {EntryType::能量伤害加成, false, nullptr, &M::energyDamageAddition},
        {EntryType::物理伤害减免, false, nullptr, &M::physicalDamageReduce},
        {EntryType::能量伤害减免, false, nullptr, &M::energyDamageReduce},
        {EntryType::暴击率, false, nullptr, &M::cri},
        {EntryType::闪避率, false, nullptr, &M::dodge},
        {EntryType::伤害反弹, false, nullptr, &M::damageReflection},
        {EntryType::每回合生命恢复, false, nullptr, &M::hpRecover},
        {EntryType::暴击伤害, false, nullptr, &M::criDamage},
        {EntryType::命中率, false, nullptr, &M::hit},
        {EntryType::物理穿透, false, nullptr, &M::physicalPenetration},
        {EntryType::能量穿透, false, nullptr, &M::energyPenetration},
        {EntryType::格挡, false, nullptr, &M::parry},
    };
    const std::vector<std::uint64_t M::*> amounts = {&M::hp, &M::physicalDamage, &M::energyDamage, &M::physicalDef,
                                                     &M::energyDef};
    const std::vector<float M::*> rates = {&M::physicalDamageAddition,
                                           &M::energyDamageAddition,
                                           &M::physicalDamageReduce,
                                           &M::energyDamageReduce,
                                           &M::cri,
                                           &M::dodge,
                                           &M::damageReflection,
                                           &M::hpRecover,
                                           &M::criDamage,
                                           &M::hit,
                                           &M::physicalPenetration,
                                           &M::energyPenetration,
                                           &M::parry};
    for (const Case& c : cases) {
        // A fresh attribute for each type keeps the changes from piling up. The rates start at 5
        // and not at 0 to tell adding from the other ways: 5 + 10 is 15, whereas scaling would
        // give 5.5 and replacing 10.
        UnitAttribute a = Amounts(1000, 100, 5);
        CharacterData::ApplyEquipmentEntries(a, {{c.type, 10}});
        // Only the entry's own member changes: amounts scale by 1.1, rates add 10.
        for (auto amount : amounts)
            EXPECT_EQ(a.*amount, amount == c.amount ? 1100u : 1000u) << static_cast<int>(c.type);
        for (auto rate : rates) EXPECT_FLOAT_EQ(a.*rate, rate == c.rate ? 15.0f : 5.0f) << static_cast<int>(c.type);
        EXPECT_EQ(a.speed, 100);
        // Checks the table itself: a type marked as scaling must name an amount.
        EXPECT_EQ(c.scales, c.amount != nullptr);
    }
    UnitAttribute a = Amounts(1000, 100, 5);
    CharacterData::ApplyEquipmentEntries(a, {{EntryType::速度, 15}});
    EXPECT_EQ(a.speed, 115);
    // From 100 a rise of 15 looks the same whether it is added or scaled. From 7 it does not:
    // scaling by 1.1 gives 7.7, stored as 7, while adding would give 17.
    a.speed = 7;
    CharacterData::ApplyEquipmentEntries(a, {{EntryType::速度, 10}});
    EXPECT_EQ(a.speed, 7);  // 7.7 truncated
    // A type outside the known ones is skipped without touching the attribute.
    CharacterData::ApplyEquipmentEntries(a, {{static_cast<EntryType>(99), 50}});
    EXPECT_EQ(a.speed, 7);
    EXPECT_EQ(a.hp, 1000u);
}

TEST_F(CharacterDataTest, SuitLevelOneEffectsFollowTheSuitTable) {
    WriteAllSuits();
    // The Raise kinds scale amounts by the suit's value of 10 percent, 1000 to 1100; the Add kinds
    // add it to a rate, 5 to 15.
    enum Kind {
        RaiseDef,
        RaiseDamage,
        RaiseBoth,
        AddCri,
        AddReduce,
        AddCriDamage,
        AddReflection,
        AddAddition,
        AddReduceAndAddition
    };
    const std::vector<std::pair<EquipmentSuitName, Kind>> table = {
        {EquipmentSuitName::举起盾牌, RaiseDef},
        {EquipmentSuitName::屏息凝神, AddCri},
        {EquipmentSuitName::妙手回春, RaiseDamage},
        {EquipmentSuitName::攻防转换, RaiseDef},
        {EquipmentSuitName::碎裂弹, RaiseDamage},
        {EquipmentSuitName::坚守阵型, RaiseBoth},
        {EquipmentSuitName::闪光装置, RaiseBoth},
        {EquipmentSuitName::雨中泪, RaiseBoth},
        {EquipmentSuitName::快速装弹, RaiseDamage},
        {EquipmentSuitName::冰霜之力, RaiseDef},
        {EquipmentSuitName::火焰之力, RaiseDamage},
        {EquipmentSuitName::尖刺防御, AddReduce},
        {EquipmentSuitName::第一枪, AddCriDamage},
        {EquipmentSuitName::医者自医, AddCri},
        {EquipmentSuitName::生命汲取, AddReflection},
        {EquipmentSuitName::集中火力, AddAddition},
        {EquipmentSuitName::恢复阵型, AddReduceAndAddition},
        {EquipmentSuitName::缩小装置, AddReduceAndAddition},
        {EquipmentSuitName::盗火者, AddReduceAndAddition},
        {EquipmentSuitName::破甲弹, AddAddition},
    };
    auto member = Member(2001, 1);
    for (const auto& [suit, kind] : table) {
        const int name = static_cast<int>(suit);
        UnitAttribute a = Amounts(1000, 100, 5);
        // The attribute is used again for the next call, so anything a single piece had changed
        // would also throw off the sums below.
        member->ApplyEquipmentSuitAddition(a, {{suit, 1}});  // one piece short
        EXPECT_EQ(a.physicalDef, 1000u) << name;
        EXPECT_FLOAT_EQ(a.cri, 5) << name;

        // Two pieces reach level 1 and not level 2, so just the first-level value of 10 is at
        // work.
        member->ApplyEquipmentSuitAddition(a, {{suit, 2}});
        // The physical and energy sides rise together, so one flag covers both defences and
        // another both damages.
        const bool def = kind == RaiseDef || kind == RaiseBoth, damage = kind == RaiseDamage || kind == RaiseBoth;
        EXPECT_EQ(a.physicalDef, def ? 1100u : 1000u) << name;
        EXPECT_EQ(a.energyDef, def ? 1100u : 1000u) << name;
        EXPECT_EQ(a.physicalDamage, damage ? 1100u : 1000u) << name;
        EXPECT_EQ(a.energyDamage, damage ? 1100u : 1000u) << name;
        EXPECT_EQ(a.hp, 1000u) << name;
        // Turns a yes or no into the expected rate: 5 + 10 when this suit raises it, the starting
        // 5 when it does not.
        const auto rate = [&](bool raised) { return raised ? 15.0f : 5.0f; };
        EXPECT_FLOAT_EQ(a.cri, rate(kind == AddCri)) << name;
        EXPECT_FLOAT_EQ(a.criDamage, rate(kind == AddCriDamage)) << name;
        EXPECT_FLOAT_EQ(a.damageReflection, rate(kind == AddReflection)) << name;
        const bool reduce = kind == AddReduce || kind == AddReduceAndAddition;
        const bool addition = kind == AddAddition || kind == AddReduceAndAddition;
        EXPECT_FLOAT_EQ(a.physicalDamageReduce, rate(reduce)) << name;
        EXPECT_FLOAT_EQ(a.energyDamageReduce, rate(reduce)) << name;
        EXPECT_FLOAT_EQ(a.physicalDamageAddition, rate(addition)) << name;
        EXPECT_FLOAT_EQ(a.energyDamageAddition, rate(addition)) << name;
        EXPECT_FLOAT_EQ(a.parry, 5) << name;  // level 2 needs 3 pieces
    }
}

TEST_F(CharacterDataTest, SuitLevelTwoAddsTheValueOfTheSuitRank) {
    WriteAllSuits();
    auto member = Member(2001, 1);
    // Ranks 9, 8 and 6 worn: the third best is 6, worth the first value; with a fourth piece of
    // rank 8 it is 8, worth the second.
    for (int slot : {0, 1, 2})
        member->equipments[static_cast<std::size_t>(slot)] = std::make_shared<TestArmor>(UnitAttribute{});
    member->equipments[0]->rank = 9;
    member->equipments[1]->rank = 8;
    member->equipments[2]->rank = 6;
    EXPECT_EQ(member->GetSuitRank(EquipmentSuitName::举起盾牌), 6);
    // Starting from zero, a rate checked below is exactly what the suits have added.
    UnitAttribute a;
    // The piece counts are handed in directly, while the rank that selects the value comes from
    // the pieces the member wears.
    member->ApplyEquipmentSuitAddition(a, {{EquipmentSuitName::举起盾牌, 3},
                                           {EquipmentSuitName::尖刺防御, 3},
                                           {EquipmentSuitName::破甲弹, 3},
                                           {EquipmentSuitName::碎裂弹, 3}});
    // None of the rates checked here is one that these suits raise at level 1, so a 1 can come
    // from level 2 alone.
    EXPECT_FLOAT_EQ(a.parry, 1);
    EXPECT_FLOAT_EQ(a.damageReflection, 1);
    EXPECT_FLOAT_EQ(a.energyPenetration, 1);
    EXPECT_FLOAT_EQ(a.physicalPenetration, 1);
    EXPECT_FLOAT_EQ(a.cri, 0);  // 碎裂弹 acts at level 2 only in battle

    member->equipments[3] = std::make_shared<TestArmor>(UnitAttribute{});
    member->equipments[3]->rank = 8;
    // In falling order the ranks are now 9, 8, 8 and 6, so the third best is 8.
    EXPECT_EQ(member->GetSuitRank(EquipmentSuitName::举起盾牌), 8);
    // Empty slots count as rank 0: two pieces give rank 0 for a level-2 count of 3.
    member->equipments = {};
    member->equipments[4] = std::make_shared<TestArmor>(UnitAttribute{});
    // A single piece, however high its rank, leaves the third best at 0.
    member->equipments[4]->rank = 10;
    EXPECT_EQ(member->GetSuitRank(EquipmentSuitName::举起盾牌), 0);
}

TEST_F(CharacterDataTest, WornPiecesMakeTheSuitAvailable) {
    WriteAllSuits();
    auto member = Member(2001, 1);
    for (int slot : {2, 3}) {
        auto piece = std::make_shared<TestArmor>(UnitAttribute{});
        // The id ties the piece to the suit through the table written above; the slot it is worn
        // in does not matter for that.
        piece->id = 200001 + static_cast<int>(EquipmentSuitName::碎裂弹);
        member->equipments[static_cast<std::size_t>(slot)] = piece;
    }
    // Two pieces are enough for level 1 and one short of level 2. A suit with no piece worn has no
    // level at all.
    EXPECT_EQ(member->equipmentSuitDict().at(EquipmentSuitName::碎裂弹), 2);
    EXPECT_TRUE(member->CheckSuitAvailable(EquipmentSuitName::碎裂弹, game::EquipmentSuitBuffLevel::Level1));
    EXPECT_FALSE(member->CheckSuitAvailable(EquipmentSuitName::碎裂弹, game::EquipmentSuitBuffLevel::Level2));
    EXPECT_FALSE(member->CheckSuitAvailable(EquipmentSuitName::举起盾牌, game::EquipmentSuitBuffLevel::Level1));
}

TEST_F(CharacterDataTest, TheEliteExtraSpeedCountsOnlyWholeHundreds) {
    struct Case {
        int extraSpeed;
        int speed;
    };
    // The extra speed is divided in whole numbers before it scales: 99 / 100 is 0 and leaves 80,
    // while 150 / 100 is 1 and doubles it to 160. A plain percentage would make 200 out of 150.
    for (const Case& c : {Case{0, 80}, Case{99, 80}, Case{100, 160}, Case{150, 160}, Case{200, 240}}) {
        UnitAttribute a = Amounts(1000, 80, 5);
        UnitAttribute extra;
        extra.speed = c.extraSpeed;
        extra.hp = 50;
        extra.physicalDamage = 10;
        extra.cri = 2.5f;
        CharacterData::ApplyMonsterExtraAttribute(a, extra);
        EXPECT_EQ(a.speed, c.speed) << c.extraSpeed;
        // The amounts take the extra as an ordinary percentage, 50 making 1500 and 10 making 1100,
        // while the rate is added: 5 + 2.5. Members with no extra keep their value.
        EXPECT_EQ(a.hp, 1500u);
        EXPECT_EQ(a.physicalDamage, 1100u);
        EXPECT_EQ(a.energyDamage, 1000u);
        EXPECT_FLOAT_EQ(a.cri, 7.5f);
        EXPECT_FLOAT_EQ(a.parry, 5);
    }
}

TEST_F(CharacterDataTest, CombatPowerUsesTheTableRarityAndTheRareFactor) {
    auto plain = Member(2003, 3);
    // The attribute's own combat value comes before the character's factor; the member then
    // applies 145 percent and gets 14500.
    EXPECT_EQ(plain->attribute().CalculateCE(), BigInteger(10000));
    EXPECT_EQ(plain->CalculateCE(), BigInteger(14500));
    plain->rarity = 8;  // the member's own rarity does not change the factor 145
    EXPECT_EQ(plain->CalculateCE(), BigInteger(14500));
    // The same career and rarity give 15000 here, which is a factor of 150 instead of 145.
    EXPECT_EQ(Member(1003, 3)->CalculateCE(), BigInteger(15000));
    // Speed 30 adds 10 to the hundred: 10000 x 110 x 145 / 10000.
    auto fast = Member(2003, 3);
    UnitAttribute quick;
    // The career row has no speed, so the armour's base attribute brings it in.
    quick.speed = 30;
    fast->equipments[3] = std::make_shared<TestArmor>(quick);
    EXPECT_EQ(fast->CalculateCE(), BigInteger(15950));
}

TEST_F(CharacterDataTest, AMixedDamageCareerUsesTheMixedCombatValue) {
    auto member = Member(2003, 3);
    member->ConvertCareer(Career::破冰者);
    EXPECT_EQ(member->careerConfig()->career, Career::破冰者);
    const UnitAttribute& a = member->attribute();
    // The two values have to differ, or the next check would pass whichever of them the member
    // used. Career 103 has physical damage beside its hp for this.
    EXPECT_NE(a.CalculateMixedCE(), a.CalculateCE());
    // The multiplication must come first, since 145 / 100 alone is 1 in whole numbers.
    EXPECT_EQ(member->CalculateCE(), a.CalculateMixedCE() * 145 / 100);
}

TEST_F(CharacterDataTest, ANewRowBringsItsIdRarityAndCareer) {
    // Rarity 7 differs from the row's 3, so the check after SetConfig shows that the new row has
    // replaced it.
    auto member = Member(2001, 7);
    EXPECT_EQ(member->careerConfig()->career, Career::突击兵);
    EXPECT_EQ(member->GetTitle(), "称号");
    EXPECT_FALSE(member->isUnique());
    member->SetConfig(game::CharacterFactory::FindCharacterConfig(1003));
    EXPECT_EQ(member->id, 1003);
    EXPECT_EQ(member->rarity, 3);
    EXPECT_EQ(member->careerConfig()->career, Career::突击尖兵);
    EXPECT_TRUE(member->isRare());
    EXPECT_TRUE(member->isUnique());  // its row lists no images
    // A member cannot be built without a config row.
    EXPECT_THROW(CharacterData(nullptr), std::invalid_argument);
}

TEST_F(CharacterDataTest, TopLevelAndActualLevel) {
    auto member = Member(2001, 1);
    // From 40 at rarity 1 the first three cases fit 20 levels for each step of rarity, up to 200
    // at 9. Rarity 10 then gives 240 and 11 gives 300, and 15 still has 300.
    for (auto [rarity, top] : {std::pair{1, 40}, {5, 120}, {9, 200}, {10, 240}, {11, 300}, {15, 300}}) {
        member->rarity = rarity;
        EXPECT_EQ(member->topLevel(), top) << rarity;
    }
    member->level = 37;
    EXPECT_EQ(member->actualLevel(), 37);
    EXPECT_EQ(member->GetLevelString(), "Lv.37");
    // 0 is a real override level; the value that means no override is -1.
    CharacterData::overrideLevel = 0;
    EXPECT_EQ(member->actualLevel(), 0);
    CharacterData::overrideLevel = -1;
    EXPECT_EQ(member->actualLevel(), 37);
}

TEST_F(CharacterDataTest, MembersSortByCombatPowerThenRarity) {
    // The powers are 15000 against 14500. The third member has the same power as the second,
    // because the own rarity does not enter into it, so rarity alone has to decide between those
    // two.
    auto strong = Member(1003, 3), weak = Member(2003, 3), weakRarer = Member(2003, 5);
    // A negative result puts the stronger member first in the order.
    EXPECT_LT(strong->CompareTo(*weak), 0);
    EXPECT_GT(weak->CompareTo(*strong), 0);
    EXPECT_LT(weakRarer->CompareTo(*weak), 0);
    EXPECT_EQ(weak->CompareTo(*Member(2003, 3)), 0);
}

TEST_F(CharacterDataTest, LevelUpCostsSumTheRowsBelowTheOwnLevel) {
    WriteTable("LevelUpConsumeConfig.json", R"([{"level": 1, "gold": 100, "expBook": 10},
        {"level": 2, "gold": 200, "expBook": 20}, {"level": 3, "gold": 400, "expBook": 40}])");
    auto member = Member(2001, 1);
    // A new member has paid for no level yet, so both sums are zero.
    EXPECT_EQ(member->GetLevelUpConsumed(), std::make_pair(BigInteger(0), BigInteger(0)));
    // At level 3 the rows for levels 1 and 2 have been paid: 100 + 200 gold and 10 + 20 books. The
    // row of level 3 is the price of the next step and stays out.
    member->level = 3;
    CharacterData::overrideLevel = 10;  // the own level counts, not the override
    EXPECT_EQ(member->GetLevelUpConsumed(), std::make_pair(BigInteger(300), BigInteger(30)));
}

TEST_F(CharacterDataTest, ExclusiveValueNeedsOwnGearFromRarityEleven) {
    auto member = Member(2001, 10);
    member->equipments[5] = MakeExclusive(2001);
    EXPECT_FLOAT_EQ(member->GetExclusiveValue(), 0);
    member->rarity = 11;
    EXPECT_FLOAT_EQ(member->GetExclusiveValue(), 0.25f);  // gear level 2
    // Gear made for another character gives nothing, even at a rarity that would otherwise count.
    member->equipments[5] = MakeExclusive(2002);
    EXPECT_FLOAT_EQ(member->GetExclusiveValue(), 0);
}

TEST_F(CharacterDataTest, EquipAndUnequipMoveItemsBetweenWarehouseAndSlots) {
    auto member = Member(2001, 1);
    own->characterDatas.push_back(member);
    auto first = std::make_shared<TestArmor>(UnitAttribute{});
    auto second = std::make_shared<TestArmor>(UnitAttribute{});
    game::DataBridge::AddItem(first, false);
    game::DataBridge::AddItem(second, false);
    int reports = 0;
    auto sub = game::DataBridge::itemDataNotifier.Subscribe([&](const auto&) { ++reports; });
    // Counting starts here, whether or not subscribing has already delivered a report.
    reports = 0;

    // The slots run from 0 to 5, so 6 and -1 are refused. A refused call or an empty slot moves
    // nothing and must send no report.
    EXPECT_FALSE(member->Equip(6, first));
    EXPECT_FALSE(member->Unequip(-1));
    EXPECT_FALSE(member->Unequip(3));  // empty
    EXPECT_EQ(reports, 0);

    ASSERT_TRUE(member->Equip(game::EquipmentPosition::护甲, first));
    EXPECT_EQ(first->owner.lock(), member);
    // Two pieces were stored and one is now worn.
    EXPECT_EQ(game::DataBridge::GetWarehouseUsedCapacity(game::ItemType::防具), 1);
    ASSERT_TRUE(member->Equip(3, second));  // the first goes back
    EXPECT_EQ(member->equipments[3], second);
    // The piece refers to its wearer by a weak pointer, which must be emptied when the piece goes
    // back.
    EXPECT_EQ(first->owner.lock(), nullptr);
    const auto& armours = game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::防具);
    ASSERT_EQ(armours.size(), 1u);
    EXPECT_EQ(armours[0], first);
    ASSERT_TRUE(member->Unequip(game::EquipmentPosition::护甲));
    EXPECT_EQ(member->equipments[3], nullptr);
    EXPECT_EQ(game::DataBridge::GetWarehouseUsedCapacity(game::ItemType::防具), 2);
    // One for the first piece leaving, two for the swap, as the second leaves and the first
    // returns, and one for the second coming back.
    EXPECT_EQ(reports, 4);  // each move in or out of the warehouse
}

TEST_F(CharacterDataTest, APieceWornByAnotherMemberMovesInsteadOfBeingWornTwice) {
    auto first = Member(2001, 1), second = Member(2003, 1);
    auto armour = std::make_shared<TestArmor>(UnitAttribute{});
    game::DataBridge::AddItem(armour, false);
    ASSERT_TRUE(first->Equip(3, armour));
    // No Unequip comes in between: equipping the second member has to empty the first one's slot
    // itself.
    ASSERT_TRUE(second->Equip(3, armour));
    EXPECT_EQ(first->equipments[3], nullptr);
    EXPECT_EQ(armour->owner.lock(), second);
    ASSERT_TRUE(second->Unequip(3));
    // The former wearer has nothing left to give back, so the one piece cannot enter the warehouse
    // twice.
    EXPECT_FALSE(first->Unequip(3));
    const auto& armours = game::DataBridge::GetOrCreateWarehouseItems(game::ItemType::防具);
    ASSERT_EQ(armours.size(), 1u);
    EXPECT_EQ(armours[0]->count, 1);
}

TEST_F(CharacterDataTest, BetterExclusiveGearCountsOnlyOwnGearFromRarityEleven) {
    auto member = Member(2001, 10);
    game::DataBridge::AddItem(MakeExclusive(2001), false);
    game::DataBridge::AddItem(MakeExclusive(2002), false);
    // The slot is empty and fitting gear is stored, so rarity 10 is the reason for the refusal.
    EXPECT_FALSE(member->HaveBetterEquipment(game::EquipmentPosition::专属));
    member->rarity = 11;
    EXPECT_TRUE(member->HaveBetterEquipment(game::EquipmentPosition::专属));
    // Equal gear is not better, so a filled slot needs something that really beats it.
    member->equipments[5] = MakeExclusive(2001);  // as good as the warehouse's
    EXPECT_FALSE(member->HaveBetterEquipment(game::EquipmentPosition::专属));
}

TEST_F(CharacterDataTest, BetterArmourFollowsTheCareerFilterAndPriority) {
    // Replaces the fixture's careers with one row that has the filters for armour and helmets.
    WriteTable("CareerConfig.json", R"([{"career": 101, "baseCareer": 101, "armorFilter": 1, "helmetFilter": 4}])");
    auto member = Member(2001, 1);
    auto wrongType = std::make_shared<TestArmor>(UnitAttribute{}, game::ArmorType::外套);
    // The highest rarity among the armour here, so it is the career filter that must keep this
    // piece out.
    wrongType->rarity = 5;
    game::DataBridge::AddItem(wrongType, false);
    EXPECT_FALSE(member->HaveBetterEquipment(game::EquipmentPosition::护甲));
    auto fitting = std::make_shared<TestArmor>(UnitAttribute{}, game::ArmorType::作战服);
    fitting->rarity = 2;
    game::DataBridge::AddItem(fitting, false);
    EXPECT_TRUE(member->HaveBetterEquipment(game::EquipmentPosition::护甲));  // empty slot
    auto worn = std::make_shared<TestArmor>(UnitAttribute{}, game::ArmorType::作战服);
    // The worn piece now beats the stored rarity of 2, and the stored rarity of 5 still does not
    // fit the career.
    worn->rarity = 3;
    member->equipments[3] = worn;
    EXPECT_FALSE(member->HaveBetterEquipment(game::EquipmentPosition::护甲));
    EXPECT_FALSE(member->HaveBetterEquipment(game::EquipmentPosition::头盔));  // no helmet at all
    // Another position asks every slot: the helmet slot is empty and a fitting helmet is stored.
    game::DataBridge::AddItem(std::make_shared<TestArmor>(UnitAttribute{}, game::ArmorType::轻质盔), false);
    // The armour slot has nothing better waiting, as checked above, so the answer comes from the
    // helmet.
    EXPECT_TRUE(member->HaveBetterEquipment(static_cast<game::EquipmentPosition>(-1)));
}

TEST_F(CharacterDataTest, ReadFromJsonAMemberGetsSixSlotsAndOwnsItsItems) {
    // The JSON lists just four slots, and its type name says which class of item to create.
    auto data = engine::json::FromJsonOrThrow<game::GameData>(
        R"({"characterDatas": [{"uuid": "a", "id": 2001, "equipments": [null,
            {"$type": "ArmorData", "id": 200001, "uuid": "x"}, null, null]}]})",
        game::JsonDefaults::Settings());
    ASSERT_EQ(data.characterDatas.size(), 1u);
    const auto& member = data.characterDatas[0];
    // The list is filled up to six with empty slots, so code may index any position after loading.
    EXPECT_EQ(member->equipments.size(), 6u);
    ASSERT_NE(member->equipments[1], nullptr);
    // The owner is not part of the JSON and has to be linked once the member has been read.
    EXPECT_EQ(member->equipments[1]->owner.lock(), member);
    EXPECT_EQ(member->equipments[4], nullptr);
}

TEST_F(CharacterDataTest, ACloneHasItsOwnSlotsAndAttributeButSharesTheItems) {
    auto member = Member(2001, 3);
    auto armour = std::make_shared<TestArmor>(UnitAttribute{});
    member->equipments[3] = armour;
    // Held as a reference on purpose: if the clone shared its attribute object, computing the
    // clone's values would show up here.
    const UnitAttribute& mine = member->attribute();
    const std::uint64_t hp = mine.hp;

    auto copy = member->Clone();
    EXPECT_EQ(copy->uuid, member->uuid);
    EXPECT_EQ(copy->equipments[3], armour);  // the same item record
    // Rarity, slot and extra are changed on the clone alone, and then its attribute is computed,
    // to prove that none of it reaches the original.
    copy->rarity = 12;
    copy->equipments[3].reset();
    copy->monsterExtraAttribute = Amounts(100);
    EXPECT_NE(&copy->attribute(), &mine);
    EXPECT_EQ(mine.hp, hp);
    EXPECT_EQ(member->equipments[3], armour);
}

TEST_F(CharacterDataTest, AnOverrideReplacesEveryProgressSourceUntilItEnds) {
    // Each progress value differs between the two players, so a getter that still reads the wrong
    // data shows up at once.
    own->combatLabLevel = 2;
    own->careerAdditionDict = {{Career::突击兵, 3}};
    own->careerRarityDict = {{Career::突击兵, 4}};
    auto other = std::make_shared<game::GameData>();
    other->combatLabLevel = 9;
    other->careerAdditionDict = {{Career::突击兵, 7}};
    other->careerRarityDict = {{Career::突击兵, 8}};
    other->spaceTimeIncreaseLevelDict = {{static_cast<game::SpaceTimeIncreaseNameType>(1), 5}};
    other->garageData.systemUpgradeDict = {{static_cast<game::SystemUpgradePart>(1), 2},
                                           {static_cast<game::SystemUpgradePart>(2), 2}};
    auto member = Member(2001, 3);
    member->level = 40;

    CharacterData::BeginOverrideAttribute(other.get(), BattleFieldType::主战场);
    (void)member->attribute();
    // Copied, not referenced, because the calls are cleared before the second round.
    const Call during = sources->At("combatLab");
    EXPECT_EQ(during.labLevel, 9);
    EXPECT_EQ(during.careerAdditionLevel, 7);
    EXPECT_EQ(during.careerRarityLevel, 8);
    EXPECT_EQ(during.spaceTimeLevels, 1u);
    EXPECT_EQ(during.systemUpgrades, 2u);
    EXPECT_EQ(during.buffRate, std::nullopt);
    // Compared by address: the car refit in use must not be the own player's while the override
    // lasts.
    EXPECT_NE(game::CarUpgradePanel::GetCurrentRefitData(), &own->garageData.refitData);
    EXPECT_EQ(member->actualLevel(), 40);  // another player's data keeps every member's level
    CharacterData::EndOverrideAttribute();

    sources->calls.clear();
    (void)member->attribute();
    // The own data answers again, with its own levels and its empty dictionaries.
    const Call after = sources->At("combatLab");
    EXPECT_EQ(after.labLevel, 2);
    EXPECT_EQ(after.careerAdditionLevel, 3);
    EXPECT_EQ(after.careerRarityLevel, 4);
    EXPECT_EQ(after.spaceTimeLevels, 0u);
    EXPECT_EQ(after.systemUpgrades, 0u);
    EXPECT_EQ(game::CarUpgradePanel::GetCurrentRefitData(), &own->garageData.refitData);
    EXPECT_FALSE(CharacterData::isOverridingAttribute());

    // A null source starts no override and is not logged as an error. The cast gives the null its
    // type, so that the GameData form is called.
    CharacterData::BeginOverrideAttribute(static_cast<const game::GameData*>(nullptr), BattleFieldType::主战场);
    EXPECT_FALSE(CharacterData::isOverridingAttribute());
    // Checked before the nested begin below, which does write to the log.
    EXPECT_EQ(log.ErrorCount(), 0);
    // Overrides do not nest: a second begin is a caller's fault and says so.
    CharacterData::BeginOverrideAttribute(other.get(), BattleFieldType::主战场);
    CharacterData::BeginOverrideAttribute(own.get(), BattleFieldType::主战场);
    EXPECT_TRUE(log.Contains("before the last one ended"));
    CharacterData::EndOverrideAttribute();
}

TEST_F(CharacterDataTest, TheOverrideRecordSetsTheMemberLevelAndTheFieldsBuffRate) {
    struct Case {
        BattleFieldType field;
        bool repeatMode;
        std::optional<float> rate;
    };
    // 雪狐行动 is listed twice because its rate is overridden in repeat mode alone. A rate of 0 is
    // still an override, unlike the empty value in the first two cases.
    for (const Case& c :
         {Case{BattleFieldType::主战场, false, std::nullopt}, Case{BattleFieldType::雪狐行动, false, std::nullopt},
          Case{BattleFieldType::雪狐行动, true, 0.0f}, Case{BattleFieldType::联合训练, false, 0.01f},
          Case{BattleFieldType::仲夏之火, false, 0.01f}, Case{BattleFieldType::精英悬赏, false, 0.0f},
          Case{BattleFieldType::仿生暴走, false, 0.0f}}) {
        // Set on the own data before the scope opens, since opening it settles the rate.
        own->specialEventData.repeatModeOn = c.repeatMode;
        game::AttributeOverrideData data;
        data.memberLevel = 120;
        // The scope closes at the end of each turn of the loop, so the next case does not begin
        // inside the last one.
        CharacterData::AttributeOverrideScope scope(&data, c.field);
        EXPECT_EQ(game::SpaceTimeIncrementManager::overrideBuffRate, c.rate) << static_cast<int>(c.field);
        EXPECT_EQ(Member(2001, 1)->actualLevel(), 120);
        EXPECT_EQ(game::SystemUpgradePage::overrideSystemUpgradeDict, std::nullopt);  // no garage data
    }
    // The last scope has closed by now, and its level of 120 has gone with it.
    EXPECT_EQ(CharacterData::overrideLevel, -1);
}

TEST_F(CharacterDataTest, AnExceptionInsideTheOverrideScopeEndsTheOverride) {
    auto other = std::make_shared<game::GameData>();
    other->combatLabLevel = 9;
    game::AttributeOverrideData data;
    data.combatLabLevel = 9;
    data.memberLevel = 5;
    try {
        CharacterData::AttributeOverrideScope scope(&data, BattleFieldType::联合训练);
        // Makes sure the override is in force when the exception is thrown; otherwise the checks
        // after it would prove nothing.
        EXPECT_EQ(game::CombatLabLevelPage::GetCurrentLevel(), 9);
        throw std::runtime_error("battle set-up failed");
    } catch (const std::runtime_error&) {}
    // Unwinding destroys the scope before the handler runs, so the override has ended without an
    // explicit call.
    EXPECT_FALSE(CharacterData::isOverridingAttribute());
    EXPECT_EQ(CharacterData::overrideLevel, -1);
    // The own data never had a lab level set in this test, so the getter is back at 0.
    EXPECT_EQ(game::CombatLabLevelPage::GetCurrentLevel(), 0);
    EXPECT_EQ(game::SpaceTimeIncrementManager::overrideBuffRate, std::nullopt);
}

}  // namespace
