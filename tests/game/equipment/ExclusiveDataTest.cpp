/*
 * Checks how exclusive gear turns experience and rarity into a level, the level into a bonus
 * value, and that value into text, and how an entry row shows an old value with its gain. The
 * fixture writes a small level table and an English translation table, then resets one gear record
 * for each test. Most steps build on the level, which comes from the table unless SetLevel forces
 * it. The row test uses the translations but neither the gear nor the level table.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ExclusiveEntryItem.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using namespace game;

class ExclusiveDataTest : public testsupport::TableTest {
protected:
    // The base set-up comes first, since the table is written through it. The three columns of
    // expNeeded belong to rarities 3, 4 and 5, and each number is the cost of leaving that level,
    // not a running total.
    void SetUp() override {
        TableTest::SetUp();
        WriteTable("ExclusiveLevelUpConfig.json", R"([
            {"level": 1, "expNeeded": [20, 30, 45]},
            {"level": 2, "expNeeded": [40, 60, 90]},
            {"level": 3, "expNeeded": [60, 0, 135]},
            {"level": 4, "expNeeded": [80, 120, 180]}])");
        ASSERT_TRUE(engine::Localization::LoadTable(
            "en", R"({"专属之刃效果": "strength +{0}%", "暴击率": "Critical rate"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
        gear.name = "专属之刃";
        gear.rarity = 5;
        gear.additionValues = {5, 6.5f, 7, 8, 10};
    }
    // Localization is static, so the English table would reach later tests if it were not reset
    // here.
    void TearDown() override {
        engine::Localization::Reset();
        TableTest::TearDown();
    }
    ExclusiveData gear;
};

// The cap is twice the rarity from 3 to 5 (4 gives 8) and 6 for the rest, whether below or above
// that range.
TEST_F(ExclusiveDataTest, MaxLevelFollowsRarityAndOtherRaritiesCapAtSix) {
    for (auto [rarity, cap] : {std::pair{3, 6}, {4, 8}, {5, 10}, {2, 6}, {6, 6}, {0, 6}}) {
        gear.rarity = rarity;
        EXPECT_EQ(gear.maxLevel(), cap) << rarity;
    }
    EXPECT_EQ(gear.type(), ItemType::专属);
}

TEST_F(ExclusiveDataTest, LevelFollowsExperienceByRarityUnlessForced) {
    struct Case {
        int rarity, exp, level;
    };
    // Costs add up: at rarity 5, 45 reaches level 2 and 45 + 90 = 135 reaches level 3. The last
    // row is the ceiling, so 100000 stays at 4. Rarity 1 reads the column of 3 and rarity 9 that
    // of 5.
    const Case cases[] = {
        {5, 0, 1},     {5, 44, 1},   {5, 45, 2},  {5, 134, 2}, {5, 135, 3}, {5, 100000, 4},
        {4, 90, 3},    {4, 100000, 3},  // the zero requirement ends rarity 4 at level 3
        {3, 59, 2},    {3, 60, 3},   {1, 60, 3},  {9, 45, 2},  // rarities outside 3 to 5 are clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rarity << " " << c.exp);
        gear.rarity = c.rarity;
        gear.exp = c.exp;
        EXPECT_EQ(gear.level(), c.level);
    }
    // A forced level is not held to the table, which ends at 4.
    gear.SetLevel(7);
    EXPECT_EQ(gear.level(), 7);
    EquipmentDataBase& base = gear;
    EXPECT_EQ(base.level(), 7);  // every equipment view reads the gear's own level
    // -1 lifts the force. The last case left rarity 9 and 45 experience, which gives level 2
    // again.
    base.SetLevel(-1);
    EXPECT_EQ(gear.level(), 2);  // back to the experience
}

TEST_F(ExclusiveDataTest, AdditionValuesAreReadOnlyWithinTheList) {
    gear.exp = 0;
    // 0 asks for the current level, and n reads entry n - 1 of the five values: 2 gives 6.5 and 5
    // gives 10.
    EXPECT_EQ(gear.GetAdditionValue(0), 5.0f);  // level 1
    EXPECT_EQ(gear.GetAdditionValue(2), 6.5f);
    EXPECT_EQ(gear.GetAdditionValue(5), 10.0f);
    EXPECT_EQ(gear.GetAdditionValue(6), 0.0f);
    EXPECT_EQ(gear.GetAdditionValue(-1), 0.0f);
    // Forced levels outside 1 to 5 give 0. -5 does not lift the force as -1 does, or level 1 would
    // return 5.
    for (int forced : {0, 6, 12, -5}) {
        gear.SetLevel(forced);
        EXPECT_EQ(gear.GetAdditionValue(0), 0.0f) << forced;
    }
}

TEST_F(ExclusiveDataTest, TextsFillTheGearsEffectTerm) {
    gear.exp = 45;  // level 2
    EXPECT_EQ(gear.GetBuffDescription(0), "strength +6.5%");
    EXPECT_EQ(gear.GetBuffDescription(4), "strength +8%");
    // The text shows the current value, then the value of the level asked for. Past the list
    // either side becomes 0, as with 9 here and the forced level 11 below.
    EXPECT_EQ(gear.GetUpgradeDescription(3), "strength +6.5<color=#EECE0C>➤7</color>%");
    EXPECT_EQ(gear.GetUpgradeDescription(9), "strength +6.5<color=#EECE0C>➤0</color>%");
    gear.SetLevel(11);
    EXPECT_EQ(gear.GetUpgradeDescription(5), "strength +0<color=#EECE0C>➤10</color>%");
}

struct EntryCase {
    float oldVal, newVal;
    bool tips;
    const char* value;  // nullptr: hidden
    const char* gain;
};

TEST_F(ExclusiveDataTest, EntryRowsShowTheOldValueAndTheGainOnlyAboveZero) {
    // One row serves all cases, so labels hidden by one case must be shown again by the next.
    ExclusiveEntryItem* row = ExclusiveEntryItem::Make(nullptr);
    const EntryCase cases[] = {
        {0, 2.5f, true, nullptr, "+2.50%"},
        {1.25f, 3.5f, false, "+1.25%", "+2.25%"},
        {4, 4, true, "+4.00%", nullptr},
        {4, 3, false, "+4.00%", nullptr},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldVal << " " << c.newVal);
        // Puts the row into its new-entry state first, so SetData has to undo that state each
        // time.
        row->SetNewEntry();
        // The gain is new minus old: 3.5 - 1.25 = 2.25. It is hidden at zero or below, while the
        // tips follow the flag alone, as the case 4 to 4 shows.
        row->SetData(EntryType::暴击率, c.oldVal, c.newVal, c.tips);
        EXPECT_TRUE(row->m_EntryRoot->ActiveSelf());
        EXPECT_FALSE(row->m_NewEntryTips->ActiveSelf());
        EXPECT_EQ(row->m_EntryLabel->GetText(), "Critical rate");
        EXPECT_EQ(row->m_ValueLabel->GetGameObject()->ActiveSelf(), c.value != nullptr);
        if (c.value) {
            EXPECT_EQ(row->m_ValueLabel->GetText(), c.value);
        }
        EXPECT_EQ(row->m_UpgradedValueLabel->GetGameObject()->ActiveSelf(), c.gain != nullptr);
        if (c.gain) {
            EXPECT_EQ(row->m_UpgradedValueLabel->GetText(), c.gain);
        }
        EXPECT_EQ(row->m_UpgradeTips->ActiveSelf(), c.tips);
    }
    row->SetNewEntry();
    EXPECT_FALSE(row->m_EntryRoot->ActiveSelf());
    EXPECT_TRUE(row->m_NewEntryTips->ActiveSelf());
}

}  // namespace
