/*
 * Checks the rules of an equipment suit: how many pieces each level needs, which tier and value a
 * rank gives, and how the effect texts read. The rule tests work on configurations built in memory
 * by Suit(). The text tests add a one-row table and an English translation, then ask for the texts
 * of loose pieces or of pieces worn by a made-up member. The two groups meet in the same numbers:
 * the tiers start at ranks 6, 8 and 10, and they decide which values a text shows or lights.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using namespace game;
using Level = EquipmentSuitBuffLevel;
using Rank = EquipmentSuitBuffRank;

// Level 1 has a single value whatever the rank, while level 2 has one value for each tier from
// Rank1 to Rank3. The second place of equipments is the secondary weapon, and 0 there means none.
EquipmentSuitConfig Suit(int career, std::vector<int> equipments) {
    EquipmentSuitConfig suit;
    suit.suitName = EquipmentSuitName::攻防转换;
    suit.career = static_cast<Career>(career);
    suit.equipments = std::move(equipments);
    suit.level1Values = {5.5f};
    suit.level2Values = {8.4f, 10.25f, 12.75f};
    return suit;
}

TEST(EquipmentSuitRules, RequiredPiecesFollowCareerAndSecondaryWeapon) {
    struct Case {
        int career;
        std::vector<int> equipments;
        int level1, level2;
    };
    // A career's own suit needs 3 and 5 pieces, or 2 and 4 without a secondary weapon. A suit for
    // every career, -1, needs 2 and 3 whether or not the second place is filled.
    const Case cases[] = {
        {-1, {100101, 100201, 200101}, 2, 3},
        {-1, {100101, 0, 200101}, 2, 3},
        {101, {100101, 100201, 200101, 300101, 400101}, 3, 5},
        {101, {100101, 0, 200101, 300101, 400101}, 2, 4},
        {301, {100101}, 2, 4},  // a row without a secondary place has no secondary piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.career);
        const EquipmentSuitConfig suit = Suit(c.career, c.equipments);
        EXPECT_EQ(suit.GetRequiredEquipmentCount(Level::Level1), c.level1);
        EXPECT_EQ(suit.GetRequiredEquipmentCount(Level::Level2), c.level2);
    }
}

TEST(EquipmentSuitRules, RanksMapToTiersAndValues) {
    const EquipmentSuitConfig suit = Suit(-1, {100101});
    struct Case {
        int rank;
        Rank tier;
        float value;
    };
    // Both edges of each tier are covered: 5 still gives nothing, 6 and 7 give the first value, 8
    // and 9 the second, and 10 or more the third. Negative ranks count as the lowest tier.
    const Case cases[] = {{-3, Rank::Rank0, 0},       {0, Rank::Rank0, 0},       {5, Rank::Rank0, 0},
                          {6, Rank::Rank1, 8.4f},     {7, Rank::Rank1, 8.4f},    {8, Rank::Rank2, 10.25f},
                          {9, Rank::Rank2, 10.25f},   {10, Rank::Rank3, 12.75f}, {15, Rank::Rank3, 12.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(EquipmentSuitConfig::CheckSuitBuffRank(c.rank), c.tier);
        EXPECT_EQ(suit.GetSuitValueByRank(c.rank), c.value);
    }
    EquipmentSuitConfig shortRow = suit;
    // Rank 10 asks for the third value, which this row lacks, so the result is 0 and not the last
    // value present. Rank 6 still finds the first.
    shortRow.level2Values = {8.4f};
    EXPECT_EQ(shortRow.GetSuitValueByRank(10), 0.0f);  // never past the list
    EXPECT_EQ(shortRow.GetSuitValueByRank(6), 8.4f);
}

class EquipmentSuitTexts : public testsupport::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        WriteTable("EquipmentSuitConfig.json", R"([{"suitName": 3, "career": -1,
            "equipments": [100101, 0, 200101, 300101], "level1Values": [5.5], "level2Values": [8.4, 10.25, 12.75]}])");
        // The keys are the suit's name followed by 效果1 or 效果2, so they must match the name set in
        // Suit(). The values replace {0}, and the percent sign belongs to the translation.
        ASSERT_TRUE(engine::Localization::LoadTable(
            "en", R"({"攻防转换效果1": "attack +{0}%", "攻防转换效果2": "switch {0}%"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("en"));
        suit = Suit(-1, {100101, 0, 200101, 300101});
    }
    void TearDown() override {
        // The language and its table are global, so they are cleared here to keep them from
        // reaching other tests.
        engine::Localization::Reset();
        TableTest::TearDown();
    }
    static std::shared_ptr<WeaponData> Piece(int id, int rank) {
        auto piece = std::make_shared<WeaponData>();
        piece->id = id;
        piece->rank = rank;
        return piece;
    }
    // A member wearing suit pieces of these ranks (suit ids in order) and nothing else.
    std::shared_ptr<CharacterData> Wearer(const std::vector<int>& ranks) {
        // Takes at most three ranks, one for each id below; the 0 of the suit's list is skipped.
        auto member = std::make_shared<CharacterData>();
        const int ids[] = {100101, 200101, 300101};
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            member->equipments[i] = Piece(ids[i], ranks[i]);
            // GetBuffDescription receives only the piece, so this link is what leads it to the
            // wearer. Pieces without an owner get the plain texts.
            member->equipments[i]->owner = member;
        }
        return member;
    }
    EquipmentSuitConfig suit;
};

TEST_F(EquipmentSuitTexts, CompleteTextsShowEveryTier) {
    EXPECT_EQ(suit.GetCompleteDescription(Level::Level1), "attack +5.5%");
    EXPECT_EQ(suit.GetCompleteDescription(Level::Level2), "switch 8.4/10.25/12.75%");
}

TEST_F(EquipmentSuitTexts, UpgradeTextsPreviewTheNextTier) {
    struct Case {
        int rank;
        const char* text;
    };
    // A preview appears only where one more rank crosses into a new tier: 7 to 8 and 9 to 10. From
    // 8 to 9 the tier stays the same, and from 10 on there is none higher. Rank 1 is below the
    // first tier but still shows the first value.
    const Case cases[] = {
        {11, "switch 8.4/10.25/12.75%"},
        {10, "switch 8.4/10.25/12.75%"},
        {9, "switch 8.4/10.25 ➤ <color=#EEDA0A>8.4/10.25/12.75</color>%"},
        {8, "switch 8.4/10.25%"},
        {7, "switch 8.4 ➤ <color=#EEDA0A>8.4/10.25</color>%"},
        {6, "switch 8.4%"},
        {1, "switch 8.4%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        auto piece = Piece(100101, c.rank);
        EXPECT_EQ(suit.GetUpgradeDescription(Level::Level2, *piece), c.text);
        EXPECT_EQ(suit.GetUpgradeDescription(Level::Level1, *piece), "attack +5.5%");
    }
}

TEST_F(EquipmentSuitTexts, WarehousePiecesShowPlainTexts) {
    const std::pair<int, const char*> cases[] = {
        {10, "switch 8.4/10.25/12.75%"}, {9, "switch 8.4/10.25%"}, {8, "switch 8.4/10.25%"}, {7, "switch 8.4%"}};
    for (const auto& [rank, text] : cases) {
        SCOPED_TRACE(rank);
        auto piece = Piece(100101, rank);
        EXPECT_EQ(suit.GetBuffDescription(Level::Level2, *piece), text);
        EXPECT_EQ(suit.GetBuffDescription(Level::Level1, *piece), "attack +5.5%");
    }
}

TEST_F(EquipmentSuitTexts, WornPiecesLightTheTierOfTheWearersSuitRank) {
    const std::string Y = "<color=#FFEB04>", G = "<color=#808080>", W = "<color=#FFFFFF>", E = "</color>";
    // Three pieces: both levels active; the suit rank is the third highest rank, 7.
    auto member = Wearer({10, 12, 7});
    // The piece's rank 10 shows three values, and the suit rank 7 lights the first. Lit texts use
    // whole numbers: 8.4, 10.25 and 12.75 become 8, 10 and 13.
    EXPECT_EQ(suit.GetBuffDescription(Level::Level2, *member->equipments[0]),
              "switch " + Y + "8" + E + "/" + G + "10" + E + "/" + G + "13" + E + "%");
    EXPECT_EQ(suit.GetBuffDescription(Level::Level1, *member->equipments[0]), W + "attack +5.5%" + E);
    // The piece's own rank decides how many values show; a suit rank of 9 reaches the second tier.
    member = Wearer({8, 9, 9});
    // The third highest of 8, 9 and 9 is 8, which lies in the second tier, so 10 is lit. The piece
    // itself has rank 8 and shows two values.
    EXPECT_EQ(suit.GetBuffDescription(Level::Level2, *member->equipments[0]),
              "switch " + G + "8" + E + "/" + Y + "10" + E + "%");
    // The third highest rank is 5, below the first tier, so nothing is lit although three pieces
    // are worn. The piece's own rank 5 still shows one value.
    member = Wearer({5, 12, 12});
    EXPECT_EQ(suit.GetBuffDescription(Level::Level2, *member->equipments[0]), "switch " + G + "8" + E + "%");
}

TEST_F(EquipmentSuitTexts, InactiveLevelsOfAWearerAreGrey) {
    const std::string G = "<color=#808080>", W = "<color=#FFFFFF>", E = "</color>";
    auto member = Wearer({10, 12});  // two pieces: only the first level
    EXPECT_EQ(suit.GetBuffDescription(Level::Level1, *member->equipments[0]), W + "attack +5.5%" + E);
    // Level 2 needs three pieces here. While it is inactive the whole sentence is grey and the
    // values keep their decimals, with no single value coloured.
    EXPECT_EQ(suit.GetBuffDescription(Level::Level2, *member->equipments[0]),
              G + "switch 8.4/10.25/12.75%" + E);
    member = Wearer({9});
    EXPECT_EQ(suit.GetBuffDescription(Level::Level1, *member->equipments[0]), G + "attack +5.5%" + E);
    EXPECT_EQ(suit.GetBuffDescription(Level::Level2, *member->equipments[0]), G + "switch 8.4/10.25%" + E);
}

}  // namespace
