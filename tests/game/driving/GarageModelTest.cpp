// The garage's static model over tables a test writes: car rows, car levels, the owned cars' bonus,
// performance records, the red dots and the system parts' formula.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/driving/garage/SystemUpgradePage.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {

using game::CarAddition;
using game::CarRefitPage;
using game::CarUpgradePanel;
using game::SystemUpgradePage;
using game::SystemUpgradePart;
using game::UnitAttribute;

// Car 0 rarity 3 with 333 hp at level 1; car 4 rarity 4; cars 5 and 6 rarity 5 and 6.
constexpr const char* GARAGE_MODEL_CARS = R"([
  {"id": 0, "name": "巡逻车", "rarity": 3, "initPerformanceData": {"hp": 5, "speed": 120, "acceleration": 110, "controllability": 105}},
  {"id": 3, "name": "c3", "rarity": 3, "skill": 0, "addition": 1, "additionParam": 5},
  {"id": 4, "name": "c4", "rarity": 4, "skill": -1, "addition": 1, "additionParam": 7,
   "initPerformanceData": {"hp": 4, "speed": 130, "acceleration": 100, "controllability": 100}},
  {"id": 5, "name": "c5", "rarity": 5, "skill": 2, "addition": 3, "additionParam": 2},
  {"id": 6, "name": "c6", "rarity": 6, "skill": 3, "addition": -1}
])";
// exp is what a level costs to complete, not a running total: level 2 starts at 10, level 3 at 10
// + 20 = 30, and the last bar is full at 60.
constexpr const char* GARAGE_MODEL_LEVELS = R"([
  {"level": 1, "hp": 333, "physicalDamage": 10, "energyDamage": 11, "physicalDef": 12, "energyDef": 13, "exp": 10},
  {"level": 2, "hp": 1000, "physicalDamage": 20, "energyDamage": 21, "physicalDef": 22, "energyDef": 23, "exp": 20},
  {"level": 3, "hp": 2000, "physicalDamage": 30, "energyDamage": 31, "physicalDef": 32, "energyDef": 33, "exp": 30}
])";

// Writes the car and level tables, then starts each test with an empty garage. The tests change
// that garage through Refit() and read the results from the static functions of the garage pages.
class GarageModelTest : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        WriteTable("CarConfig.json", GARAGE_MODEL_CARS);
        WriteTable("CarUpgradeConfig.json", GARAGE_MODEL_LEVELS);
        game::GameData::LoadCurrent(std::make_shared<game::GameData>());
    }
    // Refers into the current game data, so it must be fetched again after another LoadCurrent.
    static game::CarRefitData& Refit() { return game::GameData::current->garageData.refitData; }
    // Applied to a fresh attribute set, so the result is the cars' bonus alone.
    static UnitAttribute CarBonus() {
        UnitAttribute a;
        CarUpgradePanel::ApplyAttributeAddition(a);
        return a;
    }
    static std::string Tr(const std::string& key) { return game::StringExtensions::Translate(key); }
};

TEST_F(GarageModelTest, RowsGiveRatesDescriptionsAndTheFirstRowForAnUnknownId) {
    struct Case {
        int id;
        float rate;
    };
    // The rate follows rarity: 3 gives 1, 4 gives 1.2, and both 5 and 6 give 2.
    for (const Case c : {Case{3, 1.0f}, Case{4, 1.2f}, Case{5, 2.0f}, Case{6, 2.0f}})
        EXPECT_EQ(CarRefitPage::FindCarConfig(c.id)->attributeRate(), c.rate) << c.id;
    // A skill of -1 means none. Other skills count from 0 while their text keys count from 1, so
    // skill 0 reads key 1 and skill 2 reads key 3.
    EXPECT_EQ(CarRefitPage::FindCarConfig(4)->GetSkillDescription(), Tr("无"));
    EXPECT_EQ(CarRefitPage::FindCarConfig(3)->GetSkillDescription(), Tr("车辆特殊能力1"));
    EXPECT_EQ(CarRefitPage::FindCarConfig(5)->GetSkillDescription(), Tr("车辆特殊能力3"));
    EXPECT_EQ(CarRefitPage::FindCarConfig(6)->GetAdditionDescription(), Tr("无"));
    EXPECT_EQ(CarRefitPage::FindCarConfig(4)->GetAdditionDescription(),
              game::StringExtensions::TranslateFormat("金币收入", 7));
    // Until here the key had no test text of its own; with this table the row's additionParam, 7,
    // fills the placeholder.
    engine::Localization::LoadTable(engine::Localization::CurrentLanguage(), R"({"金币收入": "金币收入+{0}%"})");
    EXPECT_EQ(CarRefitPage::FindCarConfig(4)->GetAdditionDescription(), "金币收入+7%");
    EXPECT_EQ(CarRefitPage::FindCarConfig(4)->iconPath(), "Icon_c4");
    // An unknown id gives the first row, car 0, and not null.
    EXPECT_EQ(CarRefitPage::FindCarConfig(99)->id, 0);
    EXPECT_EQ(CarRefitPage::carConfigs().size(), 5u);
}

TEST_F(GarageModelTest, ExperienceGivesLevelsBarsAndTheCap) {
    struct Case {
        int exp;
        bool preview;
        int level, require, remainder;
    };
    // Without preview, reaching a threshold opens the next bar: 10 exp is level 2 with 0/20. With
    // preview the level is the same but the bar just filled is shown, 10/10. In the middle of a
    // bar, 35 - 10 - 20 leaves 5/30. Negative exp counts as 0, and anything past 60 stays at
    // 30/30.
    for (const Case c : {Case{0, false, 1, 10, 0}, Case{-5, false, 1, 10, 0}, Case{9, false, 1, 10, 9},
                         Case{10, false, 2, 20, 0}, Case{10, true, 2, 10, 10}, Case{35, false, 3, 30, 5},
                         Case{30, true, 3, 20, 20}, Case{59, false, 3, 30, 29}, Case{60, false, 3, 30, 30},
                         Case{65, false, 3, 30, 30}, Case{65, true, 3, 30, 30}}) {
        // Seeded with -1, a value no case expects, so an output left unwritten fails the check.
        int require = -1, remainder = -1;
        EXPECT_EQ(CarUpgradePanel::CalculateCarLevelByExp(c.exp, require, remainder, c.preview), c.level)
            << c.exp << " " << c.preview;
        EXPECT_EQ(require, c.require) << c.exp << " " << c.preview;
        EXPECT_EQ(remainder, c.remainder) << c.exp << " " << c.preview;
    }
    EXPECT_EQ(CarUpgradePanel::GetCarLevel(4), 1);
    // 30 is exactly 10 + 20, the start of level 3. Without an entry the car was level 1.
    Refit().expDict[4] = 30;
    EXPECT_EQ(CarUpgradePanel::GetCarLevel(4), 3);
    // The cap is 20 levels plus 20 for each promotion, and does not depend on the three rows of
    // the test table.
    EXPECT_EQ(CarUpgradePanel::GetCarMaxLevel(4), 20);
    Refit().promoteDict[4] = 1;
    EXPECT_EQ(CarUpgradePanel::GetCarMaxLevel(4), 40);
    Refit().promoteDict[4] = 2;
    EXPECT_EQ(CarUpgradePanel::GetCarMaxLevel(4), 60);
    // Levels outside the table are clamped to its ends: 0 gives the first row and 50 the last.
    EXPECT_EQ(CarUpgradePanel::FindCarUpgradeConfig(0)->level, 1);
    EXPECT_EQ(CarUpgradePanel::FindCarUpgradeConfig(2)->level, 2);
    EXPECT_EQ(CarUpgradePanel::FindCarUpgradeConfig(50)->level, 3);
}

TEST_F(GarageModelTest, OwnedCarsAddTheirLevelRowTimesTheirRate) {
    // Car 0 alone: its level-1 row once, and no addition at all.
    const UnitAttribute alone = CarBonus();
    // Car 0 counts although the collection is empty.
    EXPECT_EQ(alone.hp, 333u);
    EXPECT_EQ(alone.physicalDamage, 10u);
    EXPECT_EQ(alone.energyDef, 13u);
    for (CarAddition a : {CarAddition::自动推进速度加成, CarAddition::金币收入, CarAddition::训练书收入,
                          CarAddition::深度净化等级, CarAddition::时空战车等级})
        EXPECT_EQ(CarRefitPage::GetAdditionValue(a), 0);

    Refit().collection = {4};  // rarity 4: 333 x 1.2 = 399.6
    UnitAttribute withFour = CarBonus();
    // The product is cut to a whole number, so 399.6 adds 399 and not 400.
    EXPECT_EQ(withFour.hp - alone.hp, 399u);
    EXPECT_EQ(withFour.physicalDamage - alone.physicalDamage, 12u);  // 10 x 1.2
    EXPECT_EQ(withFour.energyDamage - alone.energyDamage, 13u);      // 11 x 1.2 = 13.2
    EXPECT_EQ(withFour.energyDef - alone.energyDef, 15u);            // 13 x 1.2 = 15.6

    Refit().collection = {4, 5, 3};
    Refit().expDict[5] = 10;  // level 2, rate 2
    const UnitAttribute all = CarBonus();
    // In order: car 0, car 4 at 333 x 1.2, car 5 at level 2 with 1000 x 2, and car 3 at 333 x 1.
    // Each car is truncated before the sum.
    EXPECT_EQ(all.hp, 333u + 399u + 2000u + 333u);
    // Cars of the same addition kind are summed: 7 from car 4 and 5 from car 3. Car 5 has another
    // kind, checked next.
    EXPECT_EQ(CarRefitPage::GetAdditionValue(CarAddition::金币收入), 12);
    EXPECT_EQ(CarRefitPage::GetAdditionValue(CarAddition::深度净化等级), 2);
    EXPECT_EQ(CarRefitPage::GetAdditionValue(CarAddition::时空战车等级), 0);
}

TEST_F(GarageModelTest, AnOverrideReadsTheOtherGarageButAdditionsStayOwn) {
    Refit().collection = {3};
    game::AttributeOverrideData other;
    // garageData is optional in the override, so it has to be created before its fields are
    // filled.
    other.garageData.emplace();
    other.garageData->refitData.collection = {6};
    other.garageData->refitData.expDict = {{0, 10}, {6, 30}};
    other.garageData->refitData.performanceDict[6] = {9, 150, 150, 150};
    // The override is given a pointer to `other`, which therefore has to live until
    // EndOverrideAttribute.
    game::CharacterData::BeginOverrideAttribute(&other, game::BattleFieldType::主战场);
    const UnitAttribute bonus = CarBonus();
    EXPECT_EQ(bonus.hp, 1000u + 4000u);  // car 0 at level 2, car 6 at level 3 times 2
    EXPECT_EQ(CarUpgradePanel::GetCarLevel(0), 2);
    EXPECT_EQ(game::CarPerformancePanel::GetPerformanceData(6).hp, 9);
    EXPECT_EQ(CarRefitPage::GetAdditionValue(CarAddition::金币收入), 5);  // the player's own car 3
    game::CharacterData::EndOverrideAttribute();
    // With the override gone, the player's own garage counts again: car 0 and car 3, both at level
    // 1 with rate 1.
    EXPECT_EQ(CarBonus().hp, 333u + 333u);
    EXPECT_EQ(CarUpgradePanel::GetCarLevel(0), 1);
}

TEST_F(GarageModelTest, PerformanceIsTheStoredRecordElseTheDefaultElseTheRow) {
    using game::CarPerformancePanel;
    // Until the default car is restored, car 0 reports the reduced default of 3 hp and 100s,
    // although its table row says 5 and 120.
    const game::CarPerformanceData& first = CarPerformancePanel::GetPerformanceData(0);
    EXPECT_EQ(first.hp, 3);
    EXPECT_EQ(first.speed, 100);
    EXPECT_EQ(first.acceleration, 100);
    EXPECT_EQ(first.controllability, 100);
    Refit().isDefaultCarRestored = true;
    EXPECT_EQ(CarPerformancePanel::GetPerformanceData(0).hp, 5);
    EXPECT_EQ(CarPerformancePanel::GetPerformanceData(0).speed, 120);
    // Car 4 has no stored record yet, so its table row answers.
    EXPECT_EQ(CarPerformancePanel::GetPerformanceData(4).speed, 130);
    Refit().performanceDict[4] = {6, 140, 101, 102};
    game::CarPerformanceData& stored = CarPerformancePanel::GetPerformanceData(4);
    // The stored record itself is returned, not a copy, so a write through the reference changes
    // the game data, as the next lines show.
    EXPECT_EQ(&stored, &Refit().performanceDict[4]);
    stored.speed = 150;
    EXPECT_EQ(Refit().performanceDict[4].speed, 150);
    // Each hp point weighs 20 and the rest count once: 120 + 150 + 101 + 102 = 473, with the speed
    // just changed.
    EXPECT_EQ(stored.CalculatePoint(), 6 * 20 + 150 + 101 + 102);
}

TEST_F(GarageModelTest, TheRedDotWaitsForTheUnlockThenTheRefitPageThenFinishedProjects) {
    using game::GaragePanel;
    // Fixes the clock, so that the finish times below can lie exactly on and one second after the
    // present.
    SetWallClock(1'800'000'000);
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::地表探测, 4, 1}});
    game::GameData::current->topChapter = 3;
    EXPECT_TRUE(Refit().isNewFeature);
    // The new feature flag is already set, but chapter 3 lies before the unlock at chapter 4, so
    // no dot shows.
    EXPECT_FALSE(GaragePanel::CheckRedDot());
    game::GameData::current->topChapter = 5;
    EXPECT_TRUE(GaragePanel::CheckRedDot());
    Refit().isNewFeature = false;
    EXPECT_FALSE(GaragePanel::CheckRedDot());
    // The same instant as the wall clock above, in milliseconds and with an offset of 480 minutes.
    const auto now = engine::text::DateTime::FromUnixMilliseconds(1'800'000'000'000LL, 480);
    Refit().coreRDInfoDict[1] = {game::CoreRDType::中级研发, now + engine::text::TimeSpan::FromSeconds(1)};
    EXPECT_FALSE(GaragePanel::CheckRedDot());
    // A project ending exactly now counts as finished, while the one ending a second later did not
    // raise the dot.
    Refit().coreRDInfoDict[2] = {game::CoreRDType::初级研发, now};
    EXPECT_TRUE(game::CoreRDPanel::CheckRedDot());
    EXPECT_TRUE(GaragePanel::CheckRedDot());
}

// ---- system parts

std::map<SystemUpgradePart, int> GarageModelLevels(int a, int b, int c, int d) {
    return {{SystemUpgradePart::车身, a}, {SystemUpgradePart::动力系统, b}, {SystemUpgradePart::悬架系统, c},
            {SystemUpgradePart::辅助系统, d}};
}

// Equal amounts in all five attributes make a gain easy to read: on 1000, 0.1 % is 1.
UnitAttribute GarageModelAmounts(std::uint64_t amount) {
    UnitAttribute a;
    a.hp = a.physicalDamage = a.energyDamage = a.physicalDef = a.energyDef = amount;
    return a;
}

TEST_F(GarageModelTest, PartsRaiseTheirAttributeAndAllLevelsTheLifePoints) {
    struct Case {
        int level;
        std::uint64_t gain;  // on 1000
    };
    // Each level gives 0.1 % and each full 20 levels a further 1 %. On 1000, level 19 gives 19,
    // level 20 gives 20 + 10 = 30, level 59 gives 59 + 20 = 79 and level 100 gives 100 + 50 = 150.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{19, 19}, Case{20, 30}, Case{40, 60}, Case{59, 79},
                         Case{60, 90}, Case{100, 150}}) {
        // Only one part is listed; absent parts count as level 0, which is why physicalDamage
        // stays at 1000.
        game::GameData::current->garageData.systemUpgradeDict = {{SystemUpgradePart::动力系统, c.level}};
        UnitAttribute a = GarageModelAmounts(1000);
        SystemUpgradePage::ApplyAttributeAddition(a);
        EXPECT_EQ(a.energyDamage, 1000 + c.gain) << c.level;
        EXPECT_EQ(a.physicalDamage, 1000u) << c.level;
        EXPECT_EQ(a.hp, 1000 + c.level) << c.level;  // 0.1 % a level
    }
    game::GameData::current->garageData.systemUpgradeDict = GarageModelLevels(59, 20, 1, 100);
    UnitAttribute a = GarageModelAmounts(1000);
    SystemUpgradePage::ApplyAttributeAddition(a);
    // Each part raises its own attribute, in the order of the helper's arguments: 59, 20, 1 and
    // 100 levels give 79, 30, 1 and 150. Life points take only the 0.1 % for each level of the
    // sum, with no extra per 20.
    EXPECT_EQ(a.physicalDamage, 1079u);
    EXPECT_EQ(a.energyDamage, 1030u);
    EXPECT_EQ(a.physicalDef, 1001u);
    EXPECT_EQ(a.energyDef, 1150u);
    EXPECT_EQ(a.hp, 1180u);  // 180 levels: 18 %

    game::GameData::current->garageData.systemUpgradeDict = GarageModelLevels(20, 0, 0, 0);  // 3 %
    UnitAttribute small = GarageModelAmounts(5);
    SystemUpgradePage::ApplyAttributeAddition(small);
    EXPECT_EQ(small.physicalDamage, 5u);  // 0.15 truncated
    // With all parts at 0 the values pass through unchanged.
    game::GameData::current->garageData.systemUpgradeDict = GarageModelLevels(0, 0, 0, 0);
    UnitAttribute same = GarageModelAmounts(12345);
    SystemUpgradePage::ApplyAttributeAddition(same);
    EXPECT_EQ(same.hp, 12345u);
    EXPECT_EQ(same.energyDef, 12345u);
}

TEST_F(GarageModelTest, AnOverrideUsesTheOtherPlayersPartLevels) {
    game::GameData::current->garageData.systemUpgradeDict = GarageModelLevels(0, 0, 0, 0);
    game::AttributeOverrideData other;
    other.garageData.emplace();
    other.garageData->systemUpgradeDict = GarageModelLevels(40, 0, 0, 0);
    game::CharacterData::BeginOverrideAttribute(&other, game::BattleFieldType::主战场);
    UnitAttribute a = GarageModelAmounts(1000);
    SystemUpgradePage::ApplyAttributeAddition(a);
    // Ended before the checks, so the second calculation below reads the player's own levels,
    // which are all 0.
    game::CharacterData::EndOverrideAttribute();
    // 40 levels of the other player's first part: 4 % and two steps of 1 % make 60, while life
    // points get 40 x 0.1 %.
    EXPECT_EQ(a.physicalDamage, 1060u);
    EXPECT_EQ(a.hp, 1040u);
    UnitAttribute own = GarageModelAmounts(1000);
    SystemUpgradePage::ApplyAttributeAddition(own);
    EXPECT_EQ(own.physicalDamage, 1000u);
}

}  // namespace
